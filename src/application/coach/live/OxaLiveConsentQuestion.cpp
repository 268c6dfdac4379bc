/*
 * Lets several coroutines wait on one yes-or-no question. Each ask puts its own waiter into a
 * shared list, a present prompt marks the question as open, and one answer closes it and releases
 * the whole list.
 */
#include "application/coach/live/OxaLiveConsentQuestion.h"

namespace oxa {

void to_json(Json& json, const OxaLiveConsentPrompt& prompt) {
    json = Json::object();
    json["title"] = prompt.title;
    json["message"] = prompt.message;
    json["acceptTitle"] = prompt.acceptTitle;
    json["declineTitle"] = prompt.declineTitle;
}

void from_json(const Json& json, OxaLiveConsentPrompt& prompt) {
    json::requireObject(json);
    prompt = OxaLiveConsentPrompt{json::required<std::string>(json, "title"), json::required<std::string>(json, "message"),
                                  json::required<std::string>(json, "acceptTitle"),
                                  json::required<std::string>(json, "declineTitle")};
}

void OxaLiveConsentQuestion::setPrompt(std::optional<OxaLiveConsentPrompt> prompt) {
    prompt_ = std::move(prompt);
    if (onChange) onChange();
}

QCoro::Task<bool> OxaLiveConsentQuestion::ask() {
    // The waiter outlives the question if it must: only it is awaited.
    const auto waiter = std::make_shared<Waiter>();
    // Queued before onChange runs, so an answer given from inside that callback already finds this
    // waiter.
    waiters_.push_back(waiter);
    if (!prompt_) {
        prompt_ = OxaLiveConsentPrompt{};
        if (onChange) onChange();
    }
    co_await waiter->task;
    co_return waiter->accepted;
}

bool OxaLiveConsentQuestion::answer(bool accepted) {
    if (!prompt_) return false;
    prompt_.reset();
    if (onChange) onChange();
    // The list is emptied before anyone is released, so an ask made while the loop runs joins a
    // new list and waits for its own answer.
    const auto waiting = std::exchange(waiters_, {});
    for (const auto& waiter : waiting) {
        // Set before finish(), because ask reads it as soon as its wait ends.
        waiter->accepted = accepted;
        waiter->task->finish();
    }
    return true;
}

} // namespace oxa
