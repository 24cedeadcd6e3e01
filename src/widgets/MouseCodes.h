#pragma once
// The mouse codes the editor's handlers take: one button on a press, the sum of the held buttons
// on a move, and the sum of the held modifier keys.
#include <Qt>

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

constexpr int kShiftKey = 1;
constexpr int kCtrlKey = 2;
constexpr int kAltKey = 4;

inline int ButtonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? kLeftButton : 0)
        | (buttons & Qt::RightButton ? kRightButton : 0)
        | (buttons & Qt::MiddleButton ? kMiddleButton : 0);
}

inline int ShiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? kShiftKey : 0)
        | (modifiers & Qt::ControlModifier ? kCtrlKey : 0)
        | (modifiers & Qt::AltModifier ? kAltKey : 0);
}
