#pragma once
// The two events of a text box that Qt does not give as such: a key press as the character it
// types (which the handler may swallow), and the focus moving on to another control of the
// window. Installed on the box, and owned by it.
#include <QObject>
#include <functional>

class QKeyEvent;
class QLineEdit;

class TextBoxEvents : public QObject {
    Q_OBJECT
public:
    // Gets the character code of a typed key (13 for Enter, 8 for Backspace) and returns false
    // to swallow it. Keys that type no character (arrows, Delete, Home, Tab) never reach it.
    using KeyPress = std::function<bool(int characterCode)>;
    using LostFocus = std::function<void()>;

    TextBoxEvents(QLineEdit *box, KeyPress keyPress, LostFocus lostFocus);

    // The character code a key event types, or -1 for a key that types none.
    static int CharacterCode(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *box_;
    KeyPress keyPress_;
    LostFocus lostFocus_;
};
