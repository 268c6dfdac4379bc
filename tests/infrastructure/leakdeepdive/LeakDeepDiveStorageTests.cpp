/*
 * Checks a leak's deep dive snapshot, and the session review behind it, against hands, sessions
 * and leaks held in SQLite repositories. A shared fixture stores a small account, wraps the hand
 * and session repositories so that reads can be counted or refused, and wires a fresh service from
 * them. The tests take expected values either from the few stored hands or from a slower reference
 * that works on whole hands. The larger tests generate accounts and compare both routes exactly,
 * so order matters throughout: spots keep the leak's order and results must be summed in the same
 * sequence. Failure tests first record which reads a build makes and then break them one at a
 * time.
 */
#include "application/leakanalysis/LeakAnalysisFakes.h"
#include "application/leakanalysis/LeakCatalogTestSupport.h"
#include "application/leakdeepdive/LeakDeepDiveService.h"
#include "application/sessionreview/SessionReviewService.h"
#include "application/spot/SpotContextBuilder.h"
#include "infrastructure/database/records/HandRowDecoding.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLiteDrillRepository.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteLeakRepository.h"
#include "infrastructure/repositories/SQLiteSessionRepository.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <random>

namespace oxa {
namespace {

using namespace testing;

// The deep dive's pattern and personalization worked out from the evidence hands read whole, as
// the reference for what it works out from the hands it reads a few hundred at a time.
std::vector<LeakPatternDimension> patternOfWholeHands(const std::vector<SessionEvidenceEntry>& decisions) {
    // Runs parallel to the decisions: entry i holds the situations of decision i, so nothing may
    // be skipped or reordered before both lists are handed on together.
    std::vector<LeakDeepDiveService::DecisionSituations> found;
    for (const SessionEvidenceEntry& decision : decisions)
        found.push_back(LeakDeepDiveService::situations(decision.hand->hand, decision.spot, decision.decision));
    return LeakDeepDiveService::patternDimensions(decisions, found);
}

// Builds one context per evidence spot from the whole hands and lets the service count them. The
// contexts must come in the order of the leak's spots, because the service receives them as a
// plain list without hand ids.
std::optional<DeepDivePersonalizationFrame> personalizationOfWholeHands(const LeakDeepDiveService& deepDive, const Leak& leak,
                                                                        const std::map<Uuid, HandWithSession>& hands) {
    std::vector<std::optional<SpotContext>> contexts;
    for (const LeakEvidenceSpot& spot : leak.evidenceSpots.storage()) {
        const auto hand = hands.find(spot.handId);
        // A spot whose hand was not read still takes an empty slot. Leaving it out would shift the
        // later contexts onto the wrong spots: with spots A, B, C and B's hand absent, the list is
        // A, empty, C.
        contexts.push_back(hand == hands.end() ? std::nullopt : SpotContextBuilder::build(hand->second.hand, spot));
    }
    return deepDive.personalizationFrame(leak, contexts);
}

// The stored hand repository, with chosen reads counted and one of them made to fail.
class CountingHandRepository final : public SQLiteHandRepository {
public:
    using SQLiteHandRepository::SQLiteHandRepository;

    // Returns a copy made under the lock, so a caller can keep walking the result while failOn
    // clears the live counts.
    std::map<std::string, int> counts() const {
        std::lock_guard lock(mutex_);
        return counts_;
    }
    // Counting starts again, so that `nth` counts from the next build.
    void failOn(std::string name, int nth) {
        std::lock_guard lock(mutex_);
        counts_.clear();
        failName_ = std::move(name);
        failNth_ = nth;
    }

