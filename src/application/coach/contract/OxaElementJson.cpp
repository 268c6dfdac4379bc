/*
 * Converts elements, policies and commands into the JSON that QML reads, with rawValue() and
 * oxaElementPolicyFromRaw() as the two directions of one mapping.
 */
#include "application/coach/contract/OxaElementJson.h"

#include "application/command/PlainValue.h"

namespace oxa {

// Any policy other than highlight-only comes out as allowed, so a new enumerator needs its own
// case here.
std::string_view rawValue(OxaElementPolicy policy) {
    return policy == OxaElementPolicy::oxaHighlightOnly ? oxaHighlightOnlyPolicy : oxaAllowedPolicy;
}

// The match is exact, including case; other words give nothing and leave the choice to the caller.
std::optional<OxaElementPolicy> oxaElementPolicyFromRaw(std::string_view raw) {
    if (raw == oxaAllowedPolicy) return OxaElementPolicy::oxaAllowed;
    if (raw == oxaHighlightOnlyPolicy) return OxaElementPolicy::oxaHighlightOnly;
    return std::nullopt;
}

Json oxaCommandJson(const AppCommand& command) {
    return Json{{"name", std::string(command.name())}, {"arguments", toJson(command.argumentValues())}};
}

// All seven keys are written each time: an element without a command has "oxaCommand" as null, not
// a missing key.
Json OxaElementJson::json() const {
    return Json{{"oxaID", std::string(id)},
                {"oxaLabel", label},
                {"oxaRole", std::string(rawValue(role))},
                {"oxaCommand", command ? oxaCommandJson(*command) : Json(nullptr)},
                {"oxaPolicy", std::string(rawValue(policy))},
                {"oxaAvailable", available},
                {"oxaFacts", facts}};
}

} // namespace oxa
