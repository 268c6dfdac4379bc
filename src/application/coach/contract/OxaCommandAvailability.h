#pragma once

#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One value a command's argument may take now (a poker account, a leak), as the coach sees it.
// Made only through its constructor, which cuts the label to 80 characters.
class OxaCommandChoice {
public:
    OxaCommandChoice() = default;
    OxaCommandChoice(std::string id, std::string label);

    const std::string& id() const { return id_; }
    const std::string& label() const { return label_; }

    friend bool operator==(const OxaCommandChoice&, const OxaCommandChoice&) = default;
    // Decoding keeps what it reads: bounds are the sender's.
    friend void from_json(const Json& json, OxaCommandChoice& choice);

private:
    std::string id_;
    std::string label_;
};

// Whether an app command can run now, why not, and the values its argument may take. Made only
// through its constructor: a reason is cut to 120 characters, a list of choices to its first 12.
// An absent reason or list stays absent; an empty list stays an empty list.
class OxaCommandAvailability {
public:
    OxaCommandAvailability() = default;
    OxaCommandAvailability(std::string name, bool available, std::optional<std::string> reason = std::nullopt,
                           std::optional<std::vector<OxaCommandChoice>> choices = std::nullopt);

    const std::string& name() const { return name_; }
    bool available() const { return available_; }
    const std::optional<std::string>& reason() const { return reason_; }
    const std::optional<std::vector<OxaCommandChoice>>& choices() const { return choices_; }

    friend bool operator==(const OxaCommandAvailability&, const OxaCommandAvailability&) = default;
    friend void from_json(const Json& json, OxaCommandAvailability& availability);

private:
    std::string name_;
    bool available_ = false;
    std::optional<std::string> reason_;
    std::optional<std::vector<OxaCommandChoice>> choices_;
};

// {"id", "label"}
void to_json(Json& json, const OxaCommandChoice& choice);
// {"name", "available"}, and "reason" and "choices" when present.
void to_json(Json& json, const OxaCommandAvailability& availability);

} // namespace oxa
