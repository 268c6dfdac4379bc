#pragma once

#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The route as the coach's screen snapshot carries it. The tab list keeps the contract's own
// order (settings before admin), so tabs are mapped by name, never by position.
enum class OxaRouteTab { dashboard, academy, play, profile, settings, admin };
std::string_view rawValue(OxaRouteTab tab);
std::optional<OxaRouteTab> oxaRouteTabFromRaw(std::string_view raw);
void to_json(Json& json, const OxaRouteTab& tab);
void from_json(const Json& json, OxaRouteTab& tab);

// The page inside the tab: "home", "player_profile", "leak_deep_dive", "review", "drill",
// "replay", "lesson", "play_library", "play_session", "settings", "none".
enum class OxaRouteDetailKind {
    home, playerProfile, leakDeepDive, review, drill, replay, lesson, playLibrary, playSession, settings, none
};
std::string_view rawValue(OxaRouteDetailKind kind);
std::optional<OxaRouteDetailKind> oxaRouteDetailKindFromRaw(std::string_view raw);
void to_json(Json& json, const OxaRouteDetailKind& kind);
void from_json(const Json& json, OxaRouteDetailKind& kind);

// Which optional fields are set depends on the kind; the contract accepts any combination.
struct OxaRouteDetail {
    OxaRouteDetailKind kind = OxaRouteDetailKind::home;
    std::optional<std::string> leakID;
    std::optional<std::string> sessionID;
    std::optional<std::string> attemptID;
    std::optional<std::string> handID;
    std::optional<int64_t> step;
    std::optional<std::string> lessonID;
    std::optional<std::string> stepID;
    std::optional<std::string> section;

    friend bool operator==(const OxaRouteDetail&, const OxaRouteDetail&) = default;
};

// "help_center", "onboarding".
enum class OxaRouteOverlayKind { helpCenter, onboarding };
std::string_view rawValue(OxaRouteOverlayKind kind);
std::optional<OxaRouteOverlayKind> oxaRouteOverlayKindFromRaw(std::string_view raw);
void to_json(Json& json, const OxaRouteOverlayKind& kind);
void from_json(const Json& json, OxaRouteOverlayKind& kind);

struct OxaRouteOverlay {
    OxaRouteOverlayKind kind = OxaRouteOverlayKind::helpCenter;
    std::optional<std::string> topicID; // the open help topic

    friend bool operator==(const OxaRouteOverlay&, const OxaRouteOverlay&) = default;
};

struct OxaSnapshotRoute {
    OxaRouteTab tab = OxaRouteTab::dashboard;
    OxaRouteDetail detail;
    std::optional<OxaRouteOverlay> overlay;

    friend bool operator==(const OxaSnapshotRoute&, const OxaSnapshotRoute&) = default;
};

// Objects keyed by the field names; absent optional fields are left out.
void to_json(Json& json, const OxaRouteDetail& detail);
void from_json(const Json& json, OxaRouteDetail& detail);
void to_json(Json& json, const OxaRouteOverlay& overlay);
void from_json(const Json& json, OxaRouteOverlay& overlay);
void to_json(Json& json, const OxaSnapshotRoute& route);
void from_json(const Json& json, OxaSnapshotRoute& route);

} // namespace oxa
