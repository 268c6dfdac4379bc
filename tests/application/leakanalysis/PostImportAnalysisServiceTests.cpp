/*
 * Drives PostImportAnalysisService against recording fakes and checks what it returns, what it
 * stores and whom it calls. A typical test adds hands to the harness, optionally stores a leak
 * left by an earlier analysis, calls one of the blocking "...Now" methods and then reads the leak
 * rows, profile calls and observation contexts. Two inputs steer most outcomes: the imported hand
 * count and the analysis version of the stored leaks. The coroutine entry points are run through
 * runTask, and the last two tests use real threads to show that analyses of one scope take turns
 * while different scopes overlap.
 */
#include "application/leakanalysis/LeakDetectionFixture.h"
#include "application/leakanalysis/PostImportAnalysisService.h"
#include "application/leakanalysis/PostImportFakes.h"
#include "application/leakanalysis/TaskRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace oxa {
namespace {

using testing::DetectionHarness;
using testing::InjectedFailure;
using testing::makeSpec;
using testing::measured;
using testing::storedLeak;


// Members are initialised in declaration order, and the constructor hands `profile`,
// `observations` and parts of `harness` to `service`. `service` must therefore stay last, and
// `identity` must stay above `identityCash`, which is built from it.
class PostImportAnalysisTest : public ::testing::Test {
protected:
    PostImportAnalysisTest() : PostImportAnalysisTest(nullptr) {}
    explicit PostImportAnalysisTest(std::shared_ptr<AnalysisScopeLocks> locks)
        : harness({makeSpec("cash.a", 10, 30, 10), makeSpec("mtt.a", 10, 30, 10, GameFormat::tournament)},
                  std::move(locks)),
          service(AnalysisScopeResolver{harness.hands}, harness.service, profile, observations) {
        // With the 10, 30, 10 specs above, a measurement of (50, 40) is detected as a leak. The
        // drill count test uses (20, 40) when nothing should be detected.
        harness.evaluator->script("cash.a", measured(50, 40));
        harness.evaluator->script("mtt.a", measured(50, 40));
    }

    // A leak of the scope as an earlier analysis stored it.
    Leak store(const AnalysisScope& scope, const std::string& leakId, std::optional<int64_t> version = 4) {
        Leak leak = storedLeak(scope, leakId, LeakLifecycle::new_);
        // Version 4 is what a detection run writes to its rows, so the default makes the leak look
        // current. A test passes 3 to make the scope outdated.
        leak.analysisVersion = version;
        harness.leaks->store(leak);
        return leak;
    }

    PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", std::nullopt};
    AnalysisScope identityCash = AnalysisScope::forIdentity(identity, GameFormat::cash);
    AnalysisScope aliceCash{"Alice", GameFormat::cash};
    AnalysisScope aliceTournament{"Alice", GameFormat::tournament};
    // Both fakes are shared with the service, so a test can read what was recorded, or set
    // `failing`, after the service has been built.
    std::shared_ptr<testing::RecordingProfileService> profile = std::make_shared<testing::RecordingProfileService>();
    std::shared_ptr<testing::RecordingObservationSource> observations =
        std::make_shared<testing::RecordingObservationSource>();
    DetectionHarness harness;
    PostImportAnalysisService service;
};

// With no imported hands and a leak of the current version, detection is skipped: the evaluator is
// never asked and the row stays as it was. The profile report is still loaded and an observation
// is still recorded. The result names "Hero", the name on the stored hand, not the "Main" the
// identity was made with.
TEST_F(PostImportAnalysisTest, NothingImportedIntoCurrentResults) {
    harness.hands->add(testing::storedHand("Hero", GameFormat::cash, identity.id));
    const Leak current = store(identityCash, "cash.a");

    const auto result = service.analyzeAfterImportNow(0, identity, {});

    EXPECT_EQ(result, (PostImportAnalysisResult{false, std::string("Hero"), {GameFormat::cash},
                                                "No new hands imported; leak results are up to date for Hero (Cash)."}));
    EXPECT_EQ(harness.evaluator->evaluations("cash.a"), 0);
    EXPECT_EQ(harness.leaks->row("cash.a"), current);
    ASSERT_EQ(profile->calls().size(), 1u);
    // The existing report is loaded here. A run that detects calls rebuildProfileSnapshot instead,
    // as the next test shows.
    EXPECT_EQ(profile->calls()[0].operation, "loadProfileReport");
    const auto recorded = observations->contexts();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_TRUE(recorded[0].events.empty());
    EXPECT_FALSE(recorded[0].includeSessionSummary);
    EXPECT_EQ(recorded[0].scope, identityCash);
}

// An import count of 0 is not enough to skip detection: without a stored leak nothing shows that
// the scope is up to date. Unlike the test above, didRun is true, the profile is rebuilt from the
// one stored hand, and the observation carries one event. The session summary stays off because
// nothing was imported.
TEST_F(PostImportAnalysisTest, NothingImportedIntoAScopeWithoutLeaksStillDetects) {
    harness.hands->add(testing::storedHand("Hero", GameFormat::cash, identity.id));
    const auto result = service.analyzeAfterImportNow(0, identity, {});
    EXPECT_TRUE(result.didRun);
    EXPECT_EQ(result.message, "Leak results updated for Hero (Cash).");
    ASSERT_EQ(observations->contexts().size(), 1u);
    EXPECT_EQ(observations->contexts()[0].events.size(), 1u);
    EXPECT_FALSE(observations->contexts()[0].includeSessionSummary);
    ASSERT_EQ(profile->calls().size(), 1u);
    EXPECT_EQ(profile->calls()[0].operation, "rebuildProfileSnapshot");
    EXPECT_EQ(profile->calls()[0].handCount, 1u);
}

// The same outdated leak takes two paths. With 0 imported hands it is re-analysed: the version
// rises from 3 to 4, the status stays new and no observation is recorded. With 12 imported hands
// it counts as an ordinary detection: the leak found again turns from new to recurring, and one
// observation with a session summary follows.
TEST_F(PostImportAnalysisTest, OutdatedScopeIsReanalysedOnlyWhenNothingWasImported) {
    struct Case {
        int imported;
        LeakLifecycle status;      // a stored "new" leak detected again
        size_t observations;
        bool includeSessionSummary;
    };
    for (const auto& c : std::vector<Case>{{0, LeakLifecycle::new_, 0, false}, {12, LeakLifecycle::recurring, 1, true}}) {
        SCOPED_TRACE(c.imported);
        // Each case needs its own harness and observation source, because the row rewritten and
        // the contexts recorded by the first case would otherwise carry over into the second.
        DetectionHarness fresh({makeSpec("cash.a", 10, 30, 10)});
        fresh.evaluator->script("cash.a", measured(50, 40));
        auto freshObservations = std::make_shared<testing::RecordingObservationSource>();
        PostImportAnalysisService subject(AnalysisScopeResolver{fresh.hands}, fresh.service, profile, freshObservations);
        fresh.hands->add(testing::storedHand("Alice", GameFormat::cash));
        Leak outdated = storedLeak(aliceCash, "cash.a", LeakLifecycle::new_);
        outdated.analysisVersion = 3;
        fresh.leaks->store(outdated);

        // The padded name must be trimmed before the hands are looked up, since they are stored
        // under "Alice". The result reports the trimmed form too.
        const auto result = subject.analyzeHeroAfterImportNow(c.imported, std::string(" Alice "), {});

        EXPECT_TRUE(result.didRun);
        EXPECT_EQ(result.heroUsername, "Alice");
        EXPECT_EQ(fresh.leaks->row("cash.a")->status, c.status);
        EXPECT_EQ(fresh.leaks->row("cash.a")->analysisVersion, 4);
        ASSERT_EQ(freshObservations->contexts().size(), c.observations);
        // The re-analysis case expects no context, so element 0 may only be read in the other
        // case. The ASSERT above has already made sure that the expected number is there.
        if (c.observations) {
            EXPECT_EQ(freshObservations->contexts()[0].includeSessionSummary, c.includeSessionSummary);
        }
    }
}

// Records what an analysis asks of the drill availability, a little after being asked.
class RecordingDrillAvailability final : public DrillAvailabilityProviding {
public:
    // The two single-leak queries answer with a default and record nothing, so only the batch
    // query below counts in the expectations.
    DrillAvailability availability(const Leak&) override { return {}; }
    DrillAvailability practiceAvailability(const Leak&) override { return {}; }
    std::map<std::string, DrillAvailability> availabilities(const std::vector<Leak>& leaks, bool practice) override {
        // The delay comes before the note is taken. An analysis that returned without waiting for
        // the drill counts would let the test read an empty list and fail. The mutex is taken only
        // after the sleep, so a reader is not held up by it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::lock_guard lock(mutex_);
        for (const Leak& leak : leaks) asked_.emplace_back(leak.leakId, practice);
        return {};
    }
    std::vector<std::pair<std::string, bool>> asked() {
        const std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, bool>> asked_;
};

// The drill counts of the leaks an analysis after an import writes (stored leaks rewritten beside
// the write, new leaks after detection) are asked for as the dashboard asks (awaiting a retest:
// for practice), and are done when the analysis returns. A re-analysis leaves them as they were.
TEST_F(PostImportAnalysisTest, DrillCountsOfTheWrittenActiveLeaksAreWorkedOutBeforeItReturns) {
    struct Case {
        const char* what;
        std::optional<LeakFixState> stored; // the stored leak's fix state; none: nothing stored
        int imported;
        LeakMetricResult measurement;
        std::vector<std::pair<std::string, bool>> asked;
    };
    // Each expected pair is a leak id and whether the question was for practice. An awareness leak
    // gives {"cash.a", false}, and one awaiting its retest gives {"cash.a", true}. With 0 imported
    // hands the outdated leak is re-analysed and nothing is asked. The last case has neither a
    // stored leak nor a detected one, so there is nothing to ask about.
    const std::vector<Case> cases{
        {"a stored leak detected again", LeakFixState::awareness, 12, measured(50, 40), {{"cash.a", false}}},
        {"a stored leak awaiting its retest", LeakFixState::awaitingRetest, 12, measured(50, 40), {{"cash.a", true}}},
        {"a new leak", std::nullopt, 12, measured(50, 40), {{"cash.a", false}}},
        {"a re-analysis", LeakFixState::awareness, 0, measured(50, 40), {}},
        {"nothing detected or stored", std::nullopt, 12, measured(20, 40), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DetectionHarness fresh({makeSpec("cash.a", 10, 30, 10)});
        fresh.evaluator->script("cash.a", c.measurement);
        auto drills = std::make_shared<RecordingDrillAvailability>();
        PostImportAnalysisService subject(AnalysisScopeResolver{fresh.hands}, fresh.service, profile, observations,
                                          drills);
        fresh.hands->add(testing::storedHand("Alice", GameFormat::cash));
        if (c.stored) {
            Leak leak = storedLeak(aliceCash, "cash.a", LeakLifecycle::new_, 40, 40);
            leak.fixState = *c.stored;
            leak.analysisVersion = 3; // outdated, so that the re-analysis runs
            fresh.leaks->store(leak);
        }
        subject.analyzeHeroAfterImportNow(c.imported, std::string("Alice"), {});
        // The whole list is compared, so asking twice for the same leak fails as surely as a
        // missing question or a wrong practice flag.
        EXPECT_EQ(drills->asked(), c.asked);
    }
}

TEST_F(PostImportAnalysisTest, MessagesWithoutAnalysis) {
    // This is the only hand in the store. The identity has hands, but none in the cash format that
    // the first case asks for, and there are none for Bob.
    harness.hands->add(testing::storedHand("Hero", GameFormat::tournament, identity.id));
    struct Case {
        const char* name;
        PostImportAnalysisResult result;
        PostImportAnalysisResult expected;
    };
    // The service calls run while this list is being built, so every result exists before the
    // first comparison. A missing name and one made only of whitespace are treated alike, and with
    // a blank name the import count selects the wording: 0 gives the plain message, 5 the one that
    // mentions imported hands.
    const std::vector<Case> cases{
        {"identity without hands of the imported format", service.analyzeAfterImportNow(3, identity, {GameFormat::cash}),
         {false, std::string("Hero"), {}, "No hands are available for the selected poker account yet."}},
        {"blank name, nothing imported", service.analyzeHeroAfterImportNow(0, std::string(" \n"), {}),
         {false, std::nullopt, {}, "No poker screen name is set. Add it to check for leaks."}},
        {"blank name, hands imported", service.analyzeHeroAfterImportNow(5, std::nullopt, {}),
         {false, std::nullopt, {}, "Imported hands, but no poker screen name is set. Add it to check for leaks."}},
        {"name without hands", service.analyzeHeroAfterImportNow(5, std::string(" Bob "), {}),
         {false, std::string("Bob"), {}, "No hands are available for Bob yet."}},
        {"recalculate without a name", service.recalculateLeaksNow(std::string("  ")),
         {false, std::nullopt, {}, "No poker screen name is set. Configure it before recalculating leaks."}},
        {"recalculate without hands", service.recalculateLeaksNow(std::string("Bob")),
         {false, std::string("Bob"), {}, "No hands are available for Bob yet."}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
    // Covers all the calls above together: none of them may reach the leak store.
    EXPECT_TRUE(harness.leaks->calls().empty());
}

// The label keeps the order it is given and does not sort. The cash-first order in the messages
// must therefore come from the list of formats the service passes in.
TEST_F(PostImportAnalysisTest, GameFormatsLabel) {
    EXPECT_EQ(PostImportAnalysisService::gameFormatsLabel({}), "");
    EXPECT_EQ(PostImportAnalysisService::gameFormatsLabel({GameFormat::cash}), "Cash");
    EXPECT_EQ(PostImportAnalysisService::gameFormatsLabel({GameFormat::cash, GameFormat::tournament}),
              "Cash, Tournaments");
    EXPECT_EQ(PostImportAnalysisService::gameFormatsLabel({GameFormat::tournament, GameFormat::cash}),
              "Tournaments, Cash");
}

// The tournament hand is added first, so the expected order cannot simply be the order of storage.
// The empty format list does not limit the analysis: both formats with hands are analysed, each
// with its own observation, and the session summary is requested for the second scope as well.
TEST_F(PostImportAnalysisTest, BothFormatsAreAnalysedCashFirst) {
    harness.hands->add(testing::storedHand("Alice", GameFormat::tournament));
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash));
    const auto result = service.analyzeHeroAfterImportNow(2, std::string("Alice"), {});
    EXPECT_EQ(result.message, "Leak results updated for Alice (Cash, Tournaments).");
    EXPECT_EQ(result.gameFormats, (std::vector<GameFormat>{GameFormat::cash, GameFormat::tournament}));
    const auto recorded = observations->contexts();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].scope, aliceCash);
    EXPECT_EQ(recorded[1].scope, aliceTournament);
    EXPECT_TRUE(recorded[1].includeSessionSummary);
}

// After an import, the profile and the observations are secondary: when both throw, the caller
// still gets the normal message and the detected leak stays stored.
// RebuildScopeRethrowsAProfileErrorAfterStoringLeaks shows the stricter rule for a rebuild.
TEST_F(PostImportAnalysisTest, ProfileAndObservationErrorsAreSwallowed) {
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash));
    profile->failing = true;
    observations->failing = true;
    const auto result = service.analyzeHeroAfterImportNow(4, std::string("Alice"), {});
    EXPECT_EQ(result.message, "Leak results updated for Alice (Cash).");
    EXPECT_EQ(harness.leaks->rows().size(), 1u);
}

