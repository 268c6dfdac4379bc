#pragma once

#include "domain/leak/LeakLifecycle.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace oxa {

// What the application asks of the player next for one leak: its status word, the one primary
// action, whether that action can be taken now, the sentence that explains it, and the sample
// a pending retest still needs. Every leak screen shows the same state for a leak.
struct LeakWorkflowState {
    LeakDisplayStatus displayStatus = LeakDisplayStatus::new_;
    LeakPrimaryAction primaryAction = LeakPrimaryAction::review;
    bool primaryActionEnabled = true; // false only while the leak waits for its retest
    std::optional<std::string> detailText;
    std::optional<int64_t> remainingRetestSample; // only for a leak awaiting its retest

    friend bool operator==(const LeakWorkflowState&, const LeakWorkflowState&) = default;
};

// "displayStatus", "primaryAction" (stored values), "primaryActionEnabled"; "detailText" and
// "remainingRetestSample" only when present.
void to_json(Json& json, const LeakWorkflowState& state);

} // namespace oxa