    // Like each override below, it notes the call before delegating, so an injected failure is
    // thrown before the stored read starts. The name passed to note has to match the string given
    // to failOn.
    std::vector<ParsedHand> fetchHandsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query) override {
        note("fetchHandsWithIDs");
        return SQLiteHandRepository::fetchHandsWithIDs(ids, query);
    }
    std::vector<HandWithSession> fetchHandsWithSessionsWithIDs(const std::vector<Uuid>& ids,
                                                               const HandAnalysisQuery& query) override {
        note("fetchHandsWithSessionsWithIDs");
        return SQLiteHandRepository::fetchHandsWithSessionsWithIDs(ids, query);
    }
    void visitHandsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query,
                           const HandVisitor& visit) override {
        note("visitHandsWithIDs");
        SQLiteHandRepository::visitHandsWithIDs(ids, query, visit);
    }
    void visitHandsWithSessionsWithIDs(const std::vector<Uuid>& ids, const HandAnalysisQuery& query,
                                       const HandWithSessionVisitor& visit) override {
        note("visitHandsWithSessionsWithIDs");
        SQLiteHandRepository::visitHandsWithSessionsWithIDs(ids, query, visit);
    }
    std::map<Uuid, std::optional<Uuid>> fetchSessionIDsOfHands(const std::vector<Uuid>& ids) override {
        note("fetchSessionIDsOfHands");
        return SQLiteHandRepository::fetchSessionIDsOfHands(ids);
    }
    std::vector<double> fetchFilteredHeroResults(const HandFilter& filter) override {
        note("fetchFilteredHeroResults");
        return SQLiteHandRepository::fetchFilteredHeroResults(filter);
    }
    std::vector<ParsedHand> fetchFilteredHands(const HandFilter& filter) override {
        note("fetchFilteredHands");
        return SQLiteHandRepository::fetchFilteredHands(filter);
    }
    std::vector<HandWithSession> fetchHandsWithSessions(const std::vector<Uuid>& ids) override {
        note("fetchHandsWithSessions");
        return SQLiteHandRepository::fetchHandsWithSessions(ids);
    }
    std::vector<ParsedHand> fetchHands(const HandAnalysisQuery& query) override {
        note("fetchHands");
        return SQLiteHandRepository::fetchHands(query);
    }

private:
    // Counts the call and throws if it is the armed one. The lock covers only this bookkeeping and
    // not the read that follows, so reads from several threads still overlap. Which thread makes
    // the nth call can then vary, but exactly one call gets that number.
    void note(const std::string& name) {
        std::lock_guard lock(mutex_);
        const int nth = ++counts_[name];
        if (name == failName_ && nth == failNth_) throw InjectedFailure("injected " + name);
    }
    // Mutable because counts is const and still has to lock.
    mutable std::mutex mutex_;
    std::map<std::string, int> counts_;
    std::string failName_;
    int failNth_ = 0;
};

// The stored sessions, refusing every call once told to.
class GuardedSessionRepository final : public SessionRepository {
public:
    explicit GuardedSessionRepository(std::shared_ptr<SessionRepository> inner) : inner_(std::move(inner)) {}
    // Plain flags and counters without a lock, unlike the hand repository above. The tests set
    // refuseAll between builds, not during one.
    bool refuseAll = false;
    int reads = 0;

    // The comma runs guard first, so a refused call throws before the inner repository is reached.
    // The returning methods below use the same form, where the value after the comma is the one
    // returned.
    void insertSession(const Session& session) override { guard(), inner_->insertSession(session); }
    void saveSession(const Session& session) override { guard(), inner_->saveSession(session); }
    std::vector<Session> fetchAllSessions() override {
        guard();
        // Counted after the guard, so refused calls do not add to it. It covers only
        // fetchAllSessions, not the recent-session or counting calls.
        ++reads;
        return inner_->fetchAllSessions();
    }
    std::vector<Session> fetchRecentSessions(int limit) override { return guard(), inner_->fetchRecentSessions(limit); }
    int countSessionsBySource(std::optional<SessionSource> source) override {
        return guard(), inner_->countSessionsBySource(source);
    }
    void updateSession(const Session& session) override { guard(), inner_->updateSession(session); }

private:
    void guard() const {
        if (refuseAll) throw InjectedFailure("session repository touched");
    }
    std::shared_ptr<SessionRepository> inner_;
};

// A trend measurer that counts every hand as one sample, or throws when told to.
class StubTrendMeasuring final : public LeakTrendService::Measuring {
public:
    explicit StubTrendMeasuring(LeakCatalogService catalog) : catalog_(std::move(catalog)) {}
    bool fails = false;
    std::optional<LeakSpec> spec(const std::string& leakId) const override { return catalog_.spec(leakId); }
    // Ignores the spec and the player name. The value is fixed at 50 and only the counts follow
    // the input: 7 hands give a sample of 7 and a second count of 3, since the halving is an
    // integer division.
    LeakMetricResult measure(const LeakSpec&, const std::vector<ParsedHand>& hands, const std::string&) const override {
        if (fails) throw InjectedFailure("trend measured");
        return LeakMetricResult(50, static_cast<int64_t>(hands.size()), LeakSampleKind::hands,
                                static_cast<int64_t>(hands.size() / 2), {});
    }

private:
    LeakCatalogService catalog_;
};

// Builds a catalogue holding the single leak limp, whose copy templates carry tokens in braces.
// One token, unknown, is there to have no value, so the tests can see that it stays in the text as
// written.
LeakCatalogService deepDiveCatalogue() {
    MemoryLeakResources resources;
    Json limp = leakJson("limp");
    limp["trainingMode"] = "policy_backed";
    limp["threshold"] = thresholdJson(0, 30, 20);
    resources.files["leaks.v1.json"] = catalogueText({limp});
    LeakCopyRegistry copy;
    copy.defaults.deepDive = std::map<std::string, std::vector<std::string>, std::less<>>{
        {"explanationBullets", {"{displayName} at {frequency} and {currentValue} from {topPosition} in {topPotType} {unknown}"}},
        {"triggerBullets", {"Shows up {commonAfter}."}}};
    return LeakCatalogService(LeakSpecRegistry::load(resources, validRulebook(), ""), copy);
}

