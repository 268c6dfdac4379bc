/*
 * Pins the stored form of drill verdicts and totals, and the marks that tell whether a set of
 * evidence spots has changed. The cache writes through an in-memory KeptTexts, so the cases can
 * compare the exact text, seed damaged text and count writes. Spots become keys through
 * decisionKey, verdicts are kept under those keys, and a total is kept beside the mark of its
 * spots. The last case compares new sets with a marked one to find which spots were added.
 */
#include "application/drill/DrillVerdictCache.h"

#include "application/drill/KeptTextsSource.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <tuple>

namespace oxa {
namespace {

using KeptVerdict = DrillVerdictCache::Verdict;

using testing::KeptTexts;

// The parsed ids are dereferenced unchecked, so hand must be a well-formed UUID. The hero action
// is the same for each spot made here, which leaves the hand and the kind to tell them apart.
LeakEvidenceSpot evidenceSpotOfHand(const char* hand, DecisionOpportunityKind kind) {
    LeakEvidenceSpot made;
    made.handId = *Uuid::parse(hand);
    made.heroActionId = *Uuid::parse("00000000-0000-4000-8000-000000000002");
    made.kind = kind;
    return made;
}

// Both hand ids carry version 4, so neither counts as time-ordered; the mark case below relies on
// this.
const LeakEvidenceSpot cbetSpot = evidenceSpotOfHand("00000000-0000-4000-8000-000000000001", DecisionOpportunityKind::cbetOpportunity);
const LeakEvidenceSpot entrySpot = evidenceSpotOfHand("00000000-0000-4000-8000-000000000003", DecisionOpportunityKind::passivePreflopEntry);
const AnalysisScope keptScope("Nick", GameFormat::cash);

// The keys and the verdicts' text are fixed bytes; a count's total reads back as it was kept.
TEST(DrillVerdictCacheTest, KeepsTheTextsEarlierCountsWrote) {
    auto texts = std::make_shared<KeptTexts>();
    const DrillVerdictCache cache(texts);
    const std::vector<uint64_t> keys{DrillVerdictCache::decisionKey(cbetSpot), DrillVerdictCache::decisionKey(entrySpot),
                                     DrillVerdictCache::decisionKey(cbetSpot)};
    EXPECT_EQ(keys, (std::vector<uint64_t>{0x97dc9e2e75963518, 0xa4136301483fbb64, 0x97dc9e2e75963518}));
    const EvidenceSpotsMark mark = EvidenceSpotsMark::of({cbetSpot, entrySpot}, EvidenceSpotsMark::decisionHash);

    // The third spot repeats the first; a spot whose hand was not found has no verdict.
    cache.keepVerdicts(keptScope, "bb_overfold", keys, {KeptVerdict::drillable, KeptVerdict::notDrillable, KeptVerdict::drillable}, {});
    cache.keepTotal(keptScope, "bb_overfold", {mark, 2});
    // Entries are 16 hexadecimal digits in ascending key order after the v1 prefix, and the lowest
    // bit holds the verdict: the key ending in 18 is written with 19 for drillable, while the one
    // ending in 64 stays as it is for not drillable. The repeated spot adds no third entry.
    EXPECT_EQ(texts->texts, (std::map<std::pair<std::string, std::string>, std::string>{
                                {{"drill-verdicts/bb_overfold", "verdicts"}, "v197dc9e2e75963519a4136301483fbb64"},
                                {{"drill-count/bb_overfold", "totals"}, mark.text() + " 2"}}));

    const DrillVerdictCache::KeptVerdicts kept = cache.keptVerdicts(keptScope, "bb_overfold");
    EXPECT_EQ(kept.drillable(keys[0]), true);
    EXPECT_EQ(kept.drillable(keys[1]), false);
    // Adding 2 leaves the lowest bit clear, so this is a different key and not the same key with
    // its verdict bit set.
    EXPECT_EQ(kept.drillable(keys[1] + 2), std::nullopt);
    const std::optional<DrillVerdictCache::KeptTotal> total = cache.keptTotal(keptScope, "bb_overfold");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->mark, mark);
    EXPECT_EQ(total->count, 2);
    EXPECT_EQ(cache.keptTotal(keptScope, "bb_other"), std::nullopt);