// Scopes are analysed one after the other, cash first, and there is no rollback across them. A
// failure while reading the tournament hands reaches the caller, but the cash leak written before
// it remains.
TEST_F(PostImportAnalysisTest, ADetectorErrorOnTheSecondScopeKeepsTheFirstScopesLeaks) {
    harness.hands->add(testing::storedHand("Alice", GameFormat::tournament));
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash));
    harness.hands->onFetchHands = [](const AnalysisScope& scope) {
        if (scope.gameFormat == GameFormat::tournament) throw InjectedFailure("tournament hands unreadable");
    };
    EXPECT_THROW(service.analyzeHeroAfterImportNow(2, std::string("Alice"), {}), InjectedFailure);
    const auto rows = harness.leaks->rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].gameFormat, GameFormat::cash);
}

// A rebuild returns the same result whether or not the stored leak is outdated; only the
// observation differs. Version 4 gives one observation, version 3 gives none.
TEST_F(PostImportAnalysisTest, RebuildScope) {
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash));
    struct Case {
        std::optional<int64_t> storedVersion;
        size_t observations;
    };
    for (const auto& c : std::vector<Case>{{4, 1}, {3, 0}}) {
        DetectionHarness fresh({makeSpec("cash.a", 10, 30, 10)});
        fresh.evaluator->script("cash.a", measured(50, 40));
        fresh.hands->add(testing::storedHand("Alice", GameFormat::cash));
        Leak leak = storedLeak(aliceCash, "cash.a", LeakLifecycle::new_);
        leak.analysisVersion = c.storedVersion;
        fresh.leaks->store(leak);
        auto freshObservations = std::make_shared<testing::RecordingObservationSource>();
        PostImportAnalysisService subject(AnalysisScopeResolver{fresh.hands}, fresh.service, profile, freshObservations);

        EXPECT_EQ(subject.rebuildScopeNow(aliceCash),
                  (PostImportAnalysisResult{true, std::string("Alice"), {GameFormat::cash},
                                            "Analysis rebuilt for the selected poker account."}));
        ASSERT_EQ(freshObservations->contexts().size(), c.observations);
        if (c.observations) {
            EXPECT_TRUE(freshObservations->contexts()[0].includeSessionSummary);
            EXPECT_EQ(freshObservations->contexts()[0].events.size(), 1u); // new -> recurring
        }
    }
}

