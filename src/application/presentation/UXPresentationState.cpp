/*
 * Converts the kinds of presentation state to and from their names through one table, and writes a
 * kind to JSON as its name.
 */
#include "application/presentation/UXPresentationState.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// These names are also the "kind" values in the JSON of a whole state, so whoever reads that JSON
// depends on them.
constexpr raw::Table<UXPresentationStateKind, 5> uXPresentationStateKindTable{{
    {UXPresentationStateKind::populated, "populated"},
    {UXPresentationStateKind::forming, "forming"},
    {UXPresentationStateKind::empty, "empty"},
    {UXPresentationStateKind::loading, "loading"},
    {UXPresentationStateKind::error, "error"},
}};
} // namespace

std::string_view name(UXPresentationStateKind kind) { return raw::valueOf(uXPresentationStateKindTable, kind); }
std::optional<UXPresentationStateKind> uxPresentationStateKindFromName(std::string_view name) {
    return raw::caseOf(uXPresentationStateKindTable, name);
}
// Written as the kind's stable name; screen models are never read back.
void to_json(Json& json, const UXPresentationStateKind& kind) { json = std::string(name(kind)); }

} // namespace oxa
