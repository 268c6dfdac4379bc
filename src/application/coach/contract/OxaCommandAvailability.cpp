/*
 * Builds and converts the coach's view of which commands can run. Bounds are applied in the
 * constructors, on the way out; from_json() fills the private fields directly as a friend, so a
 * longer label, reason or list that arrives is kept whole. Encoding reads through the accessors
 * and adds no further cut.
 */
#include "application/coach/contract/OxaCommandAvailability.h"

#include "application/coach/contract/OxaContractLimits.h"

namespace oxa {

namespace Limits = OxaContractLimits;

OxaCommandChoice::OxaCommandChoice(std::string id, std::string label)
    : id_(std::move(id)), label_(Limits::cut(label, Limits::maxChoiceLabelLength)) {}

OxaCommandAvailability::OxaCommandAvailability(std::string name, bool available, std::optional<std::string> reason,
                                               std::optional<std::vector<OxaCommandChoice>> choices)
    : name_(std::move(name)), available_(available) {
    // The absent case is tested first, so "no reason" stays distinct from an empty one.
    if (reason) reason_ = Limits::cut(*reason, Limits::maxReasonLength);
    // With 13 choices the last is dropped and the first 12 keep their order.
    if (choices) choices_ = Limits::first(std::move(*choices), Limits::maxChoices);
}

void to_json(Json& json, const OxaCommandChoice& choice) {
    json = Json::object();
    json["id"] = choice.id();
    json["label"] = choice.label();
}

void from_json(const Json& json, OxaCommandChoice& choice) {
    json::requireObject(json);
    // Read into a local and moved over at the end, so a field that fails to decode leaves the
    // caller's object untouched.
    OxaCommandChoice read;
    read.id_ = json::required<std::string>(json, "id");
    read.label_ = json::required<std::string>(json, "label");
    choice = std::move(read);
}

void to_json(Json& json, const OxaCommandAvailability& availability) {
    json = Json::object();
    json["name"] = availability.name();
    json["available"] = availability.available();
    json::putOptional(json, "reason", availability.reason());
    json::putOptional(json, "choices", availability.choices());
}

void from_json(const Json& json, OxaCommandAvailability& availability) {
    json::requireObject(json);
    // As for a choice, the target changes only after all four fields were read.
    OxaCommandAvailability read;
    read.name_ = json::required<std::string>(json, "name");
    read.available_ = json::required<bool>(json, "available");
    read.reason_ = json::optional<std::string>(json, "reason");
    read.choices_ = json::optional<std::vector<OxaCommandChoice>>(json, "choices");
    availability = std::move(read);
}

} // namespace oxa