// Holds one stored account for all tests. Ann's hands are spread over her own session, a session
// that belongs to Bob, and no session at all; one further hand belongs to Bob. Each test gets a
// new fixture object and so starts from the same rows.
class LeakDeepDiveStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        database.insertIdentity(ann);
        database.insertIdentity(bob);
        sessionOne = session(ann.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(0));
        // Starts at 30 while its only hand is stored at 31. The gap lets a test tell whether an
        // occurrence is dated by the session row or by its evidence hand.
        foreignSession = session(bob.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(30));
        database.insertSession(sessionOne);
        database.insertSession(foreignSession);
        early = store(handOf("1001", at(1), 2.5), sessionOne.id);
        late = store(handOf("1002", at(5), -1.25), sessionOne.id);
        // Lies between early and late in time and has no matching evidence decision, so it counts
        // towards the session's hands and result but not towards its detections.
        quiet = store(handOf("1003", at(3), 0.75), sessionOne.id);
        inForeignSession = store(handOf("1004", at(31), -4), foreignSession.id);
        // Its hand number is itself the text of a UUID. The occurrence for this sessionless hand
        // is expected to take that UUID as its id, while the plain hand below, numbered 1006,
        // falls back to the hand's own id.
        uuidNumbered = store(handOf(spelled.string(), at(60), 3));
        plain = store(handOf("1006", at(90), 8));
        zeroBlind = handOf("1007", at(95), 5);
        // A zero big blind cannot turn a result into big blinds. The hand still counts as a
        // detection and as the newest occurrence, but must stay out of the rate per 100 hands.
        zeroBlind.blinds = Blinds{0, 0};
        store(zeroBlind);
        ParsedHand outside = handOf("1008", at(2), 1);
        // Changed to Bob's identity before storing, because store writes the value as it is at
        // that moment.
        outside.pokerIdentityID = bob.id;
        outsideScope = store(outside);
    }

    ParsedHand handOf(const std::string& number, Date when, double result) {
        ParsedHand value = hand("PokerStars", number, "Ann", when, HeroLine::callPreflop);
        value.pokerIdentityID = ann.id;
        value.heroResult = result;
        return value;
    }
    // Returns the very value that was inserted, so the fixture members carry the same ids as the
    // rows. Without a session id the hand is stored as sessionless.
    ParsedHand store(ParsedHand value, std::optional<Uuid> sessionId = std::nullopt) {
        database.insertHand(value, sessionId);
        return value;
    }
    // Every field except the spots is fixed, apart from the random id. The later expectations lean
    // on these numbers: 2.0 comes back as the priority pressure and 40 appears in the copy as
    // 40.0.
    Leak leakWith(std::vector<LeakEvidenceSpot> spots) const {
        return Leak(Uuid::random(), ann.id, "Ann", GameFormat::cash, "limp", LeakLifecycle::new_,
                    LeakFixState::awareness, at(0), at(0), 0.6, LeakSeverity::medium, 2.0, 40, LeakTargetBounds{0, 30},
                    100, LeakSampleKind::hands, std::nullopt, LeakEvidenceSet(std::move(spots)), 0, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
    }
    // Ten spots covering the cases a build has to separate. Seven resolve to a decision within the
    // scope, the late hand supplying two of them. The other three are a hand id that is not
    // stored, a hand of another identity, and a spot whose action does not match the hand.
    Leak evidenceLeak() const {
        LeakEvidenceSpot missing = heroEvidenceSpot(early, Street::preflop);
        missing.handId = Uuid::random();
        LeakEvidenceSpot unresolved = heroEvidenceSpot(quiet, Street::preflop);
        // The quiet hand was built with a preflop call, so a raise finds no decision in it. The
        // hand itself is stored and in scope, which makes it count as an evidence hand but not as
        // a detection.
        unresolved.heroActionType = ActionType::raise;
        return leakWith({heroEvidenceSpot(early, Street::preflop), heroEvidenceSpot(late, Street::flop), heroEvidenceSpot(late, Street::preflop),
                         heroEvidenceSpot(inForeignSession, Street::preflop), heroEvidenceSpot(uuidNumbered, Street::preflop),
                         heroEvidenceSpot(plain, Street::preflop), heroEvidenceSpot(zeroBlind, Street::preflop), missing,
                         heroEvidenceSpot(outsideScope, Street::preflop), unresolved});
    }
    // Wires a new service over the fixture's shared repositories, so reads by the evidence service
    // and the plan builder are counted in the same place as the service's own. The leak repository
    // is a parameter so that a failing one can be put in. Without a trend service the snapshot has
    // no trend.
    LeakDeepDiveService service(std::shared_ptr<LeakRepository> leakRepository,
                                std::shared_ptr<const LeakTrendService> trend = nullptr) const {
        const LeakCatalogService catalog = deepDiveCatalogue();
        return LeakDeepDiveService{hands,
                                   sessions,
                                   std::move(leakRepository),
                                   catalog,
                                   LeakEvidenceService{hands},
                                   PlayerFocusPlanService{catalog.leakPrioritizer(), catalog},
                                   PlayerFocusPlanContextBuilder(hands, drills),
                                   std::move(trend),
                                   {},
                                   {}};
    }

    // Has to be declared before the repositories below: members are initialized in declaration
    // order, and their initializers take its handle. The scope likewise reads ann's id and must
    // follow it.
    RepositoryDatabase database;
    PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann");
    PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob", "Other");
    Uuid spelled = Uuid::random();
    Session sessionOne, foreignSession;
    ParsedHand early, late, quiet, inForeignSession, uuidNumbered, plain, zeroBlind, outsideScope;
    std::shared_ptr<CountingHandRepository> hands = std::make_shared<CountingHandRepository>(database.handle());
    std::shared_ptr<GuardedSessionRepository> sessions =
        std::make_shared<GuardedSessionRepository>(std::make_shared<SQLiteSessionRepository>(database.handle()));
    std::shared_ptr<SQLiteLeakRepository> leaks = std::make_shared<SQLiteLeakRepository>(database.handle());
    std::shared_ptr<SQLiteDrillRepository> drills = std::make_shared<SQLiteDrillRepository>(database.handle());
    AnalysisScope scope{ann.id, "Ann", GameFormat::cash};
};

