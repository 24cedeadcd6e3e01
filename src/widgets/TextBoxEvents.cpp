// Key press and lost focus of a text box, as the size boxes handle them.
#include "widgets/TextBoxEvents.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr int kEnterCode = 13;
constexpr int kBackspaceCode = 8;
constexpr int kDeleteCode = 0x7F;

// Focus that leaves for a menu, a message box or another program comes back to the box: it has
// not moved on. Nor has it when the box was hidden or disabled under it.
bool movedToAnotherControl(const QFocusEvent &event, const QLineEdit &box)
{
    switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return box.isVisible() && box.isEnabled();
    }
}
} // namespace

TextBoxEvents::TextBoxEvents(QLineEdit *box, KeyPress keyPress, LostFocus lostFocus)
    : QObject(box), box_(box), keyPress_(std::move(keyPress)), lostFocus_(std::move(lostFocus))
{
    box->installEventFilter(this);
}

int TextBoxEvents::CharacterCode(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnterCode;
    case Qt::Key_Backspace:
        return kBackspaceCode;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1;
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty() || text.front().unicode() == kDeleteCode)
        return -1;
    return text.front().unicode();
}

bool TextBoxEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != box_)
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int code = CharacterCode(*static_cast<QKeyEvent *>(event));
        return code >= 0 && keyPress_ && !keyPress_(code);
    }
    if (event->type() == QEvent::FocusOut && lostFocus_
        && movedToAnotherControl(*static_cast<QFocusEvent *>(event), *box_))
        lostFocus_();
    return false;
}
