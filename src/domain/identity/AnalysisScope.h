#pragma once

#include "domain/hand/GameFormat.h"
#include "domain/identity/PokerIdentity.h"
#include "support/Json.h"

#include <functional>
#include <optional>
#include <string>

namespace oxa {

// What a query or an analysis covers: one identity (or, for data stored before identities
// existed, one hero name) and one game format.
//
// An identity scope covers everything stored under the identity whatever hero name it was
// stored with, so its hero name is only carried along: it takes no part in equality or
// hashing. A legacy scope is selected by its exact hero name.
struct AnalysisScope {
    std::optional<PokerIdentityID> pokerIdentityID;
    std::string heroUsername;
    GameFormat gameFormat = GameFormat::cash;

    AnalysisScope() = default;
    // An identity scope holding the values unchanged.
    AnalysisScope(PokerIdentityID identity, std::string heroUsername, GameFormat gameFormat);
    // A legacy scope holding the name unchanged (no trimming).
    AnalysisScope(std::string heroUsername, GameFormat gameFormat);

    // A legacy scope with the trimmed name; absent when the name is absent or blank.
    static std::optional<AnalysisScope> legacy(const std::optional<std::string>& heroUsername,
                                               GameFormat gameFormat);
    // The identity's scope, named by its nickname or "Hero".
    static AnalysisScope forIdentity(const PokerIdentity& identity, GameFormat gameFormat);
    // With an identity: its scope, named by the trimmed name or "Hero" when that is blank.
    // Without one: the legacy scope of the trimmed name, absent when the name is blank.
    static std::optional<AnalysisScope> resolve(const std::optional<PokerIdentityID>& identity,
                                                const std::optional<std::string>& heroUsername,
                                                GameFormat gameFormat);

    AnalysisScope withGameFormat(GameFormat format) const;

    friend bool operator==(const AnalysisScope& a, const AnalysisScope& b);
};

// "pokerIdentityID" (object form, left out when absent), "heroUsername", "gameFormat".
void to_json(Json& json, const AnalysisScope& scope);
void from_json(const Json& json, AnalysisScope& scope);

// The argument handed to the hand-analysis services. It has no JSON form.
struct HandAnalysisQuery {
    AnalysisScope scope;

    friend bool operator==(const HandAnalysisQuery&, const HandAnalysisQuery&) = default;
};

} // namespace oxa

template <>
struct std::hash<oxa::AnalysisScope> {
    size_t operator()(const oxa::AnalysisScope& scope) const noexcept;
};

template <>
struct std::hash<oxa::HandAnalysisQuery> {
    size_t operator()(const oxa::HandAnalysisQuery& query) const noexcept {
        return std::hash<oxa::AnalysisScope>{}(query.scope);
    }
};
