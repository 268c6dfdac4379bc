#include "application/analysis/SessionTotals.h"
#include "application/drill/DrillVerdictCache.h"
#include "application/drill/DrillableSpotCounter.h"
#include "application/drill/KeptTextsSource.h"
#include "application/leakanalysis/LeakAnalysisFakes.h"
#include "application/leakanalysis/LeakCatalogTestSupport.h"
#include "application/leakdeepdive/LeakDeepDiveService.h"
#include "application/spot/EvidenceDecisionFacts.h"
#include "infrastructure/derived/HandFactsStores.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLiteSessionRepository.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <stdexcept>

namespace oxa {
namespace {

using namespace testing;

using testing::KeptTexts;

LeakCatalogService keptFactsCatalogue() {
    MemoryLeakResources resources;
    Json limp = leakJson("limp");
    limp["trainingMode"] = "policy_backed";
    limp["threshold"] = thresholdJson(0, 30, 20);
    Json watch = leakJson("watch");
    watch["trainingMode"] = "review_only";
    watch["threshold"] = thresholdJson(0, 30, 20);
    resources.files["leaks.v1.json"] = catalogueText({limp, watch});
    LeakCopyRegistry copy;
    copy.defaults.deepDive = std::map<std::string, std::vector<std::string>, std::less<>>{
        {"explanationBullets", {"{displayName} from {topPosition} in {topPotType}"}},
        {"triggerBullets", {"Shows up {commonAfter}."}}};
    return LeakCatalogService(LeakSpecRegistry::load(resources, validRulebook(), ""), copy);
}

// A judge with an answer of its own: a decision shows the leak unless the hero won the hand, or
// it is a flop check.
bool judged(const ParsedHand& hand, const LeakEvidenceSpot& spot, const std::string&, const std::optional<LeakSpec>&) {
    return hand.heroResult < 0 || (spot.street == Street::flop && spot.heroActionType != ActionType::check) ||
           (spot.street == Street::preflop && hand.heroResult < 3);
}

class LeakDeepDiveKeptFactsTest : public ::testing::Test {
public:
    void SetUp() override {
        database.insertIdentity(ann);
        database.insertIdentity(bob);
        for (int s = 0; s < 3; ++s) {
            sessions.push_back(session(ann.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(s * 100)));
            database.insertSession(sessions.back());
        }
        const HeroLine lines[] = {HeroLine::callPreflop, HeroLine::raiseAndCBet, HeroLine::raiseAndCheck,
                                  HeroLine::callToShowdownLose, HeroLine::raiseToShowdownWin};
        const Position seats[] = {Position::btn, Position::co, Position::sb, Position::bb};
        for (int index = 0; index < 40; ++index) {
            const HeroLine line = lines[index % 5];
            ParsedHand value = hand("PokerStars", fmt::format("k{}", index), "Ann", at(index * 7 + index / 10), line);
            value.pokerIdentityID = index % 13 == 12 ? bob.id : ann.id;
            value.heroPosition = seats[index % 4];
            value.players[0].position = value.heroPosition;
            value.heroResult = line == HeroLine::raiseToShowdownWin ? 2.5 + index % 3 : (index % 7) - 3.25;
            if (index % 11 == 5) value.blinds = Blinds{0, 0};
            if (value.finalStreet != Street::preflop)
                value.board = {Card{Rank::ace, Suit::spades}, Card{Rank::seven, Suit::hearts},
                               Card{index % 2 ? Rank::two : Rank::seven, Suit::clubs}};
            const std::optional<Uuid> sessionId =
                index % 6 == 5 ? std::nullopt : std::optional<Uuid>(sessions[static_cast<size_t>(index) % 3].id);
            database.insertHand(value, sessionId);
            stored.push_back(value);
        }
        // Two hands at the same time in one session: the later one by decision index is the latest.
        tiedEarly = hand("PokerStars", "tie-1", "Ann", at(900), HeroLine::raiseAndCBet);
        tiedLate = hand("PokerStars", "tie-2", "Ann", at(900), HeroLine::callPreflop);
        for (ParsedHand* value : {&tiedEarly, &tiedLate}) {
            value->pokerIdentityID = ann.id;
            value->heroResult = -1;
            value->board = {Card{Rank::king, Suit::spades}, Card{Rank::nine, Suit::hearts}, Card{Rank::two, Suit::clubs}};
            database.insertHand(*value, sessions[0].id);
        }
    }

