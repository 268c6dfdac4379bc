/*
 * Ties the three enums of an observation to their stored strings and gives the whole observation
 * its JSON form. Each enum has one table that serves writing, reading and its JSON coder, so the
 * directions cannot drift apart. The observation's coder comes last and relies on the enum coders
 * for its kind, subject type and source fields.
 */
#include "domain/memory/OxaObservation.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {

using Kind = OxaObservation::Kind;
using SubjectType = OxaObservation::SubjectType;
using Source = OxaObservation::Source;

// A new kind needs a row here and a larger count in the table's type; adding the enumerator alone
// gives it no string. The strings are the stored form, so an edited one no longer matches
// observations already written.
constexpr raw::Table<Kind, 10> oxaObservationKindTable{{{Kind::postDrillReflection, "post_drill_reflection"},
                                          {Kind::sessionSummary, "session_summary"},
                                          {Kind::leakRegression, "leak_regression"},
                                          {Kind::leakImprovement, "leak_improvement"},
                                          {Kind::retestResult, "retest_result"},
                                          {Kind::drillPattern, "drill_pattern"},
                                          {Kind::trainingFollowthrough, "training_followthrough"},
                                          {Kind::priorityLeakFollowUp, "inactivity_or_stall"},
                                          {Kind::handBookmark, "hand_bookmark"},
                                          {Kind::userNote, "user_note"}}};

// These strings say what sort of thing the observation is about; the subject's id is a separate
// field and is not checked against the type here.
constexpr raw::Table<SubjectType, 4> subjectTypeTable{{{SubjectType::leak, "leak"},
                                                       {SubjectType::session, "session"},
                                                       {SubjectType::hand, "hand"},
                                                       {SubjectType::topic, "topic"}}};

// Some enumerators and strings look alike across the tables, but each table is typed by its own
// enum, so a source cannot be looked up as a kind.
constexpr raw::Table<Source, 5> oxaObservationSourceTable{{{Source::drillSession, "drill_session"},
                                             {Source::drillAggregate, "drill_aggregate"},
                                             {Source::sessionReview, "session_review"},
                                             {Source::analysisRefresh, "analysis_refresh"},
                                             {Source::oxaUserAction, "oxa_user_action"}}};

} // namespace

std::string_view rawValue(Kind kind) { return raw::valueOf(oxaObservationKindTable, kind); }
// The three readers have names of their own because they take the same argument and C++ cannot
// overload on the return type alone; the rawValue functions can share a name since their
// parameters differ.
std::optional<Kind> oxaObservationKindFromRaw(std::string_view text) { return raw::caseOf(oxaObservationKindTable, text); }
std::string_view rawValue(SubjectType type) { return raw::valueOf(subjectTypeTable, type); }
std::optional<SubjectType> oxaObservationSubjectTypeFromRaw(std::string_view text) {
    return raw::caseOf(subjectTypeTable, text);
}
std::string_view rawValue(Source source) { return raw::valueOf(oxaObservationSourceTable, source); }
std::optional<Source> oxaObservationSourceFromRaw(std::string_view text) { return raw::caseOf(oxaObservationSourceTable, text); }

// The short aliases above stand for the nested enums. The coders must be defined in namespace oxa,
// outside the unnamed one, because the header declares them there and argument-dependent lookup
// searches that namespace for these enums.
OXA_RAW_VALUE_CODERS(Kind, oxaObservationKindTable, "OxaObservation.Kind")
OXA_RAW_VALUE_CODERS(SubjectType, subjectTypeTable, "OxaObservation.SubjectType")
OXA_RAW_VALUE_CODERS(Source, oxaObservationSourceTable, "OxaObservation.Source")

OXA_JSON_CODERS(OxaObservation, id, pokerIdentityID, heroUsername, gameFormat, kind, subjectType, subjectID, title,
                body, evidenceIDs, confidence, source, createdAt, expiresAt)

} // namespace oxa
