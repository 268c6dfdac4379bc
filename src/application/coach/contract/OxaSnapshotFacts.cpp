/*
 * Encodes a page's facts as one flat JSON object in which the kind sits among the fields, and
 * splits such an object back into kind and fields. The key "kind" is therefore reserved: the
 * constructor, the decoder and the canonical payload each keep a field of that name from standing
 * in for the real kind.
 */
#include "application/coach/contract/OxaSnapshotFacts.h"

#include "application/coach/contract/OxaCanonicalJSON.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<OxaFactsKind, 12> oxaFactsKindTable{{
    {OxaFactsKind::dashboardHome, "dashboard_home"},
    {OxaFactsKind::playerProfile, "player_profile"},
    {OxaFactsKind::leakDeepDive, "leak_deep_dive"},
    {OxaFactsKind::sessionReview, "session_review"},
    {OxaFactsKind::drill, "drill"},
    {OxaFactsKind::replay, "replay"},
    {OxaFactsKind::lesson, "lesson"},
    {OxaFactsKind::playLibrary, "play_library"},
    {OxaFactsKind::playSession, "play_session"},
    {OxaFactsKind::settings, "settings"},
    {OxaFactsKind::admin, "admin"},
    {OxaFactsKind::onboarding, "onboarding"},
}};
constexpr std::string_view kindKey = "kind";
} // namespace

std::string_view rawValue(OxaFactsKind kind) { return raw::valueOf(oxaFactsKindTable, kind); }
std::optional<OxaFactsKind> oxaFactsKindFromRaw(std::string_view raw) { return raw::caseOf(oxaFactsKindTable, raw); }
OXA_RAW_VALUE_CODERS(OxaFactsKind, oxaFactsKindTable, "OxaFactsKind")

OxaSnapshotFacts::OxaSnapshotFacts(OxaFactsKind kind, OxaJSONValue::Object fields)
    : kind_(kind), fields_(std::move(fields)) {
    fields_.erase(std::string(kindKey));
}

void to_json(Json& json, const OxaSnapshotFacts& facts) {
    json = Json::object();
    // For the kind drill and a field "hand" of 3 this gives "hand": 3 beside "kind": "drill".
    for (const auto& [key, value] : facts.fields()) json[key] = Json(value);
    json[std::string(kindKey)] = facts.kind();
}

void from_json(const Json& json, OxaSnapshotFacts& facts) {
    json::requireObject(json);
    const auto kind = json.find(kindKey);
    if (kind == json.end())
        throw JsonDecodingError(JsonDecodingError::Kind::keyNotFound, std::string(kindKey), "facts.kind is required");
    OxaFactsKind decodedKind;
    try {
        decodedKind = kind->get<OxaFactsKind>();
    } catch (const JsonDecodingError& error) {
        // Rethrown with the key added, so the error tells which entry of the object failed.
        throw error.prefixed(kindKey);
    }
    OxaJSONValue::Object fields;
    for (const auto& [key, value] : json.items()) {
        if (key == kindKey) continue;
        try {
            fields.emplace(key, value.get<OxaJSONValue>());
        } catch (const JsonDecodingError& error) {
            throw error.prefixed(key);
        }
    }
    // Reached only when the kind and every field decoded; before that, facts is untouched.
    facts = OxaSnapshotFacts(decodedKind, std::move(fields));
}

OxaFactsPayload canonicalFactsPayload(OxaFactsKind kind, OxaJSONValue::Object fields) {
    // Assignment replaces a field the caller named "kind", where emplace would keep it. For drill,
    // the fields b = 2.0 and a = 1 become {"a":1,"b":2,"kind":"drill"}.
    fields[std::string(kindKey)] = OxaJSONValue(rawValue(kind));
    return {kind, OxaCanonicalJSON::data(OxaJSONValue(std::move(fields)))};
}

} // namespace oxa
