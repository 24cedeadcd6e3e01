// The real question for a number, and the hook that lets tests answer instead of a person.
#include "app/NumberDialog.h"

#include <QInputDialog>

#include <algorithm>

namespace {
// One responder, kept in a function's static, decides who answers: when it is set AskNumber
// returns its answer unchecked, otherwise a modal dialog asks. The scoped object swaps it in and
// puts the previous one back.
NumberResponder &currentResponder()
{
    static NumberResponder responder;
    return responder;
}
} // namespace

std::optional<int> AskNumber(QWidget *owner, const NumberRequest &request)
{
    if (currentResponder())
        return currentResponder()(request);
    bool accepted = false;
    const int value = QInputDialog::getInt(owner, request.title, request.label,
                                           std::clamp(request.value, request.minimum, request.maximum),
                                           request.minimum, request.maximum, 1, &accepted);
    if (!accepted)
        return std::nullopt;
    return value;
}

ScopedNumberResponder::ScopedNumberResponder(NumberResponder responder)
    : previous_(std::move(currentResponder()))
{
    currentResponder() = std::move(responder);
}

// Nested objects must end in reverse order, or an older responder returns.
ScopedNumberResponder::~ScopedNumberResponder()
{
    currentResponder() = std::move(previous_);
}
