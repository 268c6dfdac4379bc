/*
 * Drives the dashboard store through overlapping refreshes whose answers the test releases by
 * hand. Each refresh takes the next pending answer, numbered from zero in call order, so a test
 * can finish them in a chosen order and call settle() before looking at the results. The rule
 * under test is that just the newest refresh, with a caller that still agrees, may publish; an
 * overtaken, reset or disowned one ends in a cancellation.
 */
#include "application/appmodel/DashboardStore.h"

#include "application/appmodel/CancellationError.h"
#include "application/appmodel/PendingAnswers.h"
#include "application/service/NetworkTransportError.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;
using RefreshResult = DashboardRefreshResult<DashboardSnapshot>;

AnalysisScope scopeOf(const std::string& hero) { return AnalysisScope(hero, GameFormat::cash); }

// The hero's name goes into both the scope and the username, so a test can tell from either which
// refresh was published.
RefreshResult resultFor(const std::string& hero, int totalHands = 3) {
    DashboardSnapshot snapshot;
    snapshot.scope = scopeOf(hero);
    snapshot.heroUsername = hero;
    snapshot.gameFormat = GameFormat::cash;
    snapshot.totalHands = totalHands;
    return {snapshot, {}};
}

struct StoreFixture {
    DashboardStore store;
    PendingAnswers<RefreshResult> workflow;
    // Read through the callback when the store asks, not copied at the start, so a test can
    // withdraw the caller's agreement while a refresh is running.
    bool current = true;

    StoreFixture() { ensureApplication(); }
    std::shared_ptr<Started<std::shared_ptr<const DashboardSnapshot>>> refresh(const std::string& hero) {
        // Both lambdas hold a pointer to this fixture, so it must stay in place and outlive the
        // refreshes it starts.
        return start(store.refresh([this](std::optional<AnalysisScope>, bool) { return workflow.next(); },
                                   scopeOf(hero), false, [this] { return current; }));
    }
};

// An exception_ptr reveals its type only by being rethrown. No error, or an error of another type,
// gives false, so this also tells a cancellation from a network failure.
bool cancelled(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const CancellationError&) {
        return true;
    } catch (...) {
    }
    return false;
}

TEST(DashboardStore, AnOvertakenRefreshPublishesNothingAndLoadingLastsUntilTheNewestEnds) {
    StoreFixture f;
    const auto first = f.refresh("first");
    const auto second = f.refresh("second");
    EXPECT_TRUE(f.store.isLoading());

    // Index 1 is the second refresh, answered before the first to make the older one arrive late.
    f.workflow.answer(1, resultFor("second"));
    settle();
    ASSERT_TRUE(second->done);
    // Two checks in one: the task delivered a value, and the pointer inside it is not null.
    ASSERT_TRUE(second->value && *second->value);
    EXPECT_EQ((*second->value)->heroUsername, "second");
    EXPECT_EQ(second->value->get(), f.store.snapshot().get()) << "the answer shares the published snapshot";
    EXPECT_FALSE(f.store.isLoading());

    f.workflow.answer(0, resultFor("first"));
    settle();
    // The late answer was a success, yet its caller gets a cancellation and the store keeps the
    // second hero.
    EXPECT_TRUE(cancelled(first->error));
    EXPECT_EQ(f.store.resolvedHeroUsername(), "second");
    EXPECT_EQ(f.store.activeScope(), scopeOf("second"));
}

TEST(DashboardStore, AnOlderRefreshFinishingFirstLeavesTheStoreLoading) {
    StoreFixture f;
    const auto first = f.refresh("first");
    const auto second = f.refresh("second");
    // The overtaken refresh really fails, but its network error must not reach the store's message
    // or end the loading state, which belongs to the second refresh.
    f.workflow.fail(0, NetworkTransportError(NetworkTransportError::Code::notConnectedToInternet, "offline"));
    settle();
    EXPECT_TRUE(cancelled(first->error));
    EXPECT_TRUE(f.store.isLoading());
    EXPECT_FALSE(f.store.errorMessage());
    EXPECT_FALSE(second->done);
}

