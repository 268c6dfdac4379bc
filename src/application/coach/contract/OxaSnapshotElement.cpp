/*
 * Ties element roles to their wire names and turns on-screen elements into JSON and back. One
 * table serves both directions of the role mapping, and the element coders use it through the
 * role's own coders. The constructor cuts labels, while decoding fills the private fields
 * directly.
 */
#include "application/coach/contract/OxaSnapshotElement.h"

#include "application/coach/contract/OxaContractLimits.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
// A new role needs a row and a higher count here, and an entry in allOxaElementRoles in the
// header.
constexpr raw::Table<OxaElementRole, 10> oxaElementRoleTable{{
    {OxaElementRole::button, "button"},
    {OxaElementRole::card, "card"},
    {OxaElementRole::stat, "stat"},
    {OxaElementRole::chip, "chip"},
    {OxaElementRole::tableCard, "table_card"},
    {OxaElementRole::seat, "seat"},
    {OxaElementRole::stack, "stack"},
    {OxaElementRole::pot, "pot"},
    {OxaElementRole::step, "step"},
    {OxaElementRole::text, "text"},
}};
} // namespace

std::string_view rawValue(OxaElementRole role) { return raw::valueOf(oxaElementRoleTable, role); }
std::optional<OxaElementRole> oxaElementRoleFromRaw(std::string_view raw) { return raw::caseOf(oxaElementRoleTable, raw); }
OXA_RAW_VALUE_CODERS(OxaElementRole, oxaElementRoleTable, "OxaElementRole")

OxaSnapshotElement::OxaSnapshotElement(std::string id, OxaElementRole role, std::string_view label, bool activatable,
                                       std::optional<std::string> command)
    : id_(std::move(id)), role_(role),
      label_(OxaContractLimits::cut(label, OxaContractLimits::maxElementLabelLength)), activatable_(activatable),
      command_(std::move(command)) {}

void to_json(Json& json, const OxaSnapshotElement& element) {
    json = Json::object();
    json["id"] = element.id();
    json["role"] = element.role();
    json["label"] = element.label();
    json["activatable"] = element.activatable();
    json::putOptional(json, "command", element.command());
}

void from_json(const Json& json, OxaSnapshotElement& element) {
    json::requireObject(json);
    // Filled aside and assigned last, so an error thrown halfway leaves the caller's element as it
    // was.
    OxaSnapshotElement read;
    read.id_ = json::required<std::string>(json, "id");
    read.role_ = json::required<OxaElementRole>(json, "role");
    // Bypasses the constructor's cut: a received label of 95 characters keeps all 95.
    read.label_ = json::required<std::string>(json, "label");
    read.activatable_ = json::required<bool>(json, "activatable");
    read.command_ = json::optional<std::string>(json, "command");
    element = std::move(read);
}

} // namespace oxa
