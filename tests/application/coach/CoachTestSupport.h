#pragma once

// A sleeper the test wakes by hand, and elements for the coach's registry.

#include "application/coach/contract/OxaElement.h"
#include "application/coach/contract/OxaSleeping.h"
#include "application/command/AppCommand.h"
#include "application/session/SessionTask.h"

#include <memory>
#include <string>
#include <vector>

namespace oxa::testing {

// Every sleep waits until the test wakes it, or until it is cancelled.
class ManualSleeper final : public OxaSleeping {
public:
    std::vector<double> requests;

    QCoro::Task<void> sleep(double seconds, OxaCancellation cancellation) override {
        requests.push_back(seconds);
        auto task = std::make_shared<SessionTask>();
        waiting_.push_back(task);
        const auto listener = cancellation.onCancel([task] { task->finish(); });
        co_await task;
    }

    // Ends every sleep; they resume on a later turn of the event loop.
    void wake() {
        for (const auto& task : waiting_) task->finish();
        waiting_.clear();
    }

private:
    std::vector<std::shared_ptr<SessionTask>> waiting_;
};

// An element whose press runs `command` with `arguments`, counting its presses.
inline OxaElement pressable(std::string id, std::string command, OxaJSONValue::Object arguments,
                            std::shared_ptr<int> presses, std::string label = "Train") {
    OxaElement element{std::move(id), OxaElementRole::button, std::move(label), std::nullopt,
                       OxaElementPolicy::oxaAllowed, true, {}};
    const bool coachMayRun = AppCommand::coachMayRunJSON(command, arguments);
    element.activates = OxaElementActivation{std::move(command), std::move(arguments), [presses]() -> QCoro::Task<OxaActivationResult> {
                                                 ++*presses;
                                                 co_return OxaActivationResult::completed(OxaJSONValue("Opened."));
                                             }, coachMayRun};
    return element;
}

// An element with no action.
inline OxaElement card(std::string id, std::string label = "Card") {
    return OxaElement{std::move(id), OxaElementRole::card, std::move(label), std::nullopt,
                      OxaElementPolicy::oxaAllowed, true, {}};
}

} // namespace oxa::testing
