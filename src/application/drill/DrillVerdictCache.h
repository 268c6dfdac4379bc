#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "application/leakanalysis/EvidenceSpotsMark.h"
#include "application/spot/EvidenceDecisionFacts.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/LeakEvidenceSpot.h"
#include "support/Uuid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// What counting a leak's drillable spots learns, kept with the scope's derived facts so that a
// new process grades no decision again and an analysis after new hands grades only theirs. Two
// texts per leak, both under fixed revisions: a stored hand never changes (new hands come under
// new ids), and the derived file drops what it keeps when the catalogue, the account's
// overrides, the strategy packs or the application's build change (an update may grade
// differently), so what was counted holds until then.
// - "drill-count/<leak>", under "totals": "<mark> <count>", the mark (EvidenceSpotsMark over each
//   spot's decision) of the evidence the count was made from; a later count of that evidence and
//   spots of newer hands adds their drillable ones to it;
// - "drill-verdicts/<leak>", under "verdicts": each evidence decision's verdict (whether a
//   question can be made of it), as of the last count made over every spot. The text is "v1" and
//   one entry of 16 hex digits per decision, in ascending order: the decision's 63-bit key, and
//   the lowest bit set when it can be drilled.
// - "evidence-decisions/<leak>", under "verdicts": what the leak's page reads of each evidence
//   decision (EvidenceDecisionFacts), as of the last count made over every spot, by the same keys.
// Keeping is best effort, and a text that does not read as its form is as if nothing were kept.
class DrillVerdictCache {
public:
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

    // A count and the mark of the evidence it was made from.
    struct KeptTotal {
        EvidenceSpotsMark mark;
        int count = 0;
    };
    std::optional<KeptTotal> keptTotal(const AnalysisScope& scope, const std::string& leakId) const;
    void keepTotal(const AnalysisScope& scope, const std::string& leakId, const KeptTotal& total) const;

    // The same decision of the same hand has the same key in every process; its lowest bit is 0.
    static uint64_t decisionKey(const LeakEvidenceSpot& spot);
    KeptVerdicts keptVerdicts(const AnalysisScope& scope, const std::string& leakId) const;
    // Keeps the verdict of each spot of one leak (`verdicts[i]` of the spot with `keys[i]`; an
    // unknown one, whose hand was not found, left out), unless that is what `kept` already holds.
    void keepVerdicts(const AnalysisScope& scope, const std::string& leakId, const std::vector<uint64_t>& keys,
                      const std::vector<Verdict>& verdicts, const KeptVerdicts& kept) const;

    // What the leak's page reads of each decision, sorted by key; none when nothing readable is
    // kept.
    std::optional<std::vector<EvidenceDecisionFact>> keptDecisionFacts(const AnalysisScope& scope,
                                                                      const std::string& leakId) const;
    void keepDecisionFacts(const AnalysisScope& scope, const std::string& leakId,
                           std::vector<EvidenceDecisionFact> facts) const;

private:
    std::shared_ptr<HandFactsSource> handFacts_;
};

} // namespace oxa