TEST_F(LeakDeepDiveStorageTest, OccurrencesGroupSessionsAndSessionlessHands) {
    const auto occurrences = SessionReviewService{hands, sessions}.occurrences(evidenceLeak(), scope);
    ASSERT_EQ(occurrences.size(), 5u);
    // Newest first: the zero-blind hand, the plain hand, the UUID-numbered hand, the session of
    // another identity (dated by its evidence hand), the session of the scope.
    EXPECT_EQ(occurrences[0].id, zeroBlind.id);
    EXPECT_EQ(occurrences[1].id, plain.id);
    EXPECT_EQ(occurrences[1].handsPlayed, 1);
    EXPECT_EQ(occurrences[1].netResult, 8);
    EXPECT_FALSE(occurrences[1].sessionId);
    EXPECT_EQ(occurrences[1].title.rfind("Session ", 0), 0u);
    EXPECT_EQ(occurrences[2].id, spelled);

    const LeakSessionOccurrence& foreign = occurrences[3];
    EXPECT_EQ(foreign.id, foreignSession.id);
    EXPECT_EQ(foreign.startDate, inForeignSession.timestamp);
    EXPECT_EQ(foreign.title.rfind("Session ", 0), 0u);
    EXPECT_EQ(foreign.handsPlayed, 1);

    const LeakSessionOccurrence& own = occurrences[4];
    EXPECT_EQ(own.id, sessionOne.id);
    EXPECT_EQ(own.title, "PokerStars $0.50/$1");
    EXPECT_EQ(own.startDate, sessionOne.startDate);
    // Three decisions from two hands: one in the early hand and two in the late one. The unmatched
    // spot on the quiet hand adds none.
    EXPECT_EQ(own.leakDetections, 3);
    EXPECT_EQ(own.handsPlayed, 3); // every hand of the session, the quiet one included
    EXPECT_EQ(own.netResult, -1.25 + 0.75 + 2.5);
    // The late hand has two detections but is listed once. The ids are ordered by their text form,
    // so the expectation is sorted the same way and not by time.
    std::vector<Uuid> expectedHands{early.id, late.id};
    std::sort(expectedHands.begin(), expectedHands.end(),
              [](const Uuid& a, const Uuid& b) { return a.string() < b.string(); });
    EXPECT_EQ(own.handIds, expectedHands);
    ASSERT_EQ(own.evidenceMarkers.size(), 3u);
    EXPECT_EQ(own.featuredHandId, late.id);
    EXPECT_EQ(own.featuredDecisionPointIndex, 4);
    EXPECT_EQ(own.currencyCode, "USD");
    const auto lateMarkers = std::count_if(own.evidenceMarkers.begin(), own.evidenceMarkers.end(),
                                           [&](const LeakSessionEvidenceMarker& m) { return m.handId == late.id; });
    EXPECT_EQ(lateMarkers, 2);
    // A marker id joins the hand id and the decision index with a colon, which keeps the two
    // markers of the late hand distinct.
    EXPECT_TRUE(std::any_of(own.evidenceMarkers.begin(), own.evidenceMarkers.end(),
                            [&](const LeakSessionEvidenceMarker& m) { return m.id == late.id.string() + ":4"; }));
}

