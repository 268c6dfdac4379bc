#pragma once

#include "domain/leak/Leak.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Whether a leak can be drilled now and how big a drill of it would be.
struct DrillAvailability {
    int eligibleScenarioCount = 0;  // evidence decisions that can become questions
    int displayedScenarioCount = 0; // the eligible count capped at the requested limit
    bool isTrainable = false;
    std::optional<std::string> unavailableReason; // user-facing; absent when trainable

    friend bool operator==(const DrillAvailability&, const DrillAvailability&) = default;
};

// Answers drill availability for leaks; the drill service implements it. Both calls may
// throw; callers that can do without an answer drop the error.
class DrillAvailabilityProviding {
public:
    virtual ~DrillAvailabilityProviding() = default;

    // For drilling now: a leak awaiting its retest is refused with a reason.
    virtual DrillAvailability availability(const Leak& leak) = 0;
    // For practice, where a leak awaiting its retest is allowed.
    virtual DrillAvailability practiceAvailability(const Leak& leak) = 0;
    // The answers of several leaks, by leak id (practice ones with `practice`). A leak that
    // cannot be answered for has no entry. One after another unless the provider does better.
    virtual std::map<std::string, DrillAvailability> availabilities(const std::vector<Leak>& leaks, bool practice) {
        std::map<std::string, DrillAvailability> answers;
        for (const Leak& leak : leaks) {
            try {
                answers.insert_or_assign(leak.leakId, practice ? practiceAvailability(leak) : availability(leak));
            } catch (const std::exception&) {
            }
        }
        return answers;
    }
    // The evidence spot a page holds up as each leak's example, by leak id: the newest whose
    // decision shows the leak, or none when no spot does. A leak the provider does not judge
    // has no entry (and keeps its newest spot); by default no leak is judged.
    virtual std::map<std::string, std::optional<LeakEvidenceSpot>> exampleSpots(const std::vector<Leak>& leaks) {
        (void)leaks;
        return {};
    }
};

} // namespace oxa
