/*
 * Maps the tabs, detail pages and overlays of a route to their wire names and gives the route its
 * JSON form. Each enum has one table that serves both directions, and the route's object coders
 * rely on the enum coders for their kinds. Object keys come from the member names listed at the
 * end, so renaming a member changes the wire format.
 */
#include "application/coach/contract/OxaSnapshotRoute.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<OxaRouteTab, 6> oxaSnapshotRouteTabTable{{
    {OxaRouteTab::dashboard, "dashboard"},
    {OxaRouteTab::academy, "academy"},
    {OxaRouteTab::play, "play"},
    {OxaRouteTab::profile, "profile"},
    {OxaRouteTab::settings, "settings"},
    {OxaRouteTab::admin, "admin"},
}};
// These names differ in places from those of OxaFactsKind: the page is "home" and "review" here,
// but "dashboard_home" and "session_review" there. "none" is an ordinary value that is written
// out, since a route always has a detail.
constexpr raw::Table<OxaRouteDetailKind, 11> detailKindTable{{
    {OxaRouteDetailKind::home, "home"},
    {OxaRouteDetailKind::playerProfile, "player_profile"},
    {OxaRouteDetailKind::leakDeepDive, "leak_deep_dive"},
    {OxaRouteDetailKind::review, "review"},
    {OxaRouteDetailKind::drill, "drill"},
    {OxaRouteDetailKind::replay, "replay"},
    {OxaRouteDetailKind::lesson, "lesson"},
    {OxaRouteDetailKind::playLibrary, "play_library"},
    {OxaRouteDetailKind::playSession, "play_session"},
    {OxaRouteDetailKind::settings, "settings"},
    {OxaRouteDetailKind::none, "none"},
}};
constexpr raw::Table<OxaRouteOverlayKind, 2> overlayKindTable{{
    {OxaRouteOverlayKind::helpCenter, "help_center"},
    {OxaRouteOverlayKind::onboarding, "onboarding"},
}};
} // namespace

std::string_view rawValue(OxaRouteTab tab) { return raw::valueOf(oxaSnapshotRouteTabTable, tab); }
std::optional<OxaRouteTab> oxaRouteTabFromRaw(std::string_view raw) { return raw::caseOf(oxaSnapshotRouteTabTable, raw); }
OXA_RAW_VALUE_CODERS(OxaRouteTab, oxaSnapshotRouteTabTable, "OxaRouteTab")

std::string_view rawValue(OxaRouteDetailKind kind) { return raw::valueOf(detailKindTable, kind); }
// Empty when the table has no such name, so callers must handle an unknown page.
std::optional<OxaRouteDetailKind> oxaRouteDetailKindFromRaw(std::string_view raw) {
    return raw::caseOf(detailKindTable, raw);
}
OXA_RAW_VALUE_CODERS(OxaRouteDetailKind, detailKindTable, "OxaRouteDetailKind")

std::string_view rawValue(OxaRouteOverlayKind kind) { return raw::valueOf(overlayKindTable, kind); }
std::optional<OxaRouteOverlayKind> oxaRouteOverlayKindFromRaw(std::string_view raw) {
    return raw::caseOf(overlayKindTable, raw);
}
// Supplies the to_json and from_json that the overlay's own coders need for its kind.
OXA_RAW_VALUE_CODERS(OxaRouteOverlayKind, overlayKindTable, "OxaRouteOverlayKind")

OXA_JSON_CODERS(OxaRouteDetail, kind, leakID, sessionID, attemptID, handID, step, lessonID, stepID, section)
OXA_JSON_CODERS(OxaRouteOverlay, kind, topicID)
OXA_JSON_CODERS(OxaSnapshotRoute, tab, detail, overlay)

} // namespace oxa