    // The same verdicts again, one of them now unknown: nothing new to write.
    const int writes = texts->writes;
    // The last argument is what was read back above. The unknown verdict belongs to the same key
    // as the first one and does not remove its entry.
    cache.keepVerdicts(keptScope, "bb_overfold", keys, {KeptVerdict::drillable, KeptVerdict::notDrillable, KeptVerdict::unknown}, kept);
    EXPECT_EQ(texts->writes, writes);
}

// A damaged or cut-off text is as if nothing were kept: never a crash, never a wrong answer.
TEST(DrillVerdictCacheTest, ATextThatDoesNotReadIsNotKept) {
    // The mark covers three spots, the repeat included, so 3 is the highest count that fits it and
    // the row with 4 is refused.
    const std::string mark = EvidenceSpotsMark::of({cbetSpot, entrySpot, cbetSpot}, EvidenceSpotsMark::decisionHash).text();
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
        {"drill-count/l", mark, "no count"},
        {"drill-count/l", mark + " ", "an empty count"},
        {"drill-count/l", mark + " -3", "a negative count"},
        {"drill-count/l", mark + " 3x", "trailing bytes"},
        {"drill-count/l", mark + "3", "no space"},
        {"drill-count/l", mark + " 99999999999", "past an int"},
        {"drill-count/l", mark + " 4", "more drillable spots than spots"},
        {"drill-count/l", mark.substr(0, mark.size() / 2) + " 3", "a mark cut short"},
        {"drill-count/l", "3 zz 1 - 3", "a sum that is not hexadecimal"},
        {"drill-count/l", "3 1 1 00000000-0000-4000-8000-000000000001 3", "a newest hand that is not time-ordered"},
    };
    for (const Row& row : rows) {
        auto texts = std::make_shared<KeptTexts>();
        // A bare prefix holds no entries, so in the rows about totals both verdict lookups still
        // find nothing; a verdict row overwrites it on the next line.
        texts->texts[{"drill-verdicts/l", "verdicts"}] = "v1";
        texts->texts[{row.name, std::string(row.name).starts_with("drill-verdicts") ? "verdicts" : "totals"}] = row.text;
        const DrillVerdictCache cache(texts);
        // In the row cut inside its second entry the first one is whole, yet its key must find
        // nothing: a text is taken entire or not at all.
        EXPECT_EQ(cache.keptVerdicts(keptScope, "l").drillable(key), std::nullopt) << row.why;
        EXPECT_EQ(cache.keptVerdicts(keptScope, "l").drillable(0xa4136301483fbb64), std::nullopt) << row.why;
        EXPECT_EQ(cache.keptTotal(keptScope, "l"), std::nullopt) << row.why;
    }
}

// A spot of a hand stored after every hand of the marked set, by its time-ordered id.
LeakEvidenceSpot spotOfHandMadeAt(uint64_t milliseconds, DecisionOpportunityKind kind) {
    Uuid::Bytes bytes{};
    // The first six bytes hold the time, highest byte first: 1000 ms is 0x3e8, so bytes 4 and 5
    // become 03 and e8.
    for (int at = 0; at < 6; ++at) bytes[static_cast<size_t>(at)] = static_cast<uint8_t>(milliseconds >> (40 - 8 * at));
    // Version 7 here and the standard variant in byte 8 make the id a time-ordered one.
    bytes[6] = 0x70;
    bytes[8] = 0x80;
    LeakEvidenceSpot made = cbetSpot;
    made.handId = Uuid(bytes);
    made.kind = kind;
    return made;
}

// A mark is of the spots as a multiset: their order aside, any change of a spot moves it. A set
// that is the marked one and spots of newer hands names those spots; any other set, none.
TEST(EvidenceSpotsMarkTest, NamesTheSpotsOfNewerHandsOnlyBesideTheMarkedSet) {
    const auto hash = EvidenceSpotsMark::spotHash;
    const LeakEvidenceSpot older = spotOfHandMadeAt(1'000, DecisionOpportunityKind::cbetOpportunity);
    const LeakEvidenceSpot old = spotOfHandMadeAt(2'000, DecisionOpportunityKind::cbetOpportunity);
    const LeakEvidenceSpot newer = spotOfHandMadeAt(3'000, DecisionOpportunityKind::cbetOpportunity);
    LeakEvidenceSpot moved = old;
    // Only the pot differs, so the count and the newest hand stay equal and the hash alone has to
    // tell the two sets apart.
    moved.potBeforeDecisionBB = 4.5;
    const std::vector<LeakEvidenceSpot> marked{entrySpot, old, older};
    const EvidenceSpotsMark mark = EvidenceSpotsMark::of(marked, hash);
    EXPECT_EQ(mark.count(), 3u);
    EXPECT_EQ(mark.newestHand(), old.handId);
    EXPECT_EQ(EvidenceSpotsMark::of({older, entrySpot, old}, hash), mark);
    EXPECT_NE(EvidenceSpotsMark::of({entrySpot, moved, older}, hash), mark);
    EXPECT_EQ(EvidenceSpotsMark::fromText(mark.text()), mark);

    struct Row {
        std::vector<LeakEvidenceSpot> spots;
        // An empty list means the set is the marked one; nullopt means it can't be described as
        // the marked set plus spots of newer hands.
        std::optional<std::vector<size_t>> added;
        const char* why;
    };
    const std::vector<Row> rows{
        {{entrySpot, old, older}, std::vector<size_t>{}, "the marked set"},
        {{newer, entrySpot, old, older, newer}, std::vector<size_t>{0, 4}, "two spots of a newer hand"},
        {{entrySpot, old, older, older}, std::nullopt, "a spot of an older hand"},
        {{entrySpot, old, newer}, std::nullopt, "a spot left, one of a newer hand came"},
        {{entrySpot, moved, older, newer}, std::nullopt, "a spot changed"},
        {{entrySpot, old, older, cbetSpot}, std::nullopt, "a spot of a hand whose id is not time-ordered"},
    };
    for (const Row& row : rows) {
        std::optional<std::vector<size_t>> added;
        EXPECT_EQ(EvidenceSpotsMark::of(row.spots, hash, mark, &added), EvidenceSpotsMark::of(row.spots, hash)) << row.why;
        EXPECT_EQ(added, row.added) << row.why;
    }
    // Beside an empty set every spot of a time-ordered hand is new.
    std::optional<std::vector<size_t>> added;
    EvidenceSpotsMark::of({older, newer}, hash, EvidenceSpotsMark(), &added);
    EXPECT_EQ(added, (std::vector<size_t>{0, 1}));
}

} // namespace
} // namespace oxa
