/*
 * Tests how the controller settles races between a running build, a newer request, a time-out and
 * its own destruction. Each build blocks a pool thread on a future until the test answers or fails
 * it, and the time-out fires only when the test calls it, so every order of events is chosen and
 * not timed. Results come back through the event loop, which the tests pump before they check
 * anything. Teardown releases the builds still blocked before it waits for the pool.
 */
#include "app/commandcenter/LeakDeepDiveController.h"
#include "application/leakdeepdive/LeakDeepDiveCopy.h"
#include "application/session/SessionTestSupport.h"
#include "infrastructure/repositories/LeakTestFixtures.h"
#include "support/UserFacingError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <set>

namespace oxa {
namespace {

// Builds that wait until the test answers them, in the order they were asked for.
class ScriptedDeepDiveBuilds {
public:
    // The returned function captures `this`, so this object has to outlive every build that uses
    // it.
    LeakDeepDiveController::SnapshotBuilding builder() {
        return [this](const Leak& leak) {
            std::future<LeakDeepDiveSnapshot> answer;
            {
                // The lock covers only the bookkeeping. Held during the wait below, it would keep
                // answer() from ever taking the mutex, and the build would never end.
                std::lock_guard lock(mutex_);
                // Leak and promise are added under one lock, so an index means the same build in
                // both containers.
                asked_.push_back(leak);
                promises_.emplace_back();
                answer = promises_.back().get_future();
            }
            // Blocks the pool thread until the promise is settled; an exception set by fail() is
            // rethrown here, as if the build itself had thrown.
            return answer.get();
        };
    }
    size_t asked() const {
        std::lock_guard lock(mutex_);
        return asked_.size();
    }
    // The build must have been asked for already, so tests wait on asked() first. A promise takes
    // one result: settling the same index twice throws.
    void answer(size_t index) {
        std::lock_guard lock(mutex_);
        settled_.insert(index);
        promises_.at(index).set_value(snapshotOf(asked_.at(index)));
    }
    void fail(size_t index, const std::string& sentence) {
        std::lock_guard lock(mutex_);
        settled_.insert(index);
        promises_.at(index).set_exception(std::make_exception_ptr(UserFacingError(sentence)));
    }
    // The build asked for the leak with this id (builds start on the pool in no set order).
    size_t indexOf(const std::string& leakId) const {
        std::lock_guard lock(mutex_);
        for (size_t index = 0; index < asked_.size(); ++index)
            if (asked_[index].leakId == leakId) return index;
        throw std::logic_error("no build asked for " + leakId);
    }
    // Answers every build still waiting, so that none is left on the pool.
    void answerRest() {
        std::lock_guard lock(mutex_);
        // insert() reports true only for an index not settled before. With two builds asked for
        // and build 0 answered, only build 1 gets a value here.
        for (size_t index = 0; index < promises_.size(); ++index)
            if (settled_.insert(index).second) promises_[index].set_value(snapshotOf(asked_[index]));
    }
    static LeakDeepDiveSnapshot snapshotOf(const Leak& leak) {
        return LeakDeepDiveSnapshot{leak, {}, {}, {}, std::nullopt, {}, 0, {}, std::nullopt, std::nullopt, false,
                                    std::nullopt, false};
    }

private:
    mutable std::mutex mutex_;
    std::vector<Leak> asked_;
    std::deque<std::promise<LeakDeepDiveSnapshot>> promises_;
    // Indexes already answered or failed, which answerRest() must leave alone.
    std::set<size_t> settled_;
};

// The 30-second wait, fired by the test.
class ManualDeepDiveTimeout final : public LeakDeepDiveController::Timeout {
public:
    // Shared between the fixture and the time-out object, so a test can still read it after the
    // controller that owns the time-out is gone.
    struct State {
        std::function<void()> fire;
        double seconds = 0;
        int starts = 0;
    };
    explicit ManualDeepDiveTimeout(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void start(double seconds, std::function<void()> fire) override {
        // Only records the request; no clock runs, and nothing happens until a test calls `fire`.
        state_->seconds = seconds;
        state_->fire = std::move(fire);
        ++state_->starts;
    }
    // An empty `fire` thus means that no wait is pending; `seconds` and `starts` keep their
    // values.
    void cancel() override { state_->fire = nullptr; }

private:
    std::shared_ptr<State> state_;
};

// Runs the event loop until the condition holds (or ten seconds pass, which fails the test).
bool settleUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        // Returns false instead of asserting, so that ASSERT_TRUE at the call ends the test body
        // itself.
        if (clock.elapsed() > 10'000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

class LeakDeepDiveControllerTest : public ::testing::Test {
protected:
    LeakDeepDiveControllerTest() { testing::ensureApplication(); }
    ~LeakDeepDiveControllerTest() override {
        // No build is left waiting on the pool.
        builds.answerRest();
        // Would never return while a build was still blocked on its future, which is why the rest
        // are answered first.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<LeakDeepDiveController> make(const Leak& leak) {
        return std::make_unique<LeakDeepDiveController>(leak, std::make_unique<ManualDeepDiveTimeout>(timeout));
    }
    void answer(size_t index) { builds.answer(index); }
    void fail(size_t index, const std::string& sentence) { builds.fail(index, sentence); }

    ScriptedDeepDiveBuilds builds;
    std::shared_ptr<ManualDeepDiveTimeout::State> timeout = std::make_shared<ManualDeepDiveTimeout::State>();
    Leak first = testing::makeLeak(std::nullopt, "Hero", GameFormat::cash, "preflop.first");
    Leak second = testing::makeLeak(std::nullopt, "Hero", GameFormat::cash, "preflop.second");
};

TEST_F(LeakDeepDiveControllerTest, OnlyTheSecondOfTwoLeaksIsShown) {
    auto controller = make(first);
    auto loadFirst = controller->load(builds.builder(), false);
    EXPECT_TRUE(controller->isLoading());
    EXPECT_EQ(timeout->seconds, 30);
    controller->setLeak(second);
    auto loadSecond = controller->load(builds.builder(), false);
    // Both builds are blocked at the same time here, so the pool has to run at least two threads.
    ASSERT_TRUE(settleUntil([&] { return builds.asked() == 2; }));
    // Looked up by id because the second leak's build may have been the first to start, as index
    // 0.
    answer(builds.indexOf("preflop.second"));
    ASSERT_TRUE(settleUntil([&] { return !controller->isLoading(); }));
    ASSERT_TRUE(controller->snapshot());
    EXPECT_EQ(controller->snapshot()->leak.leakId, "preflop.second");
    answer(builds.indexOf("preflop.first"));
    // Lets the late answer travel through the worker and the event loop; without this the next
    // check would pass before the answer had a chance to arrive.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->snapshot()->leak.leakId, "preflop.second") << "the older answer is dropped";
    EXPECT_EQ(controller->request().generation, 2);
}

TEST_F(LeakDeepDiveControllerTest, AnUnforcedReloadAfterAFailureIsSkipped) {
    auto controller = make(first);
    auto load = controller->load(builds.builder(), false);
    ASSERT_TRUE(settleUntil([&] { return builds.asked() == 1; }));
    fail(0, "The hands could not be read.");
    ASSERT_TRUE(settleUntil([&] { return !controller->isLoading(); }));
    EXPECT_EQ(controller->errorMessage(), "Unable to load this leak: The hands could not be read.");
    EXPECT_FALSE(controller->snapshot());

    // Unforced, so it leaves both the idle state and the error of the failed load as they were.
    auto skipped = controller->load(builds.builder(), false);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(controller->errorMessage(), "Unable to load this leak: The hands could not be read.");
    auto retried = controller->load(builds.builder(), true);
    EXPECT_TRUE(controller->isLoading());
    EXPECT_FALSE(controller->errorMessage()) << "a load clears the old error first";
    ASSERT_TRUE(settleUntil([&] { return builds.asked() == 2; }));
    // Build 0 was the failed one; the forced retry is build 1, as the skipped load asked for none.
    answer(1);
    ASSERT_TRUE(settleUntil([&] { return controller->snapshot() != nullptr; }));
}

TEST_F(LeakDeepDiveControllerTest, ABuildPastThirtySecondsShowsTheTimeOutAndItsLateResultIsDropped) {
    auto controller = make(first);
    auto load = controller->load(builds.builder(), false);
    ASSERT_TRUE(settleUntil([&] { return builds.asked() == 1; }));
    ASSERT_TRUE(timeout->fire);
    timeout->fire(); // the thirtieth second
    // No events are processed after the call above, so the time-out has to take effect within it.
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(controller->errorMessage(), std::string(LeakDeepDiveCopy::loadTimeoutMessage));
    answer(0); // the thirty-first
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->snapshot());
    EXPECT_EQ(controller->errorMessage(), std::string(LeakDeepDiveCopy::loadTimeoutMessage));
}

TEST_F(LeakDeepDiveControllerTest, ShowUnavailableDuringALoadWinsAndTheNextLoadGoesAhead) {
    auto controller = make(first);
    auto load = controller->load(builds.builder(), false);
    ASSERT_TRUE(settleUntil([&] { return builds.asked() == 1; }));
    controller->showUnavailable(std::string(LeakDeepDiveCopy::leakUnavailableMessage));
    EXPECT_EQ(controller->errorMessage(), "This leak is no longer available in the latest analysis.");
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(timeout->fire) << "the wait is cancelled";
    answer(0);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->snapshot());

