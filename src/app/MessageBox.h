#pragma once
// Every message box of the editor goes through MsgBox, so tests can script the answers.
// The boxes themselves, texts and all, are made by the functions of app/Messages.h.
#include "app/MessageRequest.h"

#include <functional>

class QWidget;

using MsgResponder = std::function<MsgAnswer(const MsgRequest &)>;

// Shows a modal message box owned by owner and returns the button chosen.
MsgAnswer MsgBox(QWidget *owner, const MsgRequest &request);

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