// A rebuild reports a profile failure to its caller instead of swallowing it. The leak is
// nevertheless stored by the time the error comes out, so a caller must not read the exception as
// "nothing changed".
TEST_F(PostImportAnalysisTest, RebuildScopeRethrowsAProfileErrorAfterStoringLeaks) {
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash));
    profile->failing = true;
    EXPECT_THROW(service.rebuildScopeNow(aliceCash), InjectedFailure);
    EXPECT_EQ(harness.leaks->rows().size(), 1u);
}

// The two scopes are treated separately. Cash holds an outdated leak and is refreshed without an
// observation; tournament has no stored leak and gets one, with a session summary. The profile is
// called for both, hence two calls against one recorded context.
TEST_F(PostImportAnalysisTest, RecalculateLeaks) {
    harness.hands->add(testing::storedHand("Alice", GameFormat::tournament));
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash));
    store(aliceCash, "cash.a", 3); // outdated: no observation for the cash scope
    const auto result = service.recalculateLeaksNow(std::string(" Alice"));
    EXPECT_EQ(result, (PostImportAnalysisResult{true, std::string("Alice"), {GameFormat::cash, GameFormat::tournament},
                                                "Analysis rebuilt for Alice (Cash, Tournaments)."}));
    const auto recorded = observations->contexts();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].scope, aliceTournament);
    EXPECT_TRUE(recorded[0].includeSessionSummary);
    EXPECT_EQ(profile->calls().size(), 2u);
}

