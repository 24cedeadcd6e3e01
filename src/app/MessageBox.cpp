// The real message box, and the hook that lets tests answer instead of a person.
#include "app/MessageBox.h"

#include <QMessageBox>

namespace {
// Holds the one responder that MsgBox and ScopedMsgResponder share, made on first use. It is
// returned by reference so that the scope object can replace it; while it is empty, the real box
// is shown.
MsgResponder &currentResponder()
{
    static MsgResponder responder;
    return responder;
}

MsgAnswer showQMessageBox(QWidget *owner, const MsgRequest &request)
{
    QMessageBox box(owner);
    box.setWindowTitle(request.title);
    QString text = request.text;
    // The request is const and replace() works in place, so the line ends are changed in a copy.
    box.setText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (request.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (request.buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // exec() blocks in its own event loop until the box is closed.
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default:
        // Closing a Yes/No box with Escape or the close box counts as its last button.
        if (request.buttons == MsgButtons::YesNo)
            return MsgAnswer::No;
        if (request.buttons == MsgButtons::YesNoCancel)
            return MsgAnswer::Cancel;
        // The OK button and a closed OK box both end here, so the caller cannot tell them apart.
        return MsgAnswer::Ok;
    }
}
} // namespace

MsgAnswer MsgBox(QWidget *owner, const MsgRequest &request)
{
    // A responder gets the request as built, with its "\r\n" line ends, and is not told the owner.
    if (currentResponder())
        return currentResponder()(request);
    return showQMessageBox(owner, request);
}

// The responder in force is moved into previous_ before the new one takes its place, so scopes can
// nest.
ScopedMsgResponder::ScopedMsgResponder(MsgResponder responder)
    : previous_(std::move(currentResponder()))
{
    currentResponder() = std::move(responder);
}

// Nested scopes must end in reverse order: with A and then B, ending B brings back A's responder,
// and ending A the one before it.
ScopedMsgResponder::~ScopedMsgResponder()
{
    currentResponder() = std::move(previous_);
}
