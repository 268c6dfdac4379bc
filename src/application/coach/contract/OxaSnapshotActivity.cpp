/*
 * Ties the two enums of an activity to their JSON text and supplies the coders of the activity
 * itself. Each enum has one table that serves both directions, and its coder macro is given the
 * same table, so the text is written in one place.
 */
#include "application/coach/contract/OxaSnapshotActivity.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
// A new kind needs a row here and the count in the type raised with it.
constexpr raw::Table<OxaActivityKind, 5> oxaActivityKindTable{{
    {OxaActivityKind::lesson, "lesson"},
    {OxaActivityKind::drill, "drill"},
    {OxaActivityKind::replay, "replay"},
    {OxaActivityKind::play, "play"},
    {OxaActivityKind::review, "review"},
}};
// The text is not the case name: playerConnected is written "player_connected".
constexpr raw::Table<OxaActivityPersonalization, 2> oxaActivityPersonalizationTable{{
    {OxaActivityPersonalization::deliveryOnly, "delivery_only"},
    {OxaActivityPersonalization::playerConnected, "player_connected"},
}};
} // namespace

std::string_view rawValue(OxaActivityKind kind) { return raw::valueOf(oxaActivityKindTable, kind); }
std::optional<OxaActivityKind> oxaActivityKindFromRaw(std::string_view raw) { return raw::caseOf(oxaActivityKindTable, raw); }
OXA_RAW_VALUE_CODERS(OxaActivityKind, oxaActivityKindTable, "OxaActivityKind")

std::string_view rawValue(OxaActivityPersonalization personalization) {
    return raw::valueOf(oxaActivityPersonalizationTable, personalization);
}
std::optional<OxaActivityPersonalization> oxaActivityPersonalizationFromRaw(std::string_view raw) {
    return raw::caseOf(oxaActivityPersonalizationTable, raw);
}
OXA_RAW_VALUE_CODERS(OxaActivityPersonalization, oxaActivityPersonalizationTable, "OxaActivityPersonalization")

OXA_JSON_CODERS(OxaSnapshotActivity, kind, id, phase, stepID, attemptKey, personalization)

} // namespace oxa