// The coroutine entry points must do their work on another thread, which the thread id noted by
// the profile fake proves. An error thrown there must arrive with its own type: EXPECT_THROW would
// not accept an unrelated wrapper exception.
TEST_F(PostImportAnalysisTest, EntryPointsRunOffTheCallingThreadAndKeepErrorTypes) {
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash));
    const auto result = testing::runTask(service.analyzeHeroAfterImport(3, std::string("Alice"), {}));
    EXPECT_TRUE(result.didRun);
    ASSERT_FALSE(profile->calls().empty());
    EXPECT_NE(profile->calls()[0].thread, std::this_thread::get_id());

    // Set only after the successful run above, which needs to read the hands itself.
    harness.hands->failOn("fetchHands");
    EXPECT_THROW(testing::runTask(service.recalculateLeaks(std::string("Alice"))), InjectedFailure);
    EXPECT_THROW(testing::runTask(service.rebuildScope(aliceCash)), InjectedFailure);
}

// Two analyses of one scope: the second waits until the first has merged, then merges against
// what the first stored.
class ScopeSerialisationTest : public ::testing::Test {
protected:
    // Guards the three values below, which the test thread and both analysis threads share. Every
    // change is followed by a notify on `changed`, and the waits use predicates, so a wake-up that
    // comes early or without cause does no harm.
    std::mutex mutex;
    std::condition_variable changed;
    bool secondWaiting = false;
    // Counts how many analyses have got as far as reading hands.
    int fetches = 0;
    bool released = false;
};

