#pragma once

#include "support/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// What kind of thing an on-screen element is: "button", "card", "stat", "chip", "table_card",
// "seat", "stack", "pot", "step", "text".
enum class OxaElementRole { button, card, stat, chip, tableCard, seat, stack, pot, step, text };
inline constexpr std::array<OxaElementRole, 10> allOxaElementRoles{
    OxaElementRole::button,    OxaElementRole::card, OxaElementRole::stat,  OxaElementRole::chip,
    OxaElementRole::tableCard, OxaElementRole::seat, OxaElementRole::stack, OxaElementRole::pot,
    OxaElementRole::step,      OxaElementRole::text};
std::string_view rawValue(OxaElementRole role);
std::optional<OxaElementRole> oxaElementRoleFromRaw(std::string_view raw);
void to_json(Json& json, const OxaElementRole& role);
void from_json(const Json& json, OxaElementRole& role);

// An on-screen element as the coach's screen snapshot shows it: whether the coach may press it,
// and the app command a press runs. Made only through its constructor, which cuts the label to
// 80 characters.
class OxaSnapshotElement {
public:
    OxaSnapshotElement() = default;
    OxaSnapshotElement(std::string id, OxaElementRole role, std::string_view label, bool activatable,
                       std::optional<std::string> command = std::nullopt);

    const std::string& id() const { return id_; }
    OxaElementRole role() const { return role_; }
    const std::string& label() const { return label_; }
    bool activatable() const { return activatable_; }
    const std::optional<std::string>& command() const { return command_; }

    friend bool operator==(const OxaSnapshotElement&, const OxaSnapshotElement&) = default;
    // Decoding keeps what it reads: bounds are the sender's.
    friend void from_json(const Json& json, OxaSnapshotElement& element);

private:
    std::string id_;
    OxaElementRole role_ = OxaElementRole::button;
    std::string label_;
    bool activatable_ = false;
    std::optional<std::string> command_;
};

// {"id", "role", "label", "activatable"}, and "command" when present.
void to_json(Json& json, const OxaSnapshotElement& element);

} // namespace oxa
