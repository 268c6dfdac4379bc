/*
 * Checks how a PlayerProfileViewModel behaves when its loads overlap, are reset, fail or outlast
 * it. A test first registers a hero with the scripted service, then starts a load whose read
 * blocks on that hero's future, and later releases it with a report or an error. The outcome only
 * reaches the model while the event loop runs, so the tests spin it before looking at the result.
 * Registration has to come before the load, because the loader looks the hero up with a map access
 * that throws on an unknown name.
 */
#include "app/profile/PlayerProfileViewModel.h"

#include "application/profile/PlayerProfileServiceError.h"

#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <mutex>

namespace oxa {
namespace {

// A profile service whose reads wait until the test answers them, one answer per hero name,
// so loads finish in the order a test chooses.
class ScriptedProfileService {
public:
    // One of the two members is filled: answer() sets the report, fail() sets the error. The
    // loader tests the error first and dereferences the report only when there is none.
    struct Answer {
        std::optional<PlayerProfileReport> report;
        std::optional<PlayerProfileServiceError> error;
    };

    // Calling this again for the same hero swaps in a fresh promise and future, which a second
    // load needs because a promise accepts only one value.
    void expect(const std::string& hero) {
        std::lock_guard lock(mutex_);
        promises_[hero] = std::promise<Answer>();
        answers_[hero] = promises_[hero].get_future().share();
    }
    void answer(const std::string& hero, int64_t handsAnalyzed) {
        PlayerProfileReport report;
        report.current.heroUsername = hero;
        report.current.handsAnalyzed = handsAnalyzed;
        std::lock_guard lock(mutex_);
        promises_.at(hero).set_value({report, std::nullopt});
    }
    void fail(const std::string& hero) {
        std::lock_guard lock(mutex_);
        promises_.at(hero).set_value({std::nullopt, PlayerProfileServiceError::unavailable(hero)});
    }
    PlayerProfileViewModel::ReportLoading loader() {
        return [this](const AnalysisScope& scope) -> PlayerProfileReport {
            std::shared_future<Answer> pending;
            {
                // The lock covers the lookup alone. Held across the wait below, it would keep
                // answer() and fail() from ever setting the value the read is waiting for.
                std::lock_guard lock(mutex_);
                pending = answers_.at(scope.heroUsername);
            }
            const Answer answer = pending.get();
            if (answer.error) throw *answer.error;
            return *answer.report;
        };
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::promise<Answer>> promises_;
    std::map<std::string, std::shared_future<Answer>> answers_;
};

AnalysisScope scopeOf(const std::string& hero) { return AnalysisScope(hero, GameFormat::cash); }

// Runs the event loop long enough for an overtaken answer to arrive and be dropped.
void settle() {
    // About 200 ms in total. A dropped answer leaves no signal to wait for, so the time is fixed.
    for (int i = 0; i < 20; ++i) QTest::qWait(10);
}

class PlayerProfileViewModelTest : public ::testing::Test {
protected:
    // Waits for running reads while the service they use still exists, then delivers what they
    // posted. The wait has no limit, so a test that leaves a load unanswered hangs here.
    ~PlayerProfileViewModelTest() override {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    // Declared before the model, whose initializer calls loader() on it, and destroyed after it.
    ScriptedProfileService service;
    PlayerProfileViewModel model{service.loader()};
};

TEST_F(PlayerProfileViewModelTest, FreshModelIsEmpty) {
    EXPECT_FALSE(model.loadedScope());
    EXPECT_FALSE(model.report());
    EXPECT_FALSE(model.isLoading());
    EXPECT_FALSE(model.errorMessage());
    EXPECT_EQ(model.loadGeneration(), 0);
}

// A answers with 1 hand and B with 2, so a final count of 2 proves that B's report is the one
// kept, whichever read ended last.
TEST_F(PlayerProfileViewModelTest, TheLaterLoadWinsInBothFinishingOrders) {
    for (const bool firstFinishesFirst : {true, false}) {
        service.expect("A");
        service.expect("B");
        model.load(scopeOf("A"));
        model.load(scopeOf("B"));
        EXPECT_EQ(model.loadedScope(), scopeOf("B"));
        EXPECT_TRUE(model.isLoading());
        if (firstFinishesFirst) {
            service.answer("A", 1);
            settle();
            EXPECT_TRUE(model.isLoading()) << "A's outcome is dropped";
            EXPECT_FALSE(model.report());
            service.answer("B", 2);
        } else {
            service.answer("B", 2);
            QTRY_VERIFY_WITH_TIMEOUT(!model.isLoading(), 5000);
            service.answer("A", 1);
            settle();
        }
        QTRY_VERIFY_WITH_TIMEOUT(model.report().has_value(), 5000);
        EXPECT_EQ(model.report()->current.handsAnalyzed, 2);
        EXPECT_FALSE(model.isLoading());
        EXPECT_EQ(model.loadedScope(), scopeOf("B"));
    }
}

TEST_F(PlayerProfileViewModelTest, ResetDuringALoadKeepsThePageEmpty) {
    for (const bool succeeds : {true, false}) {
        service.expect("A");
        model.load(scopeOf("A"));
        model.reset();
        EXPECT_FALSE(model.isLoading());
        EXPECT_FALSE(model.loadedScope());
        // Neither a late report nor a late error may fill a page that was reset.
        succeeds ? service.answer("A", 1) : service.fail("A");
        settle();
        EXPECT_FALSE(model.report());
        EXPECT_FALSE(model.errorMessage());
        EXPECT_FALSE(model.isLoading());
    }
}

TEST_F(PlayerProfileViewModelTest, AMissingProfileFailsAndTheNextLoadClearsTheError) {
    service.expect("Ann");
    model.load(scopeOf("Ann"));
    service.fail("Ann");
    QTRY_VERIFY_WITH_TIMEOUT(model.errorMessage().has_value(), 5000);
    EXPECT_EQ(*model.errorMessage(), "No player profile is available yet for Ann.");
    EXPECT_FALSE(model.report());
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(model.loadedScope(), scopeOf("Ann"));

    service.expect("Ann");
    int changes = 0;
    // Connected after the failure, so the count covers the second load alone: clearing the error
    // and starting to load arrive as one signal.
    QObject::connect(&model, &PlayerProfileViewModel::changed, [&changes] { ++changes; });
    model.load(scopeOf("Ann"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(model.errorMessage()) << "cleared the moment the load starts";
    EXPECT_TRUE(model.isLoading());
    service.answer("Ann", 7);
    QTRY_VERIFY_WITH_TIMEOUT(model.report().has_value(), 5000);
    EXPECT_FALSE(model.errorMessage());
}

TEST_F(PlayerProfileViewModelTest, ALoadOutlivedByItsModelTouchesNothing) {
    service.expect("A");
    {
        // The model dies while its read is still blocked. The loader refers to the fixture's
        // service, not to the model, so the read itself can still finish.
        PlayerProfileViewModel shortLived{service.loader()};
        shortLived.load(scopeOf("A"));
    }
    service.answer("A", 1);
    settle(); // no crash: the task checks its owner after the read
}

} // namespace
} // namespace oxa
