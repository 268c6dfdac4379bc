/*
 * Drives the speech queue with a scripted player and synthesizer and checks the order of what it
 * reports and what it asks of them. An utterance begins, takes pieces of text, has its input
 * closed and ends once as completed, stopped or failed; one follower can wait behind it. Audio
 * passes from a synthesizer request's channel through the queue to the player, and completion
 * comes from the player, not from the last audio. The closing test runs random sequences of these
 * operations against the same rules.
 */
#include "application/coach/voice/OxaSpeechQueue.h"

#include "application/leakanalysis/TaskRunner.h"
#include "application/coach/SpeechTestDoubles.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>

namespace oxa::testing {
namespace {

// Holds a queue wired to both doubles and a single log of starts and ends. Because all callbacks
// write to the same vector, comparing it checks the order between the current utterance and its
// follower as well as the outcomes.
class OxaSpeechQueueTests : public ::testing::Test {
protected:
    // googletest calls this after the members below are constructed, so the application is there
    // for each test body but is not set up before the queue's constructor runs.
    void SetUp() override { ensureCoreApplication(); }

    OxaSpeechQueue::Completion recordEnd(const std::string& id) {
        return [this, id](OxaSpeechEnd end) { events.push_back(id + " " + endName(end)); };
    }
    std::function<void()> recordStart(const std::string& id) {
        return [this, id] { events.push_back(id + " start"); };
    }
    static std::string endName(OxaSpeechEnd end) {
        // There is no default case, so a compiler that warns about unhandled enumerators can point
        // at a new one. The "?" is left for values without a case.
        switch (end) {
        case OxaSpeechEnd::completed: return "completed";
        case OxaSpeechEnd::stopped: return "stopped";
        case OxaSpeechEnd::failed: return "failed";
        }
        return "?";
    }

