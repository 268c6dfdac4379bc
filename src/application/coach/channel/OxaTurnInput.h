#pragma once

#include "support/OxaJSONValue.h"
#include "application/coach/contract/OxaSnapshotActivity.h"
#include "application/coach/channel/OxaTurnKind.h"
#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// What a coach turn is and what it is about. Which fields a kind of turn fills is the coach
// layer's choice. Made only through its constructor, which cuts the text to 4000 characters.
class OxaTurnInput {
public:
    OxaTurnInput() = default;
    explicit OxaTurnInput(OxaTurnKind kind, std::optional<std::string> text = std::nullopt,
                          std::optional<std::string> elementID = std::nullopt,
                          std::optional<OxaActivityKind> activityKind = std::nullopt,
                          std::optional<std::string> activityID = std::nullopt,
                          std::optional<std::string> stepID = std::nullopt,
                          std::optional<std::string> attemptKey = std::nullopt,
                          std::optional<std::string> trigger = std::nullopt,
                          std::optional<std::string> messageID = std::nullopt,
                          std::optional<OxaJSONValue> payload = std::nullopt);

    OxaTurnKind kind() const { return kind_; }
    // What the player typed or said, or the turn's prompt.
    const std::optional<std::string>& text() const { return text_; }
    const std::optional<std::string>& elementID() const { return elementID_; }
    const std::optional<OxaActivityKind>& activityKind() const { return activityKind_; }
    const std::optional<std::string>& activityID() const { return activityID_; }
    const std::optional<std::string>& stepID() const { return stepID_; }
    const std::optional<std::string>& attemptKey() const { return attemptKey_; }
    // What raised the turn.
    const std::optional<std::string>& trigger() const { return trigger_; }
    // The transcript message the turn refers to.
    const std::optional<std::string>& messageID() const { return messageID_; }
    const std::optional<OxaJSONValue>& payload() const { return payload_; }

    // An activity's introduction, check feedback or completion.
    bool isActivityTurn() const;

    friend bool operator==(const OxaTurnInput&, const OxaTurnInput&) = default;
    // Decoding keeps what it reads: bounds are the sender's.
    friend void from_json(const Json& json, OxaTurnInput& input);

private:
    OxaTurnKind kind_ = OxaTurnKind::playerText;
    std::optional<std::string> text_;
    std::optional<std::string> elementID_;
    std::optional<OxaActivityKind> activityKind_;
    std::optional<std::string> activityID_;
    std::optional<std::string> stepID_;
    std::optional<std::string> attemptKey_;
    std::optional<std::string> trigger_;
    std::optional<std::string> messageID_;
    std::optional<OxaJSONValue> payload_;
};

// {"kind"} and the optional keys when present.
void to_json(Json& json, const OxaTurnInput& input);

} // namespace oxa