TEST_F(LeakDeepDiveStorageTest, AScopeMismatchIsRefusedBeforeAnyRead) {
    // Both repositories are set to fail, so a read made before the scope check would surface as an
    // injected failure. The catch below does not take that type, and the test would fail.
    sessions->refuseAll = true;
    const auto failing = std::make_shared<FakeHandRepository>();
    failing->failOn("fetchHandsWithIDs");
    const SessionReviewService review{failing, sessions};
    // The scopes differ from the leak in one respect each: another identity id, another game
    // format, and no identity id although the player name matches.
    for (const AnalysisScope& other : {AnalysisScope{bob.id, "Ann", GameFormat::cash},
                                       AnalysisScope{ann.id, "Ann", GameFormat::tournament}, AnalysisScope{"Ann", GameFormat::cash}}) {
        try {
            review.occurrences(evidenceLeak(), other);
            FAIL() << "expected a scope mismatch";
        } catch (const SessionReviewService::Failure& failure) {
            EXPECT_EQ(failure.kind(), SessionReviewService::Failure::Kind::scopeMismatch);
            EXPECT_EQ(failure.description(), "This review belongs to another poker account or game format.");
        }
    }
    EXPECT_TRUE(failing->calls().empty());
}

TEST_F(LeakDeepDiveStorageTest, SnapshotOfStoredEvidence) {
    const Leak leak = evidenceLeak();
    const LeakDeepDiveSnapshot snapshot = service(leaks).buildSnapshot(leak);
    EXPECT_EQ(snapshot.sessions, SessionReviewService(hands, sessions).occurrences(leak, scope));
    EXPECT_EQ(snapshot.latestReviewHandId, zeroBlind.id);
    EXPECT_EQ(snapshot.latestReviewDecisionPointIndex, 1);
    // Each scoped hand once, whether or not its spot resolved; the zero big blind is left out.
    EXPECT_EQ(snapshot.evidenceOutcome.sampleHands, 6);
    // All of these hands have a big blind of 1, so their results are already in big blinds. They
    // add up to 9, and 9 / 6 * 100 gives 150. The hand with zero blinds would have added 5 to the
    // sum.
    EXPECT_DOUBLE_EQ(*snapshot.evidenceOutcome.netBBPer100, (2.5 - 1.25 - 4 + 3 + 8 + 0.75) / 6 * 100);
    ASSERT_FALSE(snapshot.pattern.dimensions.empty());
    EXPECT_EQ(snapshot.pattern.dimensions.front().id, "position");
    // Counts decisions, not hands: the seven resolved spots all sit on the button, with the late
    // hand counted twice.
    EXPECT_EQ(snapshot.pattern.dimensions.front().chips.front(), (LeakChipStat{"BTN", "BTN", 7, true}));
    EXPECT_TRUE(snapshot.closedLoopEnabled);
    EXPECT_FALSE(snapshot.trend);
    EXPECT_EQ(snapshot.priorityPressureBBPer100, 2.0);
    // Tokens filled, an unknown one kept; the newest session (the zero-blind hand) won.
    ASSERT_EQ(snapshot.context.explanationBullets.size(), 1u);
    EXPECT_EQ(snapshot.context.explanationBullets.front(),
              "Leak limp at 40.0 and 40.0 from BTN in limped pots {unknown}");
    EXPECT_EQ(snapshot.context.triggerBullets.front(), "Shows up during standard session flow.");
}

TEST_F(LeakDeepDiveStorageTest, LeakWithoutEvidenceAndLeakTheCatalogueDoesNotHold) {
    // A stored leak holds at least one spot: here one whose hand is no longer stored.
    LeakEvidenceSpot gone = heroEvidenceSpot(early, Street::preflop);
    gone.handId = Uuid::random();
    Leak leak = leakWith({gone});
    // The test catalogue holds only limp, so this id finds no spec. The build must still finish,
    // with the closed loop off and a default checkpoint text.
    leak.leakId = "gone";
    const LeakDeepDiveSnapshot snapshot = service(leaks).buildSnapshot(leak);
    EXPECT_TRUE(snapshot.sessions.empty());
    EXPECT_TRUE(snapshot.pattern.dimensions.empty());
    EXPECT_FALSE(snapshot.latestReviewHandId);
    EXPECT_FALSE(snapshot.latestReviewDecisionPointIndex);
    EXPECT_FALSE(snapshot.evidenceOutcome.netBBPer100);
    EXPECT_EQ(snapshot.evidenceOutcome.sampleHands, 0);
    EXPECT_FALSE(snapshot.closedLoopEnabled);
    EXPECT_EQ(snapshot.resolution.stageIndex, 0);
    EXPECT_EQ(snapshot.resolution.checkpointText, "Next check: review the evidence");
    EXPECT_EQ(sessions->reads, 1);
}

