#pragma once
// Every question for a whole number goes through AskNumber, so tests can script the answers, as
// they do the message boxes'.
#include "app/NumberRequest.h"

#include <functional>
#include <optional>

class QWidget;

// The answer; nothing when cancelled.
using NumberResponder = std::function<std::optional<int>(const NumberRequest &)>;

// Shows a modal dialog owned by owner with a box for a number from minimum to maximum, the
// offered value in it; the number chosen, or nothing when cancelled.
std::optional<int> AskNumber(QWidget *owner, const NumberRequest &request);

// Replaces the real dialog for as long as the object lives (tests only).
class ScopedNumberResponder {
public:
    explicit ScopedNumberResponder(NumberResponder responder);
    ~ScopedNumberResponder();
    ScopedNumberResponder(const ScopedNumberResponder &) = delete;
    ScopedNumberResponder &operator=(const ScopedNumberResponder &) = delete;

private:
    NumberResponder previous_;
};
