#include "application/drill/DrillVerdictCache.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <tuple>

namespace oxa {
namespace {

using KeptVerdict = DrillVerdictCache::Verdict;

// Kept texts by name and revision, as the derived-data file keeps them.
class KeptTexts final : public HandFactsSource {
public:
    std::string currentRevision = "r7";
    bool revisionFails = false;
    std::map<std::pair<std::string, std::string>, std::string> texts;
    int writes = 0;

    std::shared_ptr<const ScopeHandFacts> facts(const AnalysisScope&) override {
        throw std::logic_error("the cache reads no facts");
    }
    std::string revision(const AnalysisScope&) override {
        if (revisionFails) throw std::runtime_error("The derived file is locked.");
        return currentRevision;
    }
    std::optional<std::string> keptResult(const AnalysisScope&, std::string_view name,
                                          const std::string& revision) override {
        const auto found = texts.find({std::string(name), revision});
        if (found == texts.end()) return std::nullopt;
        return found->second;
    }
    void keepResult(const AnalysisScope&, std::string_view name, const std::string& revision,
                    const std::string& text) override {
        ++writes;
        texts[{std::string(name), revision}] = text;
    }
};

LeakEvidenceSpot evidenceSpotOfHand(const char* hand, DecisionOpportunityKind kind) {
    LeakEvidenceSpot made;
    made.handId = *Uuid::parse(hand);
    made.heroActionId = *Uuid::parse("00000000-0000-4000-8000-000000000002");
    made.kind = kind;
    return made;
}

const LeakEvidenceSpot cbetSpot = evidenceSpotOfHand("00000000-0000-4000-8000-000000000001", DecisionOpportunityKind::cbetOpportunity);
const LeakEvidenceSpot entrySpot = evidenceSpotOfHand("00000000-0000-4000-8000-000000000003", DecisionOpportunityKind::passivePreflopEntry);
const AnalysisScope keptScope("Nick", GameFormat::cash);

// Caches written before stay readable: the keys, the digest and both texts are fixed bytes.
TEST(DrillVerdictCacheTest, KeepsTheTextsEarlierCountsWrote) {
    auto texts = std::make_shared<KeptTexts>();
    const DrillVerdictCache cache(texts);
    const std::vector<uint64_t> keys{DrillVerdictCache::decisionKey(cbetSpot), DrillVerdictCache::decisionKey(entrySpot),
                                     DrillVerdictCache::decisionKey(cbetSpot)};
    EXPECT_EQ(keys, (std::vector<uint64_t>{0x97dc9e2e75963518, 0xa4136301483fbb64, 0x97dc9e2e75963518}));
    const std::string digest = DrillVerdictCache::evidenceDigest(
        {{cbetSpot.handId, cbetSpot.heroActionId, cbetSpot.kind}, {entrySpot.handId, entrySpot.heroActionId, entrySpot.kind}});
    EXPECT_EQ(digest, "d276728def5bd7fe0af6d0566dc554f0a17a222ce2c29322ea379a53d0dd7594");

    // The third spot repeats the first; a spot whose hand was not found has no verdict.
    cache.keepVerdicts(keptScope, "bb_overfold", keys, {KeptVerdict::drillable, KeptVerdict::notDrillable, KeptVerdict::drillable}, {});
    cache.keepCount(keptScope, "bb_overfold", "r7", digest, 2);
    EXPECT_EQ(texts->texts, (std::map<std::pair<std::string, std::string>, std::string>{
                                {{"drill-verdicts/bb_overfold", "verdicts"}, "v197dc9e2e75963519a4136301483fbb64"},
                                {{"drillable-spots/bb_overfold", "r7"}, digest + " 2"}}));

    const DrillVerdictCache::KeptVerdicts kept = cache.keptVerdicts(keptScope, "bb_overfold");
    EXPECT_EQ(kept.drillable(keys[0]), true);
    EXPECT_EQ(kept.drillable(keys[1]), false);
    EXPECT_EQ(kept.drillable(keys[1] + 2), std::nullopt);
    EXPECT_EQ(cache.keptCount(keptScope, "bb_overfold", "r7", digest), 2);
    EXPECT_EQ(cache.keptCount(keptScope, "bb_overfold", "r8", digest), std::nullopt);
    EXPECT_EQ(cache.keptCount(keptScope, "bb_overfold", "r7", std::string(64, '0')), std::nullopt);

    // The same verdicts again, one of them now unknown: nothing new to write.
    const int writes = texts->writes;
    cache.keepVerdicts(keptScope, "bb_overfold", keys, {KeptVerdict::drillable, KeptVerdict::notDrillable, KeptVerdict::unknown}, kept);
    EXPECT_EQ(texts->writes, writes);
}

// A damaged or cut-off text is as if nothing were kept: never a crash, never a wrong answer.
TEST(DrillVerdictCacheTest, ATextThatDoesNotReadIsNotKept) {
    const std::string digest(64, 'a');
    const uint64_t key = DrillVerdictCache::decisionKey(cbetSpot);
    struct Row {
        const char* name;
        std::string text;
        const char* why;
    };
    const std::vector<Row> rows{
        {"drill-verdicts/l", "", "empty"},
        {"drill-verdicts/l", "v2" "97dc9e2e75963519", "another form"},
        {"drill-verdicts/l", "v1" "97dc9e2e7596351", "cut short"},
        {"drill-verdicts/l", "v1" "97dc9e2e75963519" "a4136301483fbb6", "cut inside its second entrySpot"},
        {"drill-verdicts/l", "v1" "a4136301483fbb64" "97dc9e2e75963519", "entries out of order"},
        {"drill-verdicts/l", "v1" "97dc9e2e7596351z", "not hexadecimal"},
        {"drill-verdicts/l", "v1" "+7dc9e2e75963519", "a sign"},
        {"drillable-spots/l", digest, "no count"},
        {"drillable-spots/l", digest + " ", "an empty count"},
        {"drillable-spots/l", digest + " -3", "a negative count"},
        {"drillable-spots/l", digest + " 3x", "trailing bytes"},
        {"drillable-spots/l", digest + "3", "no space"},
        {"drillable-spots/l", digest + " 99999999999", "past an int"},
        {"drillable-spots/l", digest.substr(0, 40) + " 3", "a digest cut short"},
    };
    for (const Row& row : rows) {
        auto texts = std::make_shared<KeptTexts>();
        texts->texts[{"drill-verdicts/l", "verdicts"}] = "v1";
        texts->texts[{row.name, std::string(row.name).starts_with("drill-verdicts") ? "verdicts" : "r7"}] = row.text;
        const DrillVerdictCache cache(texts);
        EXPECT_EQ(cache.keptVerdicts(keptScope, "l").drillable(key), std::nullopt) << row.why;
        EXPECT_EQ(cache.keptVerdicts(keptScope, "l").drillable(0xa4136301483fbb64), std::nullopt) << row.why;
        EXPECT_EQ(cache.keptCount(keptScope, "l", "r7", digest), std::nullopt) << row.why;
    }
}

// Without a readable revision a count can be neither found nor kept.
TEST(DrillVerdictCacheTest, AnUnreadableRevisionKeepsNoCount) {
    auto texts = std::make_shared<KeptTexts>();
    texts->revisionFails = true;
    const DrillVerdictCache cache(texts);
    EXPECT_EQ(cache.revision(keptScope), "");
    EXPECT_EQ(cache.keptCount(keptScope, "l", cache.revision(keptScope), std::string(64, 'a')), std::nullopt);
}

} // namespace
} // namespace oxa
