#pragma once

#include "support/OxaJSONValue.h"
#include "support/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Which page's facts a snapshot carries: "dashboard_home", "player_profile", "leak_deep_dive",
// "session_review", "drill", "replay", "lesson", "play_library", "play_session", "settings",
// "admin", "onboarding".
enum class OxaFactsKind {
    dashboardHome,
    playerProfile,
    leakDeepDive,
    sessionReview,
    drill,
    replay,
    lesson,
    playLibrary,
    playSession,
    settings,
    admin,
    onboarding
};
inline constexpr std::array<OxaFactsKind, 12> allOxaFactsKinds{
    OxaFactsKind::dashboardHome, OxaFactsKind::playerProfile, OxaFactsKind::leakDeepDive, OxaFactsKind::sessionReview,
    OxaFactsKind::drill,         OxaFactsKind::replay,        OxaFactsKind::lesson,       OxaFactsKind::playLibrary,
    OxaFactsKind::playSession,   OxaFactsKind::settings,      OxaFactsKind::admin,        OxaFactsKind::onboarding};
std::string_view rawValue(OxaFactsKind kind);
std::optional<OxaFactsKind> oxaFactsKindFromRaw(std::string_view raw);
void to_json(Json& json, const OxaFactsKind& kind);
void from_json(const Json& json, OxaFactsKind& kind);

// The typed facts of the page on screen. The fields never hold the key "kind": the constructor
// drops it, since the kind travels under that key.
class OxaSnapshotFacts {
public:
    OxaSnapshotFacts() = default;
    OxaSnapshotFacts(OxaFactsKind kind, OxaJSONValue::Object fields);

    OxaFactsKind kind() const { return kind_; }
    const OxaJSONValue::Object& fields() const { return fields_; }

    friend bool operator==(const OxaSnapshotFacts&, const OxaSnapshotFacts&) = default;

private:
    OxaFactsKind kind_ = OxaFactsKind::dashboardHome;
    OxaJSONValue::Object fields_;
};

// One flat object: "kind" holds the kind, every other key a field. Reading an object without
// "kind" fails with "facts.kind is required".
void to_json(Json& json, const OxaSnapshotFacts& facts);
void from_json(const Json& json, OxaSnapshotFacts& facts);

// The facts of a screen as one canonical JSON document carrying its kind: the fields with
// "kind" set to the kind's wire name (a field of that name loses to it), keys sorted, no
// whitespace, integral numbers as integers. Throws JsonEncodingError for a value JSON cannot
// carry (a number that is not finite).
struct OxaFactsPayload {
    OxaFactsKind kind;
    std::string json;
};
OxaFactsPayload canonicalFactsPayload(OxaFactsKind kind, OxaJSONValue::Object fields);

} // namespace oxa
