#pragma once
// Every message box of the editor goes through MsgBox, so tests can script the answers.
#include <QString>
#include <functional>

class QWidget;

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { Information, Warning, Critical, Question };
enum class MsgAnswer { Ok, Yes, No, Cancel };

struct MsgRequest {
    QString text; // lines joined with "\r\n"
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::Information;
    QString title;
};

using MsgResponder = std::function<MsgAnswer(const MsgRequest &)>;

// Shows a modal message box owned by owner and returns the button chosen.
MsgAnswer MsgBox(QWidget *owner, const QString &text, MsgButtons buttons, MsgIcon icon,
                 const QString &title);

// Replaces the real message box for as long as the object lives (tests only).
class ScopedMsgResponder {
public:
    explicit ScopedMsgResponder(MsgResponder responder);
    ~ScopedMsgResponder();
    ScopedMsgResponder(const ScopedMsgResponder &) = delete;
    ScopedMsgResponder &operator=(const ScopedMsgResponder &) = delete;

private:
    MsgResponder previous_;
};