TEST_F(LeakDeepDiveStorageTest, FailuresOfTheEvidenceSessionsAndTrendReachTheCaller) {
    const Leak leak = evidenceLeak();
    // Saved before the build, whose personalization reads the active leaks from this repository.
    leaks->saveLeak(leak);
    auto measuring = std::make_shared<StubTrendMeasuring>(deepDiveCatalogue());
    auto trend = std::make_shared<const LeakTrendService>(hands, leaks, drills, measuring, LeakTrendCalendar("UTC"));
    // A first run names the reads the build makes.
    const auto snapshot = service(leaks, trend).buildSnapshot(leak);
    ASSERT_TRUE(snapshot.trend);
    EXPECT_FALSE(snapshot.trend->periods.empty());
    // Taken as a copy before the loop, since each failOn call clears the live counts.
    const auto calls = hands->counts();
    ASSERT_FALSE(calls.empty());
    EXPECT_FALSE(calls.count("fetchHandsWithSessions")) << "the evidence hands are read once";
    EXPECT_FALSE(calls.count("fetchFilteredHands")) << "sessions are counted from their results alone";
    // Breaks each recorded read in turn, by name and position. If the build swallowed one of these
    // failures and carried on, no exception would arrive and the message would name the read and
    // its number.
    for (const auto& [name, count] : calls)
        for (int nth = 1; nth <= count; ++nth) {
            hands->failOn(name, nth);
            EXPECT_THROW(service(leaks, trend).buildSnapshot(leak), InjectedFailure) << name << " #" << nth;
        }
    // Disarms the hand repository, so the next exception can only come from the sessions. The
    // sessions are released again below for the same reason before the trend is made to fail.
    hands->failOn("", 0);
    sessions->refuseAll = true;
    EXPECT_THROW(service(leaks, trend).buildSnapshot(leak), InjectedFailure);
    sessions->refuseAll = false;
    measuring->fails = true;
    EXPECT_THROW(service(leaks, trend).buildSnapshot(leak), InjectedFailure);
}

TEST_F(LeakDeepDiveStorageTest, AFailingPersonalizationOnlyRemovesTheFrame) {
    // The fake's active-leak read fails.
    const auto snapshot = service(std::make_shared<FakeLeakRepository>()).buildSnapshot(evidenceLeak());
    EXPECT_FALSE(snapshot.personalizationFrame);
    // The rest of the snapshot survives: the same five occurrences as with a working leak
    // repository.
    EXPECT_EQ(snapshot.sessions.size(), 5u);
}

