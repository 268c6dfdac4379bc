#pragma once

#include "domain/hand/GameFormat.h"
#include "domain/identity/PokerIdentity.h"
#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// Something the coach noticed about the player's play or training, about one subject of
// one scope, with an optional expiry.
struct OxaObservation {
    // `priorityLeakFollowUp` is stored as "inactivity_or_stall".
    enum class Kind {
        postDrillReflection,
        sessionSummary,
        leakRegression,
        leakImprovement,
        retestResult,
        drillPattern,
        trainingFollowthrough,
        priorityLeakFollowUp,
        handBookmark,
        userNote,
    };
    enum class SubjectType { leak, session, hand, topic };
    enum class Source { drillSession, drillAggregate, sessionReview, analysisRefresh, oxaUserAction };

    Uuid id;
    std::optional<PokerIdentityID> pokerIdentityID;
    std::optional<std::string> heroUsername;
    GameFormat gameFormat = GameFormat::cash;
    Kind kind = Kind::postDrillReflection;
    SubjectType subjectType = SubjectType::topic;
    std::string subjectID;
    std::string title;
    std::string body;
    std::vector<std::string> evidenceIDs;
    double confidence = 0;
    Source source = Source::analysisRefresh;
    Date createdAt;
    std::optional<Date> expiresAt; // absent: never expires

    // Current while `now` lies before the expiry.
    bool isCurrent(Date now) const { return !expiresAt || now < *expiresAt; }

    friend bool operator==(const OxaObservation&, const OxaObservation&) = default;
};

std::string_view rawValue(OxaObservation::Kind kind);
std::optional<OxaObservation::Kind> oxaObservationKindFromRaw(std::string_view raw);
std::string_view rawValue(OxaObservation::SubjectType type);
std::optional<OxaObservation::SubjectType> oxaObservationSubjectTypeFromRaw(std::string_view raw);
std::string_view rawValue(OxaObservation::Source source);
std::optional<OxaObservation::Source> oxaObservationSourceFromRaw(std::string_view raw);

void to_json(Json& json, const OxaObservation::Kind& kind);
void from_json(const Json& json, OxaObservation::Kind& kind);
void to_json(Json& json, const OxaObservation::SubjectType& type);
void from_json(const Json& json, OxaObservation::SubjectType& type);
void to_json(Json& json, const OxaObservation::Source& source);
void from_json(const Json& json, OxaObservation::Source& source);

// Keys are the field names; "pokerIdentityID" (object form), "heroUsername" and "expiresAt"
// are left out when absent. Every other key is required.
void to_json(Json& json, const OxaObservation& observation);
void from_json(const Json& json, OxaObservation& observation);

} // namespace oxa
