#pragma once

#include "application/import/ImportModel.h"
#include "domain/hand/GameFormat.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/identity/PokerIdentityScopeError.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <set>
#include <string>

namespace oxa {

// Brings leak results and the player profile up to date after an import, and when the
// dashboard finds a scope out of date. Every operation is asynchronous, runs its work off the
// caller's thread and may throw. An empty set of imported formats stands for all formats.
//
// Arguments are taken by value: a coroutine outlives the caller's temporaries.
class PostImportAnalyzing {
public:
    virtual ~PostImportAnalyzing() = default;

    // Rebuilds one outdated scope. By default a scope without a poker account is recalculated
    // through its hero name, while a scope with one cannot be handled and fails with
    // missingIdentity before anything runs.
    virtual QCoro::Task<PostImportAnalysisResult> rebuildScope(AnalysisScope scope) {
        if (scope.pokerIdentityID) throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::missingIdentity);
        // Named before it is awaited: GCC 12 destroys temporaries of a co_await expression twice.
        auto recalculating = recalculateLeaks(scope.heroUsername);
        co_return co_await std::move(recalculating);
    }

    // After an import into a poker account.
    virtual QCoro::Task<PostImportAnalysisResult> analyzeAfterImport(int importedHandCount, PokerIdentity identity,
                                                                     std::set<GameFormat> importedGameFormats) = 0;

    // After an import under a hero screen name (no poker account).
    virtual QCoro::Task<PostImportAnalysisResult> analyzeHeroAfterImport(int importedHandCount,
                                                                         std::optional<std::string> heroUsername,
                                                                         std::set<GameFormat> importedGameFormats) = 0;

    // Recalculates every scope of a hero name.
    virtual QCoro::Task<PostImportAnalysisResult> recalculateLeaks(std::optional<std::string> heroUsername) = 0;

    // The hero-name form over all formats. (An implementation that overrides the full form
    // brings this one into its own scope with a using-declaration.)
    QCoro::Task<PostImportAnalysisResult> analyzeHeroAfterImport(int importedHandCount,
                                                                 std::optional<std::string> heroUsername) {
        return analyzeHeroAfterImport(importedHandCount, std::move(heroUsername), std::set<GameFormat>{});
    }
};

} // namespace oxa