// The build reads its evidence hands a few hundred at a time on several threads and keeps only
// a little of each: on a leak with more evidence hands than one thread decodes, its snapshot is
// the one made from every evidence hand held whole, field by field, and so are the spots'
// contexts the personalization counts.
TEST_F(LeakDeepDiveStorageTest, TheEvidenceReadInBatchesGivesTheSnapshotOfTheWholeHands) {
    // A fixed seed repeats the same hands and the same shuffle on every run with a given standard
    // library, so a failing index can be looked up again.
    std::mt19937 random(91);
    std::uniform_real_distribution<double> result(-9.7, 9.1);
    std::vector<Session> filed;
    for (int s = 0; s < 4; ++s) {
        filed.push_back(session(ann.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(100 + s * 400)));
        database.insertSession(filed.back());
    }
    const HeroLine lines[] = {HeroLine::callPreflop, HeroLine::raiseAndCBet, HeroLine::raiseAndCheck,
                              HeroLine::callToShowdownLose, HeroLine::raiseToShowdownWin};
    const Position seats[] = {Position::btn, Position::co, Position::sb, Position::bb, Position::utg};
    const Rank ranks[] = {Rank::ace, Rank::king, Rank::seven, Rank::two, Rank::nine, Rank::jack};
    const Suit suits[] = {Suit::spades, Suit::hearts, Suit::diamonds, Suit::clubs};
    // The margin of 400 has to outweigh the hands lost to the scope, as one in 17 belongs to Bob.
    // The size assertion further down stops the test if the rest no longer exceeds the threshold.
    const int handCount = static_cast<int>(hand_row_decoding::parallelThreshold) + 400;
    std::vector<LeakEvidenceSpot> spots;
    database.write([&](DatabaseConnection& connection) {
        for (int index = 0; index < handCount; ++index) {
            const HeroLine line = lines[index % 5];
            // Three neighbouring hands share each time, for example indexes 0, 1 and 2, so
            // orderings by time have ties to settle.
            ParsedHand value = hand("PokerStars", fmt::format("b{}", index), "Ann", at(100 + index / 3), line);
            value.pokerIdentityID = index % 17 == 0 ? bob.id : ann.id;
            // The line also depends on the index modulo 5, so each line would otherwise keep one
            // seat. Hands with a preflop call rotate over the first three seats instead: index 5
            // gets the small blind and index 10 the cutoff.
            value.heroPosition = seats[index % 5 == 0 ? index % 3 : index % 5];
            value.players[0].position = value.heroPosition;
            // Keeps a hand won at showdown from carrying a loss; the other lines may go either
            // way.
            value.heroResult = line == HeroLine::raiseToShowdownWin ? std::abs(result(random)) : result(random);
            if (index % 97 == 0) value.blinds = Blinds{0, 0};
            if (value.finalStreet != Street::preflop)
                for (int card = 0; card < 3; ++card)
                    value.board.push_back(Card{ranks[(index + card * 2) % 6], suits[(index / 2 + card * (index % 3)) % 4]});
            const std::optional<Uuid> sessionId =
                index % 5 == 3 ? std::nullopt : std::optional<Uuid>(filed[static_cast<size_t>(index / 7) % 4].id);
            insertRecord(connection, HandRecord::fromHand(value, sessionId));
            spots.push_back(heroEvidenceSpot(value, Street::preflop));
            if (line != HeroLine::callPreflop && line != HeroLine::callToShowdownLose)
                spots.push_back(heroEvidenceSpot(value, Street::flop));
            if (index % 11 == 0) {
                LeakEvidenceSpot unresolved = heroEvidenceSpot(value, Street::preflop);
                // None of the generated lines is meant to match this action, so the hand is read
                // but the spot yields no decision.
                unresolved.heroActionType = ActionType::allIn;
                spots.push_back(unresolved);
            }
            if (index % 13 == 0) {
                LeakEvidenceSpot gone = heroEvidenceSpot(value, Street::preflop);
                gone.handId = Uuid::random();
                spots.push_back(gone);
            }
        }
    });
    // Not in stored order: the decisions and contexts keep the leak's order, not the file's.
    std::shuffle(spots.begin(), spots.end(), random);
    const Leak leak = leakWith(spots);
    leaks->saveLeak(leak);
    const LeakDeepDiveService deepDive = service(leaks);

    // The reference side: every evidence hand is loaded whole into one map, and the entries,
    // occurrences, pattern and context are derived from that map.
    const auto whole = LeakEvidenceService{hands}.evidenceHandsWithSessions(spots, scope);
    ASSERT_GT(whole.size(), hand_row_decoding::parallelThreshold);
    const auto decisions = SessionReviewService::evidenceEntries(spots, whole);
    const std::vector<LeakSessionOccurrence> sessionsOfWhole =
        SessionReviewService{hands, sessions}.occurrencesOfEntries(decisions, scope);
    const LeakPatternSnapshot patternOfWhole{patternOfWholeHands(decisions),
                                             LeakMetricPresenter::presentation(leak, deepDive.leakCatalog.spec(leak.leakId))};
    const LeakHumanContext contextOfWhole = deepDive.humanContext(leak, patternOfWhole, sessionsOfWhole);
    const auto latestOfWhole = LeakDeepDiveService::reviewOrder(decisions).front();

    const LeakDeepDiveSnapshot snapshot = deepDive.buildSnapshot(leak);
    EXPECT_EQ(snapshot.sessions, sessionsOfWhole);
    // The four filed sessions give one occurrence each, and every sessionless hand in scope adds
    // one of its own.
    EXPECT_EQ(snapshot.sessions.size(), 4u + static_cast<size_t>(std::count_if(whole.begin(), whole.end(), [](const auto& entry) {
                                                return !entry.second.sessionId;
                                            })));
    EXPECT_EQ(snapshot.pattern.dimensions, patternOfWhole.dimensions);
    // Equality alone would also hold for two empty lists, so this requires the generated hands to
    // have produced a real pattern.
    EXPECT_GE(snapshot.pattern.dimensions.size(), 5u);
    EXPECT_EQ(snapshot.context.explanationBullets, contextOfWhole.explanationBullets);
    EXPECT_EQ(snapshot.context.triggerBullets, contextOfWhole.triggerBullets);
    EXPECT_EQ(snapshot.evidenceOutcome, LeakDeepDiveService::evidenceOutcome(whole)); // the same sum, to the last bit
    EXPECT_EQ(snapshot.latestReviewHandId, latestOfWhole->spot.handId);
    EXPECT_EQ(snapshot.latestReviewDecisionPointIndex, latestOfWhole->decision.decisionPointIndex);
    EXPECT_EQ(snapshot.personalizationFrame, personalizationOfWholeHands(deepDive, leak, whole));
    // Uses the snapshot's own build time, so both sides judge progress at the same moment.
    EXPECT_EQ(snapshot.resolution, deepDive.resolutionProgress(leak, snapshot.builtAt));

    const LeakDeepDiveService::EvidenceRead read = deepDive.readEvidence(spots, scope, leak.leakId);
    // Unresolved spots drop out of the decisions, so this list is shorter than the spots. Its size
    // is asserted before the loop indexes both lists side by side.
    ASSERT_EQ(read.decisions.size(), decisions.size());
    for (size_t at = 0; at < decisions.size(); ++at) {
        EXPECT_EQ(read.decisions[at].spot, decisions[at].spot) << at;
        EXPECT_EQ(read.decisions[at].decision, decisions[at].decision) << at;
        EXPECT_EQ(read.decisions[at].hand->sessionId, decisions[at].hand->sessionId) << at;
        const auto situations = LeakDeepDiveService::situations(decisions[at].hand->hand, decisions[at].spot,
                                                                decisions[at].decision);
        EXPECT_EQ(read.situations[at].spot, situations.spot) << at;
        EXPECT_EQ(read.situations[at].preflop, situations.preflop) << at;
    }
    // Unlike the decisions, the contexts keep one slot for every spot, empty when the hand is
    // absent or out of scope.
    ASSERT_EQ(read.spotContexts.size(), spots.size());
    for (size_t at = 0; at < spots.size(); ++at) {
        const auto hand = whole.find(spots[at].handId);
        EXPECT_EQ(read.spotContexts[at],
                  hand == whole.end() ? std::nullopt : SpotContextBuilder::build(hand->second.hand, spots[at]))
            << at;
    }
    // What is kept of each hand holds no play.
    ASSERT_EQ(read.hands.size(), whole.size());
    for (const auto& [id, kept] : read.hands) {
        EXPECT_TRUE(kept.hand.actions.empty() && kept.hand.players.empty() && kept.hand.board.empty());
        EXPECT_EQ(kept.hand.timestamp, whole.at(id).hand.timestamp);
    }
}

