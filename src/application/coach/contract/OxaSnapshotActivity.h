#pragma once

#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// "lesson", "drill", "replay", "play", "review".
enum class OxaActivityKind { lesson, drill, replay, play, review };
std::string_view rawValue(OxaActivityKind kind);
std::optional<OxaActivityKind> oxaActivityKindFromRaw(std::string_view raw);
void to_json(Json& json, const OxaActivityKind& kind);
void from_json(const Json& json, OxaActivityKind& kind);

// Whether the activity only delivers authored content ("delivery_only") or works on the
// player's own data ("player_connected").
enum class OxaActivityPersonalization { deliveryOnly, playerConnected };
std::string_view rawValue(OxaActivityPersonalization personalization);
std::optional<OxaActivityPersonalization> oxaActivityPersonalizationFromRaw(std::string_view raw);
void to_json(Json& json, const OxaActivityPersonalization& personalization);
void from_json(const Json& json, OxaActivityPersonalization& personalization);

// The activity the player is in, as the coach's screen snapshot names it. The phase is the
// activity's own word (a step, a hand state); the attempt key changes with each attempt.
struct OxaSnapshotActivity {
    OxaActivityKind kind = OxaActivityKind::lesson;
    std::string id;
    std::string phase;
    std::optional<std::string> stepID;
    std::optional<std::string> attemptKey;
    std::optional<OxaActivityPersonalization> personalization;

    friend bool operator==(const OxaSnapshotActivity&, const OxaSnapshotActivity&) = default;
};

// {"kind", "id", "phase"} and the optional keys when present.
void to_json(Json& json, const OxaSnapshotActivity& activity);
void from_json(const Json& json, OxaSnapshotActivity& activity);

} // namespace oxa