TEST_F(ScopeSerialisationTest, TheSecondAnalysisOfAScopeWaitsForTheFirst) {
    // This callback is the test's signal that an analysis has to wait for its scope. It lets the
    // test wait for that moment instead of guessing it with a sleep.
    auto locks = std::make_shared<AnalysisScopeLocks>([this](const AnalysisScope&) {
        std::lock_guard lock(mutex);
        secondWaiting = true;
        changed.notify_all();
    });
    DetectionHarness harness({makeSpec("cash.a", 10, 30, 10)}, locks);
    harness.evaluator->script("cash.a", measured(50, 40));
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash));
    // The first analysis to read hands is held here, inside its scope, until the test sets
    // `released`. Waiting gives up the mutex, so the lock callback and the test thread can go on
    // meanwhile. Later fetches pass straight through.
    harness.hands->onFetchHands = [this](const AnalysisScope&) {
        std::unique_lock lock(mutex);
        const bool first = ++fetches == 1;
        changed.notify_all();
        if (first) changed.wait(lock, [this] { return released; });
    };
    PostImportAnalysisService service(AnalysisScopeResolver{harness.hands}, harness.service,
                                      std::make_shared<testing::RecordingProfileService>(),
                                      std::make_shared<testing::RecordingObservationSource>());

    std::thread first([&] { service.analyzeHeroAfterImportNow(3, std::string("Alice"), {}); });
    {
        // The second thread may start only once the first is known to be inside the scope.
        // Otherwise either could get there first, and `fetches` would not tell which one is held.
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return fetches == 1; });
    }
    std::thread second([&] { service.analyzeHeroAfterImportNow(3, std::string("Alice"), {}); });
    {
        // Either the second analysis waits for the scope, or (without serialisation) it reaches
        // the hands while the first is still inside.
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return secondWaiting || fetches > 1; });
        // These checks must not be ASSERTs: returning here would leave the first analysis parked
        // and destroy two joinable threads, which ends the whole program. With EXPECT the release
        // and the joins still happen.
        EXPECT_TRUE(secondWaiting);
        EXPECT_EQ(fetches, 1);
        released = true;
        changed.notify_all();
    }
    first.join();
    second.join();

    const auto rows = harness.leaks->rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, LeakLifecycle::recurring); // the second run saw the first one's leak
    const auto calls = harness.leaks->calls();
    // Two analyses, but one saveLeak: the first adds the leak, and the second finds it stored and
    // updates it. Had both merged against an empty store, each would have saved its own.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "saveLeak"), 1);
}

// Proves overlap by making it necessary: neither analysis can leave the fetch until both are
// inside. If different scopes shared one lock, the second would never arrive and the test would
// hang rather than fail.
TEST_F(ScopeSerialisationTest, AnalysesOfDifferentScopesDoNotWait) {
    auto locks = std::make_shared<AnalysisScopeLocks>();
    DetectionHarness harness({makeSpec("cash.a", 10, 30, 10)}, locks);
    harness.hands->add(testing::storedHand("Alice", GameFormat::cash));
    harness.hands->add(testing::storedHand("Bob", GameFormat::cash));
    harness.hands->onFetchHands = [this](const AnalysisScope&) {
        std::unique_lock lock(mutex);
        ++fetches;
        changed.notify_all();
        // The second thread to arrive finds the count at 2 and does not block. Its notify wakes
        // the first, which gave up the mutex while waiting.
        changed.wait(lock, [this] { return fetches == 2; }); // each waits for the other to be inside
    };
    std::thread alice([&] { harness.service.detectLeaks(AnalysisScope("Alice", GameFormat::cash), false); });
    std::thread bob([&] { harness.service.detectLeaks(AnalysisScope("Bob", GameFormat::cash), false); });
    alice.join();
    bob.join();
    EXPECT_EQ(fetches, 2);
}

} // namespace
} // namespace oxa