    // The doubles are shared with the queue, so a test can feed them and read their logs while the
    // queue is using them.
    std::shared_ptr<ScriptedPlayer> player = std::make_shared<ScriptedPlayer>();
    std::shared_ptr<ScriptedSynthesizer> synthesizer = std::make_shared<ScriptedSynthesizer>();
    std::unique_ptr<OxaSpeechQueue> queue = std::make_unique<OxaSpeechQueue>(player, synthesizer);
    std::vector<std::string> events;
};

TEST_F(OxaSpeechQueueTests, SpeaksPiecesOneAfterAnotherAndCompletesWhenThePlayerHasPlayedOut) {
    queue->begin("u1", recordEnd("u1"));
    // The surrounding blanks are trimmed before the request, and the piece of blanks alone below
    // never becomes one.
    queue->enqueue("  First piece.  ");
    queue->enqueue("   ");
    queue->enqueue("Second piece.");
    queue->finishInput();
    settleSpeech();
    // The second request waits until all audio of the first has arrived.
    ASSERT_EQ(synthesizer->texts(), std::vector<std::string>{"First piece."});
    synthesizer->requests[0].channel->yield("ab");
    synthesizer->requests[0].channel->yield("cd");
    settleSpeech();
    // Audio alone does not release the second piece. Only finishing the first channel does, which
    // keeps the sound of two pieces from mixing.
    EXPECT_EQ(synthesizer->requests.size(), 1u);
    synthesizer->requests[0].channel->finish();
    settleSpeech();
    ASSERT_EQ(synthesizer->texts(), (std::vector<std::string>{"First piece.", "Second piece."}));
    synthesizer->requests[1].channel->yield("ef");
    synthesizer->requests[1].channel->finish();
    settleSpeech();
    // Both pieces share one begin and one finish, so the player treats the utterance as a single
    // stream.
    EXPECT_EQ(player->calls, (std::vector<std::string>{"begin", "append ab", "append cd", "append ef", "finish"}));
    // All audio has been handed over, but the utterance is not over until the player reports that
    // it has played out.
    EXPECT_TRUE(events.empty());
    player->playedOut();
    EXPECT_EQ(events, std::vector<std::string>{"u1 completed"});
    EXPECT_FALSE(queue->isSpeaking());
}

TEST_F(OxaSpeechQueueTests, AReplacedFollowerIsStoppedWithoutStartingAndTheNewestStartsAfterTheCurrent) {
    queue->begin("u1", recordEnd("u1"));
    queue->finishInput();
    queue->setNext({"f1", recordStart("f1"), recordEnd("f1"), {}, false});
    // The input of u1 is already closed, and text enqueued after setNext belongs to the waiting
    // follower. When f2 replaces f1, this piece goes with f1 and is never requested.
    queue->enqueue("For the first follower.");
    queue->setNext({"f2", recordStart("f2"), recordEnd("f2"), {}, false});
    queue->enqueue("For the second follower.");
    // Closes the input of f2 while it is still waiting; the queue has to remember this until f2
    // starts.
    queue->finishInput();
    EXPECT_TRUE(queue->holds("f2"));
    EXPECT_FALSE(queue->holds("f1"));
    settleSpeech();
    player->playedOut();
    // The end of the current utterance is reported before its follower starts. f1 has an end but
    // no start.
    EXPECT_EQ(events, (std::vector<std::string>{"f1 stopped", "u1 completed", "f2 start"}));
    EXPECT_EQ(queue->currentUtteranceID(), "f2");
    settleSpeech();
    // The follower that was queued with `ended` set gets its piece and a closed stream.
    ASSERT_EQ(synthesizer->texts(), std::vector<std::string>{"For the second follower."});
    synthesizer->requests[0].channel->finish();
    settleSpeech();
    EXPECT_EQ(player->calls.back(), "finish");
    player->playedOut();
    EXPECT_EQ(events.back(), "f2 completed");
}

TEST_F(OxaSpeechQueueTests, StopEndsTheFollowerBeforeTheCurrentAndAbandonsTheRequest) {
    queue->begin("u1", recordEnd("u1"));
    queue->enqueue("Speaking now.");
    queue->finishInput();
    queue->setNext({"f1", recordStart("f1"), recordEnd("f1"), {}, false});
    settleSpeech();
    ASSERT_EQ(synthesizer->requests.size(), 1u);
    queue->stop();
    // The follower ends first. With the opposite order, the end of u1 could look like the moment
    // for f1 to start.
    EXPECT_EQ(events, (std::vector<std::string>{"f1 stopped", "u1 stopped"}));
    EXPECT_EQ(player->calls.back(), "stop");
    EXPECT_TRUE(*synthesizer->requests[0].cancelled);
    // What the abandoned request still says reaches nobody.
    synthesizer->requests[0].channel->fail(std::make_exception_ptr(std::runtime_error("late")));
    settleSpeech();
    EXPECT_EQ(events.size(), 2u);
    // The late error neither adds a "failed" after "stopped" nor reaches the player again.
    EXPECT_EQ(player->calls.back(), "stop");
}

TEST_F(OxaSpeechQueueTests, ASynthesisErrorFailsTheUtteranceStopsThePlayerAndStartsTheFollower) {
    queue->begin("u1", recordEnd("u1"));
    queue->enqueue("One.");
    queue->enqueue("Two.");
    queue->finishInput();
    queue->setNext({"f1", recordStart("f1"), recordEnd("f1"), {}, false});
    settleSpeech();
    synthesizer->requests[0].channel->yield("ab");
    synthesizer->requests[0].channel->fail(std::make_exception_ptr(std::runtime_error("500")));
    settleSpeech();
    EXPECT_EQ(events, (std::vector<std::string>{"u1 failed", "f1 start"}));
    // The remaining piece of the failed utterance is never asked for.
    EXPECT_EQ(synthesizer->texts(), std::vector<std::string>{"One."});
    // The player is stopped before it begins for f1, so audio left over from the failed utterance
    // does not run into the follower.
    EXPECT_EQ(player->calls, (std::vector<std::string>{"begin", "append ab", "stop", "begin"}));
}

TEST_F(OxaSpeechQueueTests, ReportsOfAStaleUtteranceChangeNothing) {
    queue->begin("u1", recordEnd("u1"));
    queue->enqueue("Old.");
    settleSpeech();
    // A copy of the channel pointer keeps it usable after the queue has dropped the request, so
    // the test can still speak through it.
    const auto old = synthesizer->requests[0].channel;
    // Beginning a new utterance stops the current one by itself; no stop call is needed.
    queue->begin("u2", recordEnd("u2"));
    queue->enqueue("New.");
    settleSpeech();
    old->yield("zz");
    old->finish();
    settleSpeech();
    EXPECT_EQ(events, std::vector<std::string>{"u1 stopped"});
    EXPECT_EQ(std::count(player->calls.begin(), player->calls.end(), "append zz"), 0);
    ASSERT_EQ(synthesizer->texts(), (std::vector<std::string>{"Old.", "New."}));
    // A finish on an idle queue changes nothing.
    queue->stop();
    player->playedOut();
    player->fails();
    EXPECT_EQ(events, (std::vector<std::string>{"u1 stopped", "u2 stopped"}));
}

TEST_F(OxaSpeechQueueTests, FadeOutStopsTheFollowerAtOnceAndTheCurrentOnlyAfterTheFade) {
    queue->begin("u1", recordEnd("u1"));
    queue->finishInput();
    queue->setNext({"f1", recordStart("f1"), recordEnd("f1"), {}, false});
    bool returned = false;
    // Kept in a variable: the coroutine refers to the lambda's captures after the first wait.
    const auto fade = [&]() -> QCoro::Task<void> {
        co_await queue->fadeOut(0.3);
        returned = true;
    };
    // The coroutine runs up to its first wait as soon as it is called, so the checks below already
    // see the follower stopped. The task is kept in a variable while the fade is pending.
    auto fading = fade();
    EXPECT_EQ(events, std::vector<std::string>{"f1 stopped"});
    // The queue no longer counts as speaking during the fade, although the end of u1 is reported
    // only after it.
    EXPECT_FALSE(queue->isSpeaking());
    // The 0.3 seconds given to fadeOut reach the player as 300 milliseconds.
    EXPECT_EQ(player->calls.back(), "fade 300");
    player->fade->finish();
    settleSpeech();
    EXPECT_EQ(events, (std::vector<std::string>{"f1 stopped", "u1 stopped"}));
    EXPECT_EQ(player->calls.back(), "faded");
    EXPECT_TRUE(returned);
}

TEST_F(OxaSpeechQueueTests, FadeOutOnAnIdleQueueOnlyEndsTheFollowerlessQueueAndLeavesThePlayer) {
    // The temporary lambda lives until the end of this statement, which is long enough only if
    // runTask finishes the coroutine before it returns.
    runTask([&]() -> QCoro::Task<bool> {
        co_await queue->fadeOut(0.3);
        co_return true;
    }());
    EXPECT_TRUE(player->calls.empty());
    queue->stop();
    queue->finishInput();
    queue->enqueue("dropped");
    // Without a current utterance or a follower, text and control calls are dropped and the player
    // hears nothing, not even a stop.
    EXPECT_TRUE(player->calls.empty());
}

TEST_F(OxaSpeechQueueTests, FollowOnAnIdleQueueStartsAtOnce) {
    queue->setNext({"f1", recordStart("f1"), recordEnd("f1"), {}, false});
    // No settling is needed: with nothing to wait for, setNext reports the start and begins the
    // player before it returns.
    EXPECT_EQ(events, std::vector<std::string>{"f1 start"});
    EXPECT_EQ(queue->currentUtteranceID(), "f1");
    EXPECT_EQ(player->calls, std::vector<std::string>{"begin"});
}

TEST_F(OxaSpeechQueueTests, PlayerLevelsReachTheOwnerInAnyState) {
    std::vector<double> levels;
    queue->onLevel = [&](double level) { levels.push_back(level); };
    // This level arrives before any utterance has begun and must still be passed on.
    player->onLevel(0.5);
    queue->begin("u1", recordEnd("u1"));
    player->onLevel(0.25);
    EXPECT_EQ(levels, (std::vector<double>{0.5, 0.25}));
}

// Random sequences of every operation and report: each utterance and each follower ends
// exactly once, a follower starts at most once and never after its end, and nothing starts
// after the queue stopped for good.
TEST_F(OxaSpeechQueueTests, EveryUtteranceAndFollowerEndsExactlyOnceWhateverHappens) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // The standard fixes the output of mt19937 for a given seed, and the plain remainder below
        // avoids library-dependent distributions. A seed named in a failure therefore replays the
        // same sequence of choices.
        std::mt19937 random(seed);
        auto localPlayer = std::make_shared<ScriptedPlayer>();
        // Without this, a fade would wait for the test to finish it, and the runTask call in the
        // loop has no one to do so.
        localPlayer->fadesAtOnce = true;
        auto localSynthesizer = std::make_shared<ScriptedSynthesizer>();
        OxaSpeechQueue local(localPlayer, localSynthesizer);
        std::map<std::string, int> ends, starts;
        std::vector<std::string> ids;
        int next = 0;
        auto onEnd = [&](const std::string& id) {
            return [&ends, &starts, id](OxaSpeechEnd) {
                ++ends[id];
                if (starts.count(id) == 0) starts[id] = 0;
            };
        };
        for (int step = 0; step < 60; ++step) {
            switch (random() % 11) {
            case 0: {
                const std::string id = "b" + std::to_string(next++);
                ids.push_back(id);
                // begin takes no start callback, so the start is counted here. Followers are
                // counted only by their own callback.
                starts[id] = 1;
                local.begin(id, onEnd(id));
                break;
            }
            case 1: {
                const std::string id = "f" + std::to_string(next++);
                ids.push_back(id);
                // The callback may run inside setNext when the queue is idle. It checks that the
                // follower has not ended yet, which rules out a start after an end.
                local.setNext({id, [&starts, &ends, id] {
                    EXPECT_EQ(ends[id], 0) << id;
                    ++starts[id];
                }, onEnd(id), {}, false});
                break;
            }
            case 2: local.enqueue("piece " + std::to_string(step)); break;
            case 3: local.finishInput(); break;
            case 4: local.stop(); break;
            case 5: localPlayer->playedOut(); break;
            case 6: localPlayer->fails(); break;
            case 7:
                // The newest request may already be finished or abandoned, so this also covers
                // late audio. The check for an empty list is needed because back() on an empty
                // vector is undefined.
                if (!localSynthesizer->requests.empty()) localSynthesizer->requests.back().channel->yield("xy");
                break;
            case 8:
                if (!localSynthesizer->requests.empty()) {
                    auto& channel = localSynthesizer->requests.back().channel;
                    if (random() % 2) channel->finish();
                    else channel->fail(std::make_exception_ptr(std::runtime_error("synthesis")));
                }
                break;
            case 9: runTask([&]() -> QCoro::Task<bool> { co_await local.fadeOut(0.1); co_return true; }()); break;
            // Settling is only one of eleven choices, so several operations often pile up before
            // pending work gets to run.
            default: settleSpeech(); break;
            }
        }
        local.stop();
        settleSpeech();
        for (const auto& id : ids) {
            // Exactly one end is required of each ID, but at most one start, since a follower that
            // is replaced or stopped while waiting never starts.
            EXPECT_EQ(ends[id], 1) << "seed " << seed << " " << id;
            EXPECT_LE(starts[id], 1) << "seed " << seed << " " << id;
        }
        EXPECT_FALSE(local.isSpeaking());
    }
}

} // namespace
} // namespace oxa::testing
