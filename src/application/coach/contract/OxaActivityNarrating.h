#pragma once

#include "support/OxaJSONValue.h"
#include "application/coach/contract/OxaSnapshotActivity.h"
#include "application/coach/contract/OxaTranscriptTone.h"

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

// The structured facts of an activity's step that travel with its turn, with a ready-made
// text for the coach to fall back on.
namespace OxaActivityPayload {

// The facts as the contract writes them, plus "fallbackText" when one is given (replacing a
// member of that name). None when the facts do not encode, or not to an object.
template <class Facts>
std::optional<OxaJSONValue> make(const Facts& facts, const std::optional<std::string>& fallbackText = std::nullopt) {
    std::optional<OxaJSONValue> payload;
    try {
        payload = OxaJSONValue::fromEncodable(facts);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    auto* members = payload->objectValue();
    if (!members) return std::nullopt;
    OxaJSONValue::Object object = *members;
    if (fallbackText && !fallbackText->empty()) object["fallbackText"] = OxaJSONValue(*fallbackText);
    return OxaJSONValue(std::move(object));
}

} // namespace OxaActivityPayload

// How an activity (a drill, a lesson) tells the coach what happens on screen. The coach sends
// each activity turn once per key (turn kind, activity id, step or empty, attempt key), so
// narrating the same state again sends nothing new. Nothing here fails.
class OxaActivityNarrating {
public:
    virtual ~OxaActivityNarrating() = default;

    // A line of the activity's own, shown in the conversation as it is.
    virtual void narrate(const OxaAuthoredLine& line) = 0;
    // An "activity_intro" turn.
    virtual void introduceActivity(OxaActivityKind kind, const std::string& activityID,
                                   const std::optional<std::string>& stepID, const std::string& attemptKey,
                                   const std::optional<OxaJSONValue>& payload) = 0;
    // A "check_feedback" turn, with the activity's line for the step when it has one.
    virtual void giveCheckFeedback(OxaActivityKind kind, const std::string& activityID,
                                   const std::optional<std::string>& stepID, const std::string& attemptKey,
                                   const std::optional<OxaJSONValue>& payload,
                                   const std::optional<OxaAuthoredLine>& line) = 0;
    // A "completion" turn, with the activity's closing line when it has one.
    virtual void completeActivity(OxaActivityKind kind, const std::string& activityID,
                                  const std::optional<std::string>& stepID, const std::string& attemptKey,
                                  const std::optional<OxaJSONValue>& payload,
                                  const std::optional<OxaAuthoredLine>& line) = 0;
    // Silences what still belongs to the activity (one step of it, when given).
    virtual void endActivity(const std::string& activityID, const std::optional<std::string>& stepID) = 0;

    void endActivity(const std::string& activityID) { endActivity(activityID, std::nullopt); }
    void completeActivityWithoutLine(OxaActivityKind kind, const std::string& activityID,
                                     const std::optional<std::string>& stepID, const std::string& attemptKey,
                                     const std::optional<OxaJSONValue>& payload) {
        completeActivity(kind, activityID, stepID, attemptKey, payload, std::nullopt);
    }
    void giveCheckFeedbackWithoutLine(OxaActivityKind kind, const std::string& activityID,
                                      const std::optional<std::string>& stepID, const std::string& attemptKey,
                                      const std::optional<OxaJSONValue>& payload) {
        giveCheckFeedback(kind, activityID, stepID, attemptKey, payload, std::nullopt);
    }
};

} // namespace oxa
