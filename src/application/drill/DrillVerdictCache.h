#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/LeakEvidenceSpot.h"
#include "support/Uuid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace oxa {

// What counting a leak's drillable spots learns, kept with the scope's derived facts so that a
// new process grades no decision again. Two texts per leak:
// - "drillable-spots/<leak>", under the facts' revision (which changes with any stored hand):
//   "<evidence digest> <count>", the digest the SHA-256 hex of the evidence it was counted from;
// - "drill-verdicts/<leak>", under the fixed revision "verdicts": each evidence decision's verdict
//   (whether a question can be made of it). A stored hand never changes (new hands come under new
//   ids), and the derived file drops what it keeps when the catalogue, the account's overrides,
//   the strategy packs or the application's build change (an update may grade differently), so a
//   verdict holds until then. The text is "v1" and one entry of 16 hex digits per decision, in
//   ascending order: the decision's 63-bit key, and the lowest bit set when it can be drilled.
// Keeping is best effort, and a text that does not read as its form is as if nothing were kept.
class DrillVerdictCache {
public:
    // An evidence decision as a count knows it: its hand, the hero's action and the kind.
    using EvidenceDecision = std::tuple<Uuid, Uuid, DecisionOpportunityKind>;
    enum class Verdict : uint8_t { unknown, notDrillable, drillable };

    // The verdicts kept for one leak.
    class KeptVerdicts {
    public:
        // Whether the decision with `key` can be drilled; none when it has no kept verdict.
        std::optional<bool> drillable(uint64_t key) const;

    private:
        friend class DrillVerdictCache;
        std::vector<uint64_t> entries_; // ascending
    };

    // A null source keeps nothing.
    explicit DrillVerdictCache(std::shared_ptr<HandFactsSource> handFacts) : handFacts_(std::move(handFacts)) {}

    bool keepsResults() const { return handFacts_ != nullptr; }

    // The revision the scope's counts are kept under; empty when it cannot be read, and then no
    // count is kept or read.
    std::string revision(const AnalysisScope& scope) const;
    static std::string evidenceDigest(const std::vector<EvidenceDecision>& evidence);
    // The count kept at `revision` when it was made from evidence of this digest.
    std::optional<int> keptCount(const AnalysisScope& scope, const std::string& leakId, const std::string& revision,
                                 const std::string& digest) const;
    void keepCount(const AnalysisScope& scope, const std::string& leakId, const std::string& revision,
                   const std::string& digest, int count) const;

    // The same decision of the same hand has the same key in every process; its lowest bit is 0.
    static uint64_t decisionKey(const LeakEvidenceSpot& spot);
    KeptVerdicts keptVerdicts(const AnalysisScope& scope, const std::string& leakId) const;
    // Keeps the verdict of each spot of one leak (`verdicts[i]` of the spot with `keys[i]`; an
    // unknown one, whose hand was not found, left out), unless that is what `kept` already holds.
    void keepVerdicts(const AnalysisScope& scope, const std::string& leakId, const std::vector<uint64_t>& keys,
                      const std::vector<Verdict>& verdicts, const KeptVerdicts& kept) const;

private:
    std::shared_ptr<HandFactsSource> handFacts_;
};

} // namespace oxa
