#pragma once

#include "application/analysis/HandFacts.h"
#include "application/analysis/ScopeHandFacts.h"
#include "domain/grading/GradingRulebook.h"
#include "infrastructure/database/DatabasePool.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The derived facts of an account's stored hands, kept in a file of their own beside the
// account database ("analysis-facts.sqlite"), outside its tables. Everything in the file is
// derived data: worked out again when it is missing, stale, damaged, of another version or of
// another rulebook, and never able to change an answer.
//
// A scope's facts are brought up to date before they are handed out: the hands stored since
// (their row ids are past the last row the scope has seen) are read and worked out; hands
// the account's writer changed or deleted in place are recorded by the writer as it commits
// (a change journal kept in the file, written before the commit completes) and worked out again;
// a count of the scope's stored hands that still differs from the facts' makes the scope's
// facts be compared with the stored hands row by row.
//
// Results worked out from a scope's facts (the analysis coverage) are kept with them, under
// the facts' revision and the leak catalogue's fingerprint, and dropped when either changes.
// The spot contexts of each hand's decisions are kept with its facts (worked out and dropped
// with them), so that summaries of many evidence spots need not read the evidence hands.
// What detection counted over each block of consecutive hands is kept under the block's hands
// and the write that made each one's facts, so a block is counted again only when one of its
// hands is new, gone or worked out again.
class SQLiteHandFactsStore final : public HandFactsSource {
public:
    static constexpr std::string_view fileName = "analysis-facts.sqlite";
    // The file's own layout and the coding of its facts; another version is rebuilt.
    static constexpr int formatVersion = 8;

    struct Catalogue {
        GradingRulebook rulebook;       // the facts are worked out under it
        std::string factsFingerprint;   // changes whenever the rulebook does
        std::string resultsFingerprint; // changes whenever anything a kept result reads does
    };

    // Consecutive hands counted and kept together by detection.
    static constexpr size_t defaultBlockSize = 2'048;
    // Stored hands read, worked out and written together when facts are brought up to date.
    static constexpr size_t defaultDeriveBatchSize = 2'048;

    // Opens the file beside the account database, making it anew when it is missing or cannot
    // be used, and starts recording the account writer's changes to stored hands. Throws
    // DatabaseError when no file can be made at all.
    static std::shared_ptr<SQLiteHandFactsStore> open(DatabaseHandle account, Catalogue catalogue,
                                                      size_t blockSize = defaultBlockSize,
                                                      size_t deriveBatchSize = defaultDeriveBatchSize);
    ~SQLiteHandFactsStore() override;

    std::shared_ptr<const ScopeHandFacts> facts(const AnalysisScope& scope) override;
    std::shared_ptr<const ScopeHandFacts> factsWatchingRows(const AnalysisScope& scope, ScopeRowsWatch& watch) override;
    std::string revision(const AnalysisScope& scope) override;
    std::optional<std::string> keptResult(const AnalysisScope& scope, std::string_view name,
                                          const std::string& revision) override;
    void keepResult(const AnalysisScope& scope, std::string_view name, const std::string& revision,
                    const std::string& text) override;
    bool visitSpotContexts(const AnalysisScope& scope, const SpotContextsVisit& visit) override;

    struct Shared;

private:
    explicit SQLiteHandFactsStore(std::shared_ptr<Shared> shared);
    std::shared_ptr<const ScopeHandFacts> factsSeen(const AnalysisScope& scope, ScopeRowsWatch* watch);

    std::shared_ptr<Shared> shared_;
};

} // namespace oxa
