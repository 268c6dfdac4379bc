/*
 * Builds, writes and reads the value that says what a coach turn is about. A sender goes through
 * the constructor, which bounds the text, and to_json then writes the fields that are present.
 * from_json is a friend and fills the private fields directly, so text that arrives keeps the
 * length it came with. Neither path checks that the filled fields suit the kind.
 */
#include "application/coach/channel/OxaTurnInput.h"

#include "application/coach/contract/OxaContractLimits.h"

namespace oxa {

OxaTurnInput::OxaTurnInput(OxaTurnKind kind, std::optional<std::string> text, std::optional<std::string> elementID,
                           std::optional<OxaActivityKind> activityKind, std::optional<std::string> activityID,
                           std::optional<std::string> stepID, std::optional<std::string> attemptKey,
                           std::optional<std::string> trigger, std::optional<std::string> messageID,
                           std::optional<OxaJSONValue> payload)
    : kind_(kind), elementID_(std::move(elementID)), activityKind_(activityKind), activityID_(std::move(activityID)),
      stepID_(std::move(stepID)), attemptKey_(std::move(attemptKey)), trigger_(std::move(trigger)),
      messageID_(std::move(messageID)), payload_(std::move(payload)) {
    // Absent text stays absent instead of becoming an empty string. Text over the limit is
    // shortened, so 4500 characters are stored as 4000.
    if (text) text_ = OxaContractLimits::cut(*text, OxaContractLimits::maxTurnTextLength);
}

// The three kinds are listed by hand, so a further activity kind has to be added here as well;
// proactive, discuss and the rest give false.
bool OxaTurnInput::isActivityTurn() const {
    return kind_ == OxaTurnKind::activityIntro || kind_ == OxaTurnKind::checkFeedback ||
           kind_ == OxaTurnKind::completion;
}

void to_json(Json& json, const OxaTurnInput& input) {
    json = Json::object();
    json["kind"] = input.kind();
    json::putOptional(json, "text", input.text());
    json::putOptional(json, "elementID", input.elementID());
    json::putOptional(json, "activityKind", input.activityKind());
    json::putOptional(json, "activityID", input.activityID());
    json::putOptional(json, "stepID", input.stepID());
    json::putOptional(json, "attemptKey", input.attemptKey());
    json::putOptional(json, "trigger", input.trigger());
    json::putOptional(json, "messageID", input.messageID());
    json::putOptional(json, "payload", input.payload());
}

void from_json(const Json& json, OxaTurnInput& input) {
    json::requireObject(json);
    // Filled as a local first: a missing kind or a member of the wrong type throws before the
    // final move, and the caller's input keeps its old value.
    OxaTurnInput read;
    read.kind_ = json::required<OxaTurnKind>(json, "kind");
    read.text_ = json::optional<std::string>(json, "text");
    read.elementID_ = json::optional<std::string>(json, "elementID");
    read.activityKind_ = json::optional<OxaActivityKind>(json, "activityKind");
    read.activityID_ = json::optional<std::string>(json, "activityID");
    read.stepID_ = json::optional<std::string>(json, "stepID");
    read.attemptKey_ = json::optional<std::string>(json, "attemptKey");
    read.trigger_ = json::optional<std::string>(json, "trigger");
    read.messageID_ = json::optional<std::string>(json, "messageID");
    read.payload_ = json::optional<OxaJSONValue>(json, "payload");
    input = std::move(read);
}

} // namespace oxa