    // One stored row a leak id: each case stores its evidence in it again.
    Leak leakWith(std::string leakId, std::vector<LeakEvidenceSpot> spots) const {
        return Leak(leakId == "limp" ? limpRow : Uuid::random(), ann.id, "Ann", GameFormat::cash, std::move(leakId), LeakLifecycle::new_,
                    LeakFixState::awareness, at(0), at(0), 0.6, LeakSeverity::medium, 2.0, 40, LeakTargetBounds{0, 30},
                    100, LeakSampleKind::hands, std::nullopt, LeakEvidenceSet(std::move(spots)), 0, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
    }

    // Every hand's preflop spot, the flop spot of hands that reach it, one spot whose hand is
    // gone and one whose decision the hand does not hold.
    std::vector<LeakEvidenceSpot> everySpot() const {
        std::vector<LeakEvidenceSpot> spots;
        for (const ParsedHand& value : stored) {
            spots.push_back(heroEvidenceSpot(value, Street::preflop));
            if (value.finalStreet != Street::preflop) {
                LeakEvidenceSpot flop = heroEvidenceSpot(value, Street::flop);
                flop.boardCards = value.board;
                if (flop.heroActionType != ActionType::unknown) spots.push_back(flop);
            }
        }
        for (const ParsedHand* value : {&tiedEarly, &tiedLate}) {
            spots.push_back(heroEvidenceSpot(*value, Street::flop));
            spots.push_back(heroEvidenceSpot(*value, Street::preflop));
        }
        LeakEvidenceSpot gone = heroEvidenceSpot(stored[0], Street::preflop);
        gone.handId = Uuid::random();
        spots.push_back(gone);
        LeakEvidenceSpot unresolved = heroEvidenceSpot(stored[1], Street::preflop);
        unresolved.heroActionType = ActionType::allIn;
        spots.push_back(unresolved);
        return spots;
    }

    // What the analysis keeps of the spots the filter takes, worked out from their whole hands.
    std::vector<EvidenceDecisionFact> factsOf(const Leak& leak, const std::function<bool(size_t)>& kept) const {
        std::map<Uuid, ParsedHand> whole;
        for (const ParsedHand& value : stored) whole.emplace(value.id, value);
        whole.emplace(tiedEarly.id, tiedEarly);
        whole.emplace(tiedLate.id, tiedLate);
        std::vector<EvidenceDecisionFact> facts;
        const auto& spots = leak.evidenceSpots.storage();
        for (size_t at = 0; at < spots.size(); ++at) {
            const auto hand = whole.find(spots[at].handId);
            if (hand == whole.end() || !kept(at)) continue;
            EvidenceDecisionFact fact = EvidenceDecisionFacts::describe(hand->second, spots[at]);
            fact.key = DrillVerdictCache::decisionKey(spots[at]);
            fact.showsTheLeak = judged(hand->second, spots[at], leak.leakId, std::nullopt);
            facts.push_back(fact);
        }
        return EvidenceDecisionFacts::decode(EvidenceDecisionFacts::encode(facts));
    }

    LeakDeepDiveService service(std::optional<std::vector<EvidenceDecisionFact>> facts) const {
        const LeakCatalogService catalog = keptFactsCatalogue();
        LeakDeepDiveService made{hands,
                                 sessionRepository,
                                 leaks,
                                 catalog,
                                 LeakEvidenceService{hands},
                                 PlayerFocusPlanService{catalog.leakPrioritizer(), catalog},
                                 PlayerFocusPlanContextBuilder(hands, drills),
                                 nullptr,
                                 {},
                                 judged};
        if (facts) made.keptDecisionFacts = [facts](const Leak&) { return facts; };
        return made;
    }

    RepositoryDatabase database;
    PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann");
    PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob", "Other");
    std::vector<Session> sessions;
    std::vector<ParsedHand> stored;
    Uuid limpRow = Uuid::random();
    ParsedHand tiedEarly, tiedLate;
    std::shared_ptr<SQLiteHandRepository> hands = std::make_shared<SQLiteHandRepository>(database.handle());
    std::shared_ptr<SQLiteSessionRepository> sessionRepository = std::make_shared<SQLiteSessionRepository>(database.handle());
    std::shared_ptr<SQLiteLeakRepository> leaks = std::make_shared<SQLiteLeakRepository>(database.handle());
    std::shared_ptr<SQLiteDrillRepository> drills = std::make_shared<SQLiteDrillRepository>(database.handle());
};

void expectSamePage(const LeakDeepDiveSnapshot& kept, const LeakDeepDiveSnapshot& whole) {
    EXPECT_EQ(kept.sessions, whole.sessions);
    EXPECT_EQ(kept.pattern.dimensions, whole.pattern.dimensions);
    EXPECT_EQ(kept.context.explanationBullets, whole.context.explanationBullets);
    EXPECT_EQ(kept.context.triggerBullets, whole.context.triggerBullets);
    EXPECT_EQ(kept.personalizationFrame, whole.personalizationFrame);
    EXPECT_EQ(kept.evidenceOutcome, whole.evidenceOutcome); // the same sum, to the last bit
    EXPECT_EQ(kept.latestReviewHandId, whole.latestReviewHandId);
    EXPECT_EQ(kept.latestReviewDecisionPointIndex, whole.latestReviewDecisionPointIndex);
    EXPECT_EQ(kept.resolution, whole.resolution);
    EXPECT_EQ(kept.closedLoopEnabled, whole.closedLoopEnabled);
}

// The page made from the kept facts and the hands' headers is the page made from every evidence
// hand read whole: with a fact for every spot, for some, for one, for spots of one session
// alone, with ties for the latest spot, and for a leak whose every hand is gone.
TEST_F(LeakDeepDiveKeptFactsTest, TheKeptFactsGiveThePageOfTheWholeHands) {
    struct Case {
        std::string name;
        std::function<std::vector<LeakEvidenceSpot>(const LeakDeepDiveKeptFactsTest&)> spots;
        std::function<bool(size_t)> kept;
    };
    const std::vector<Case> cases{
        {"every spot kept", [](const auto& test) { return test.everySpot(); }, [](size_t) { return true; }},
        {"a later import's spots not kept", [](const auto& test) { return test.everySpot(); },
         [](size_t at) { return at % 3 != 1; }},
        {"one spot kept", [](const auto& test) { return test.everySpot(); }, [](size_t at) { return at == 4; }},
        {"one session",
         [](const auto& test) {
             std::vector<LeakEvidenceSpot> spots;
             for (size_t index = 0; index < test.stored.size(); index += 3)
                 if (index % 6 != 5 && index % 13 != 12) spots.push_back(heroEvidenceSpot(test.stored[index], Street::preflop));
             return spots;
         },
         [](size_t) { return true; }},
        {"ties for the latest spot",
         [](const auto& test) {
             return std::vector<LeakEvidenceSpot>{heroEvidenceSpot(test.tiedLate, Street::preflop),
                                                  heroEvidenceSpot(test.tiedEarly, Street::preflop),
                                                  heroEvidenceSpot(test.tiedEarly, Street::flop),
                                                  heroEvidenceSpot(test.tiedLate, Street::flop)};
         },
         [](size_t) { return true; }},
        {"every hand gone",
         [](const auto& test) {
             LeakEvidenceSpot gone = heroEvidenceSpot(test.stored[2], Street::preflop);
             gone.handId = Uuid::random();
             return std::vector<LeakEvidenceSpot>{gone};
         },
         [](size_t) { return true; }},
    };
    // The stored leak the focus plan frames holds the first case's evidence.
    leaks->saveLeak(leakWith("limp", everySpot()));
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const Leak leak = leakWith("limp", each.spots(*this));
        std::vector<EvidenceDecisionFact> facts = factsOf(leak, each.kept);
        // A leak whose every hand is gone still has a fact kept of an earlier count.
        if (facts.empty())
            facts.push_back(EvidenceDecisionFact{1, true, true, 0, Street::preflop, ActionType::call, std::nullopt, std::nullopt});
        std::optional<LeakDeepDiveSnapshot> wholeBuilt;
        try {
            wholeBuilt = service(std::nullopt).buildSnapshot(leak);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the whole read failed: " << error.what();
            continue;
        }
        const LeakDeepDiveSnapshot& whole = *wholeBuilt;
        const LeakDeepDiveSnapshot kept = service(facts).buildSnapshot(leak);
        expectSamePage(kept, whole);
        if (each.name == "ties for the latest spot") {
            EXPECT_EQ(kept.latestReviewHandId, tiedEarly.id);
            EXPECT_EQ(kept.sessions.size(), 1u);
        }
        if (each.name == "every hand gone") {
            EXPECT_TRUE(kept.sessions.empty());
            EXPECT_TRUE(kept.pattern.dimensions.empty());
            EXPECT_FALSE(kept.latestReviewHandId);
            EXPECT_EQ(kept.evidenceOutcome.sampleHands, 0);
        }
    }
}

// A review-only leak's decisions are not judged and the analysis keeps no facts of them: the
// page reads its hands whole even when a reader hands it some.
TEST_F(LeakDeepDiveKeptFactsTest, AReviewOnlyLeakIsReadWhole) {
    const Leak leak = leakWith("watch", everySpot());
    leaks->saveLeak(leak);
    std::vector<EvidenceDecisionFact> facts = factsOf(leak, [](size_t) { return true; });
    for (EvidenceDecisionFact& fact : facts) fact.showsTheLeak = false;
    const LeakDeepDiveSnapshot kept = service(facts).buildSnapshot(leak);
    expectSamePage(kept, service(std::nullopt).buildSnapshot(leak));
    EXPECT_FALSE(kept.pattern.dimensions.empty());
}

// A count over every spot keeps each found spot's facts as its whole hand gives them, beside its
// verdict; a count that only adds a later import's spots leaves them as they were.
TEST_F(LeakDeepDiveKeptFactsTest, TheDrillCountKeepsEachDecisionsFacts) {
    auto texts = std::make_shared<KeptTexts>();
    const DrillableSpotCounter counter(LeakEvidenceService{hands}, texts);
    const Leak leak = leakWith("limp", everySpot());
    const int count = counter.counts({{&leak, keptFactsCatalogue().spec("limp")}}, judged).front();
    const DrillVerdictCache cache(texts);
    const auto facts = cache.keptDecisionFacts(AnalysisScope(ann.id, "Ann", GameFormat::cash), "limp");
    ASSERT_TRUE(facts);
    const auto& spots = leak.evidenceSpots.storage();
    // Bob's hands lie outside the scope and the gone hand is nowhere: no fact for them.
    const std::vector<EvidenceDecisionFact> expected = factsOf(leak, [&](size_t at) {
        return std::none_of(stored.begin(), stored.end(), [&](const ParsedHand& value) {
            return value.id == spots[at].handId && value.pokerIdentityID == bob.id;
        });
    });
    EXPECT_EQ(*facts, expected);
    // Every found spot graded once, a spot sharing its decision with another included.
    std::map<Uuid, const ParsedHand*> inScope;
    for (const ParsedHand& value : stored)
        if (value.pokerIdentityID != bob.id) inScope.emplace(value.id, &value);
    inScope.emplace(tiedEarly.id, &tiedEarly);
    inScope.emplace(tiedLate.id, &tiedLate);
    EXPECT_EQ(count, std::count_if(spots.begin(), spots.end(), [&](const LeakEvidenceSpot& spot) {
                  const auto hand = inScope.find(spot.handId);
                  return hand != inScope.end() && judged(*hand->second, spot, "limp", std::nullopt);
              }));
    EXPECT_TRUE(std::any_of(facts->begin(), facts->end(), [](const EvidenceDecisionFact& fact) { return fact.preflop; }));
    EXPECT_TRUE(std::any_of(facts->begin(), facts->end(), [](const EvidenceDecisionFact& fact) {
        return fact.context && fact.context->boardTexture;
    }));
}

TEST(EvidenceDecisionFactsTest, DamagedTextsAreRefused) {
    SpotContext context;
    context.potType = PotTypeTag::threeBetPot;
    context.pressure = PressureTag::facingBet;
    context.betSizeBucket = BetSizeBucket::large;
    context.street = Street::turn;
    const std::vector<EvidenceDecisionFact> facts{
        {9, true, false, 7, Street::turn, ActionType::call, std::nullopt, context},
        {4, true, true, 65535, Street::preflop, ActionType::call, PreflopDecisionContextBucket::afterLimp, std::nullopt},
        {4, false, false, 0, Street::flop, ActionType::bet, std::nullopt, std::nullopt}, // the same key again
        {6, true, true, 70000, Street::preflop, ActionType::raise, std::nullopt, std::nullopt}}; // an index too large
    const std::string text = EvidenceDecisionFacts::encode(facts);
    const std::vector<EvidenceDecisionFact> decoded = EvidenceDecisionFacts::decode(text);
    EXPECT_EQ(decoded, (std::vector<EvidenceDecisionFact>{facts[1], facts[0]}));
    LeakEvidenceSpot turnCall;
    turnCall.street = Street::turn;
    turnCall.heroActionType = ActionType::call;
    EXPECT_EQ(EvidenceDecisionFacts::find(decoded, 9, turnCall), &decoded[1]);
    LeakEvidenceSpot turnBet = turnCall;
    turnBet.heroActionType = ActionType::bet;
    EXPECT_EQ(EvidenceDecisionFacts::find(decoded, 9, turnBet), nullptr); // another decision under the same key
    EXPECT_EQ(EvidenceDecisionFacts::find(decoded, 6, turnCall), nullptr);
    std::string damaged = text;
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    for (const std::string& wrong : {damaged, text.substr(0, text.size() - 4), std::string("v2:") + text.substr(3),
                                     std::string("v1:not base64!")})
        EXPECT_THROW(EvidenceDecisionFacts::decode(wrong), std::runtime_error) << wrong;
}


// The sessions counted from the totals the analysis added up as it read the scope's rows are
// those each session's own read counts, to the last bit of the net. Totals are taken only when
// they were kept for the hands as they are now and can be read; a session they do not hold is
// read.
TEST_F(LeakDeepDiveKeptFactsTest, TheKeptSessionTotalsCountTheSessionsAsTheirReadsDo) {
    leaks->saveLeak(leakWith("limp", everySpot()));
    const Leak leak = leakWith("limp", everySpot());
    const std::vector<EvidenceDecisionFact> facts = factsOf(leak, [](size_t) { return true; });
    const LeakDeepDiveSnapshot read = service(facts).buildSnapshot(leak);

    // Rows worked out a few at a time, so that the first look reads them all at once, as an
    // analysis of every hand does.
    const std::shared_ptr<HandFactsSource> store =
        makeHandFactsStore(database.handle(), keptFactsCatalogue().specRegistry(), SQLiteHandFactsStore::defaultBlockSize, 1);
    ASSERT_TRUE(store);
    const AnalysisScope scope = LeakDeepDiveService::scope(leak);
    SessionTotalsWatch watch;
    const std::string revision = store->factsWatchingRows(scope, watch)->revision();
    const std::optional<SessionTotals> totals = watch.totals();
    ASSERT_TRUE(totals);
    ASSERT_EQ(totals->size(), 3u);

    const std::string first = sessions[0].id.string();
    SessionTotals changed = *totals;
    changed.at(first).hands += 100;
    SessionTotals withoutFirst = *totals;
    withoutFirst.erase(first);
    struct Case {
        std::string name;
        std::string text;
        std::string revision;
        int64_t firstSessionHands; // as the page counts them
    };
    const int64_t firstHands = totals->at(first).hands;
    const std::vector<Case> cases{
        {"as added up", KeptSessionTotals::keptText(*totals), revision, firstHands},
        {"taken when kept for these hands", KeptSessionTotals::keptText(changed), revision, firstHands + 100},
        {"kept for other hands", KeptSessionTotals::keptText(changed), revision + "0", firstHands},
        {"without the first session", KeptSessionTotals::keptText(withoutFirst), revision, firstHands},
        {"unreadable", "not totals", revision, firstHands},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        store->keepResult(scope, KeptSessionTotals::keptName, each.revision, each.text);
        LeakDeepDiveService counted = service(facts);
        counted.handFacts = store;
        const LeakDeepDiveSnapshot snapshot = counted.buildSnapshot(leak);
        const auto own = std::find_if(snapshot.sessions.begin(), snapshot.sessions.end(),
                                      [&](const LeakSessionOccurrence& occurrence) { return occurrence.id == sessions[0].id; });
        ASSERT_NE(own, snapshot.sessions.end());
        EXPECT_EQ(own->handsPlayed, each.firstSessionHands);
        if (each.name != "taken when kept for these hands") {
            EXPECT_EQ(snapshot.sessions, read.sessions);
        }
    }
}

} // namespace
} // namespace oxa
