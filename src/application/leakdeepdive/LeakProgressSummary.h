#pragma once

#include "application/leakdeepdive/LeakProgressTone.h"
#include "domain/leak/LeakProgress.h"
#include "support/Date.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace oxa {

// Two positions on the progress track, from 0.375 (farthest from the target) to 1.0 (on it).
struct LeakProgressTrack {
    double start = 1.0;        // the baseline
    std::optional<double> now; // the latest check; absent while the verdict is too early

    friend bool operator==(const LeakProgressTrack&, const LeakProgressTrack&) = default;
};

void to_json(Json& json, const LeakProgressTrack& track);

// A leak's stored progress condensed for the leak cards: the latest verdict with its words,
// what changed since when, the sample gathered and still needed, and the track positions.
struct LeakProgressSummary {
    LeakProgressVerdict verdict = LeakProgressVerdict::tooEarly;
    std::string badgeText;
    LeakProgressTone tone = LeakProgressTone::early;
    std::string changeText;
    Date sinceDate;
    std::string sinceText; // "since Mar 4", "since Mar 4, 2025" when dates carry the year
    int64_t newSample = 0;
    std::string newSampleText;            // "+12 new hands"
    std::optional<double> gapClosedShare; // negative when the gap grew
    int64_t remainingSample = 0;
    std::string sampleUnit;   // "hands" or "spots"
    bool hasReturned = false; // the leak came back after a fix
    LeakProgressTrack track;
    // How far the gap moved: the share in percent ("43%"), or, once the gap more than doubled
    // (a percent of a gap near zero says nothing), the points it moved by ("1.0 pts").
    std::string gapChangeAmount;
    // A date of the leak's progress falls in another year than the time it is read, so its
    // dates carry theirs.
    bool datesCarryYear = false;
    // The spots the verdict rests on, to follow the change and its date: "judged on 3,000 new
    // spots", "judged on the latest 2,000 hands"; when the newest hands held a change back at
    // holding, "but the latest 120 spots are back near the old rate". Empty while too early.
    std::string judgedText;
    // The newest hands went back on a change the new spots show: the verdict holds, and
    // `changeText` names the change.
    bool heldByNewestHands = false;
    // The verdict line: the change since when and what it rests on ("Gap closed 43% since Mar 4,
    // judged on 3,000 new spots").
    std::string verdictText;
    // When the texts were written: the chart beside them writes its dates for the same moment.
    Date readAt{};

    // "Gap closed 43% since Mar 4".
    std::string changeSinceText() const { return changeText + " " + sinceText; }

    friend bool operator==(const LeakProgressSummary&, const LeakProgressSummary&) = default;
};

// Every field under its own name ("verdict" and "tone" as stored values, "sinceDate" as the
// encoder's date); "gapClosedShare" only when present.
void to_json(Json& json, const LeakProgressSummary& summary);

} // namespace oxa
