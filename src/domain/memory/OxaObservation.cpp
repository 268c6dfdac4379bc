#include "domain/memory/OxaObservation.h"

#include "support/RawValues.h"

namespace oxa {

namespace {

using Kind = OxaObservation::Kind;
using SubjectType = OxaObservation::SubjectType;
using Source = OxaObservation::Source;

constexpr raw::Table<Kind, 10> kindTable{{{Kind::postDrillReflection, "post_drill_reflection"},
                                          {Kind::sessionSummary, "session_summary"},
                                          {Kind::leakRegression, "leak_regression"},
                                          {Kind::leakImprovement, "leak_improvement"},
                                          {Kind::retestResult, "retest_result"},
                                          {Kind::drillPattern, "drill_pattern"},
                                          {Kind::trainingFollowthrough, "training_followthrough"},
                                          {Kind::priorityLeakFollowUp, "inactivity_or_stall"},
                                          {Kind::handBookmark, "hand_bookmark"},
                                          {Kind::userNote, "user_note"}}};

constexpr raw::Table<SubjectType, 4> subjectTypeTable{{{SubjectType::leak, "leak"},
                                                       {SubjectType::session, "session"},
                                                       {SubjectType::hand, "hand"},
                                                       {SubjectType::topic, "topic"}}};

constexpr raw::Table<Source, 5> sourceTable{{{Source::drillSession, "drill_session"},
                                             {Source::drillAggregate, "drill_aggregate"},
                                             {Source::sessionReview, "session_review"},
                                             {Source::analysisRefresh, "analysis_refresh"},
                                             {Source::oxaUserAction, "oxa_user_action"}}};

} // namespace

std::string_view rawValue(Kind kind) { return raw::valueOf(kindTable, kind); }
std::optional<Kind> oxaObservationKindFromRaw(std::string_view text) { return raw::caseOf(kindTable, text); }
std::string_view rawValue(SubjectType type) { return raw::valueOf(subjectTypeTable, type); }
std::optional<SubjectType> oxaObservationSubjectTypeFromRaw(std::string_view text) {
    return raw::caseOf(subjectTypeTable, text);
}
std::string_view rawValue(Source source) { return raw::valueOf(sourceTable, source); }
std::optional<Source> oxaObservationSourceFromRaw(std::string_view text) { return raw::caseOf(sourceTable, text); }

void to_json(Json& json, const Kind& kind) { json = std::string(rawValue(kind)); }
void from_json(const Json& json, Kind& kind) { kind = raw::decode(kindTable, json, "OxaObservation.Kind"); }
void to_json(Json& json, const SubjectType& type) { json = std::string(rawValue(type)); }
void from_json(const Json& json, SubjectType& type) {
    type = raw::decode(subjectTypeTable, json, "OxaObservation.SubjectType");
}
void to_json(Json& json, const Source& source) { json = std::string(rawValue(source)); }
void from_json(const Json& json, Source& source) { source = raw::decode(sourceTable, json, "OxaObservation.Source"); }

void to_json(Json& json, const OxaObservation& observation) {
    json = Json::object();
    json["id"] = json::encode(observation.id);
    json::putOptional(json, "pokerIdentityID", observation.pokerIdentityID);
    json::putOptional(json, "heroUsername", observation.heroUsername);
    json["gameFormat"] = json::encode(observation.gameFormat);
    json["kind"] = json::encode(observation.kind);
    json["subjectType"] = json::encode(observation.subjectType);
    json["subjectID"] = observation.subjectID;
    json["title"] = observation.title;
    json["body"] = observation.body;
    json["evidenceIDs"] = json::encode(observation.evidenceIDs);
    json["confidence"] = observation.confidence;
    json["source"] = json::encode(observation.source);
    json["createdAt"] = json::encode(observation.createdAt);
    json::putOptional(json, "expiresAt", observation.expiresAt);
}

void from_json(const Json& json, OxaObservation& observation) {
    json::requireObject(json);
    observation.id = json::required<Uuid>(json, "id");
    observation.pokerIdentityID = json::optional<PokerIdentityID>(json, "pokerIdentityID");
    observation.heroUsername = json::optional<std::string>(json, "heroUsername");
    observation.gameFormat = json::required<GameFormat>(json, "gameFormat");
    observation.kind = json::required<Kind>(json, "kind");
    observation.subjectType = json::required<SubjectType>(json, "subjectType");
    observation.subjectID = json::required<std::string>(json, "subjectID");
    observation.title = json::required<std::string>(json, "title");
    observation.body = json::required<std::string>(json, "body");
    observation.evidenceIDs = json::required<std::vector<std::string>>(json, "evidenceIDs");
    observation.confidence = json::required<double>(json, "confidence");
    observation.source = json::required<Source>(json, "source");
    observation.createdAt = json::required<Date>(json, "createdAt");
    observation.expiresAt = json::optional<Date>(json, "expiresAt");
}

} // namespace oxa
