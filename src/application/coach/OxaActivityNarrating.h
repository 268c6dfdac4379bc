#pragma once

#include "application/coach/OxaJSONValue.h"
#include "application/coach/OxaSnapshotActivity.h"
#include "application/coach/OxaTranscriptStore.h"

#include <optional>
#include <string>

namespace oxa {

// An activity's own line for the coach at one step: shown in the transcript, or sent with the
// turn, as the coach's state decides.
struct OxaAuthoredLine {
    std::string text;
    std::string dedupeKey;
    OxaTranscriptTone tone = OxaTranscriptTone::neutral;
    std::optional<std::string> stepID;

    friend bool operator==(const OxaAuthoredLine&, const OxaAuthoredLine&) = default;
};

// How an activity (a drill, a lesson) tells the coach what happens on screen. The coach sends
// each activity turn once per key (turn kind, activity id, step or empty, attempt key), so
// narrating the same state again sends nothing new. Nothing here fails.
class OxaActivityNarrating {
public:
    virtual ~OxaActivityNarrating() = default;

    // An "activity_intro" turn.
    virtual void introduceActivity(OxaActivityKind kind, const std::string& activityID,
                                   const std::optional<std::string>& stepID, const std::string& attemptKey,
                                   const std::optional<OxaJSONValue>& payload) = 0;
    // A "check_feedback" turn with the activity's line for the step.
    virtual void giveCheckFeedback(OxaActivityKind kind, const std::string& activityID,
                                   const std::optional<std::string>& stepID, const std::string& attemptKey,
                                   const std::optional<OxaJSONValue>& payload, const OxaAuthoredLine& line) = 0;
    // A "completion" turn with the activity's closing line.
    virtual void completeActivity(OxaActivityKind kind, const std::string& activityID,
                                  const std::optional<std::string>& stepID, const std::string& attemptKey,
                                  const std::optional<OxaJSONValue>& payload, const OxaAuthoredLine& line) = 0;
    // Cancels the running activity turn of that activity and step, if it is one.
    virtual void endActivity(const std::string& activityID, const std::optional<std::string>& stepID) = 0;
};

} // namespace oxa