    // Also unforced, yet it runs: being shown as unavailable does not hold back the next load as a
    // failed load does.
    auto again = controller->load(builds.builder(), false);
    EXPECT_TRUE(controller->isLoading());
    ASSERT_TRUE(settleUntil([&] { return builds.asked() == 2; }));
    answer(1);
    ASSERT_TRUE(settleUntil([&] { return controller->snapshot() != nullptr; }));
}

TEST_F(LeakDeepDiveControllerTest, AControllerDestroyedDuringABuildIsNeverTouched) {
    auto controller = make(first);
    bool finished = false;
    auto loading = controller->load(builds.builder(), false);
    // Awaits the load and notes its end. The task is taken by value so that it lives in the
    // coroutine's own frame, while the lambda and `finished` are locals that must last until the
    // coroutine ends.
    auto body = [&](QCoro::Task<void> task) -> QCoro::Task<void> {
        co_await std::move(task);
        finished = true;
    };
    auto running = body(std::move(loading));
    ASSERT_TRUE(settleUntil([&] { return builds.asked() == 1; }));
    // Copied before the controller goes, since cancelling its time-out would empty the shared one.
    const auto fire = timeout->fire;
    // The build is still blocked on the pool at this point, so its answer comes back after the
    // controller is destroyed.
    controller.reset();
    answer(0);
    // The awaiting coroutine must still complete, and not hang, though the controller is gone.
    ASSERT_TRUE(settleUntil([&] { return finished; }));
    // Calling an empty std::function throws, hence the check.
    if (fire) fire(); // a late wake-up finds no controller
}

} // namespace
} // namespace oxa
