#include "application/coach/OxaLiveConsentQuestion.h"

namespace oxa {

QCoro::Task<bool> OxaLiveConsentQuestion::ask(OxaLiveConsentPrompt prompt) {
    // The waiter outlives the question if it must: only it is awaited.
    const auto waiter = std::make_shared<Waiter>();
    waiters_.push_back(waiter);
    prompt_ = std::move(prompt);
    if (onChange) onChange();
    co_await waiter->task;
    co_return waiter->accepted;
}

void OxaLiveConsentQuestion::answer(bool accepted) {
    const auto waiting = std::move(waiters_);
    waiters_.clear();
    prompt_.reset();
    for (const auto& waiter : waiting) {
        waiter->accepted = accepted;
        waiter->task->finish();
    }
    if (onChange) onChange();
}

} // namespace oxa