// The light reads give the whole hands' answers: on generated accounts, after each of several
// imports, the sessions' counts and sums and the evidence hands' sessions match the literal
// reads to the last digit.
TEST_F(LeakDeepDiveStorageTest, LightReadsMatchTheLiteralReadsOverImports) {
    std::mt19937 random(57);
    std::uniform_real_distribution<double> result(-7.3, 7.9);
    std::vector<Session> generated;
    std::vector<LeakEvidenceSpot> spots;
    // Spots build up over the rounds: five per session (hands 0, 9, 18, 27 and 36) make 15 after
    // the first import and 60 after the last. Each round checks all sessions stored so far, not
    // just the new ones.
    for (int import = 0; import < 4; ++import) {
        for (int s = 0; s < 3; ++s) {
            Session value = session(ann.id, "PokerStars", SessionSource::imported, GameFormat::cash, at(200 + import * 50 + s));
            database.insertSession(value);
            generated.push_back(value);
            for (int h = 0; h < 40; ++h) {
                // Equal times inside a session, so that the order of ties decides the sum's last bits.
                ParsedHand value2 = handOf("g" + std::to_string(import) + "-" + std::to_string(s) + "-" + std::to_string(h),
                                           at(200 + import * 50 + s + h / 7), result(random) / 3);
                store(value2, value.id);
                if (h % 9 == 0) spots.push_back(heroEvidenceSpot(value2, Street::preflop));
            }
        }
        const Leak leak = leakWith(spots);
        const auto occurrences = SessionReviewService{hands, sessions}.occurrences(leak, scope);
        for (const LeakSessionOccurrence& occurrence : occurrences) {
            ASSERT_TRUE(occurrence.sessionId);
            const auto literal =
                hands->fetchFilteredHands(SessionReviewService::sessionHandFilter(*occurrence.sessionId, scope));
            double sum = 0;
            // Adds in the order the literal read returns the hands. The comparison below is exact,
            // so a light read returning the same results in another order could fail in the last
            // bits.
            for (const ParsedHand& each : literal) sum += each.heroResult;
            EXPECT_EQ(occurrence.handsPlayed, static_cast<int64_t>(literal.size()));
            EXPECT_EQ(occurrence.netResult, sum) << "import " << import;
        }
        std::vector<Uuid> ids = LeakEvidenceService::evidenceHandIds(spots);
        const auto light = LeakEvidenceService{hands}.evidenceHandsWithSessions(spots, scope);
        const auto literal = hands->fetchHandsWithSessions(ids);
        // With equal sizes, finding every literal row in the light map shows that neither side
        // holds an extra hand.
        ASSERT_EQ(light.size(), literal.size());
        for (const HandWithSession& row : literal) {
            ASSERT_TRUE(light.count(row.hand.id));
            EXPECT_EQ(light.at(row.hand.id).sessionId, row.sessionId);
            EXPECT_EQ(light.at(row.hand.id).hand, row.hand);
        }
    }
}

} // namespace
} // namespace oxa