TEST(DashboardStore, AResetDropsTheRefreshInFlight) {
    StoreFixture f;
    // Publishes a dashboard first, so that the reset has something to clear besides the running
    // refresh.
    f.refresh("kept");
    f.workflow.answer(0, resultFor("kept"));
    settle();
    const auto running = f.refresh("dropped");
    // The reset comes before the answer. If the running refresh still counted as current, its
    // result would refill the store.
    f.store.reset();
    f.workflow.answer(1, resultFor("dropped"));
    settle();
    EXPECT_TRUE(cancelled(running->error));
    EXPECT_FALSE(f.store.snapshot());
    EXPECT_FALSE(f.store.isLoading());
    EXPECT_FALSE(f.store.resolvedHeroUsername());
}

TEST(DashboardStore, AFailureOfTheCurrentCallerIsPublishedAndRethrown) {
    StoreFixture f;
    f.refresh("before");
    f.workflow.answer(0, resultFor("before"));
    settle();

    const auto failing = f.refresh("after");
    // Old data is kept during loading and goes away when the failure arrives, as the checks after
    // settle() show.
    EXPECT_TRUE(f.store.snapshot()) << "the previous dashboard stays while loading";
    f.workflow.fail(1, NetworkTransportError(NetworkTransportError::Code::timedOut, "offline"));
    settle();
    ASSERT_TRUE(failing->error);
    EXPECT_THROW(std::rethrow_exception(failing->error), NetworkTransportError);
    EXPECT_FALSE(f.store.snapshot());
    EXPECT_TRUE(f.store.recentHands().empty());
    EXPECT_FALSE(f.store.resolvedHeroUsername());
    EXPECT_FALSE(f.store.activeScope());
    // The user sees a general sentence, while the caller receives the original
    // NetworkTransportError.
    EXPECT_EQ(f.store.errorMessage(), "Could not reach the OXAPoker service.");
    EXPECT_FALSE(f.store.isLoading());
}

TEST(DashboardStore, ACallerThatNoLongerAgreesEmptiesTheStoreWhateverTheOutcome) {
    for (const bool succeeds : {true, false}) {
        // A new fixture per pass restores the caller's agreement and restarts the answer numbers
        // at zero.
        StoreFixture f;
        f.refresh("before");
        f.workflow.answer(0, resultFor("before"));
        settle();

        const auto running = f.refresh("after");
        // Withdrawn after the start and before the answer, so the store has to ask again once the
        // workflow returns.
        f.current = false;
        if (succeeds)
            f.workflow.answer(1, resultFor("after"));
        else
            f.workflow.fail(1, NetworkTransportError(NetworkTransportError::Code::timedOut, "offline"));
        settle();
        EXPECT_TRUE(cancelled(running->error)) << succeeds;
        // Even the dashboard published earlier is removed, on success and on failure alike, and
        // the timeout leaves no error message.
        EXPECT_FALSE(f.store.snapshot()) << succeeds;
        EXPECT_FALSE(f.store.errorMessage()) << succeeds;
        EXPECT_FALSE(f.store.isLoading()) << succeeds;
    }
}

// A default snapshot is a valid answer: it is published and the refresh succeeds, but the store
// must not report a scope or hero taken from it.
TEST(DashboardStore, TheEmptySnapshotLeavesNoScopeOrHero) {
    StoreFixture f;
    const auto running = f.refresh("x");
    f.workflow.answer(0, RefreshResult{DashboardSnapshot{}, {}});
    settle();
    ASSERT_TRUE(running->value);
    EXPECT_TRUE(f.store.snapshot());
    EXPECT_FALSE(f.store.activeScope());
    EXPECT_FALSE(f.store.resolvedHeroUsername());
}

} // namespace
} // namespace oxa
