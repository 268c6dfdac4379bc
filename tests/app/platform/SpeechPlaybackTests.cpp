/*
 * Tests speech playback in two layers. SpeechPlayback runs on a fake engine that logs requests and
 * hands its callbacks to the test, which then decides when a chunk counts as played or failed.
 * SpeechPlaybackEngine runs for real on the private sound server, where a generated tone is
 * followed through its callbacks, through bytesAtPlaybackStart() and through a recording of the
 * sink. The real engine works on its own thread, so those tests wait with the event loop turning
 * and collect reports in atomics or under a lock.
 */
#include "app/EventLoopWait.h"
#include "app/platform/SpeechPlayback.h"
#include "app/platform/SpeechPlaybackEngine.h"
#include "app/platform/PrivateSoundServer.h"

#include "application/leakanalysis/TaskRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>

namespace oxa::testing {
namespace {

// Lets reports that travel as events take effect before a test checks them. Several turns are made
// because handling one event may post another.
void settleEvents() {
    for (int turn = 0; turn < 6; ++turn) QCoreApplication::processEvents();
}

// Records the requests and keeps each chunk's callbacks for the test to call.
class FakePlaybackEngine final : public SpeechPlaybackEngineDriving {
public:
    struct Chunk {
        QByteArray data;
        std::function<void()> played;
        std::function<void()> failed;
    };
    // One text per request, such as "enqueue 2 at 24000", so a single comparison checks both the
    // order and the values.
    std::vector<std::string> calls;
    std::vector<Chunk> chunks;
    std::function<void(double)> level;

    void start(int sampleRate, std::function<void(double)> onLevel) override {
        calls.push_back("start " + std::to_string(sampleRate));
        // Replaced by every start, so a test that wants an old stream's callback must copy it
        // first.
        level = std::move(onLevel);
    }
    void enqueue(QByteArray data, int sampleRate, std::function<void()> onPlayed,
                 std::function<void()> onFailure) override {
        // The size has to be read before the next line moves the data away.
        calls.push_back("enqueue " + std::to_string(data.size()) + " at " + std::to_string(sampleRate));
        chunks.push_back({std::move(data), std::move(onPlayed), std::move(onFailure)});
    }
    void markStreamDone() override { calls.push_back("done"); }
    void stop() override { calls.push_back("stop"); }
    // Ends without ever suspending, so a fade takes no time here.
    QCoro::Task<void> fadeOut(double) override {
        calls.push_back("fade");
        co_return;
    }
};

class SpeechPlaybackTests : public ::testing::Test {
protected:
    void SetUp() override {
        playback.onLevel = [this](double level) { levels.push_back(level); };
        playback.onFinished = [this] { events.push_back("finished"); };
        playback.onFailure = [this] { events.push_back("failed"); };
    }

    std::shared_ptr<FakePlaybackEngine> engine = std::make_shared<FakePlaybackEngine>();
    // Takes the engine above, which must therefore be declared first.
    SpeechPlayback playback{engine};
    std::vector<double> levels;
    std::vector<std::string> events;
};

TEST_F(SpeechPlaybackTests, BeginReportsZeroThenTheWaitingLevelAndDropsTheOldStreamsReports) {
    playback.begin();
    playback.append("ab");
    // Copies, because these callbacks belong to the first stream and are called after the second
    // has begun.
    const auto oldChunk = engine->chunks.back();
    const auto oldLevel = engine->level;
    playback.begin();
    // Each begin() reports 0 and then the waiting level 0.12. The late 0.9 from the old stream
    // must not be added.
    EXPECT_EQ(levels, (std::vector<double>{0, 0.12, 0, 0.12}));
    oldChunk.played();
    oldChunk.failed();
    oldLevel(0.9);
    settleEvents();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(levels.back(), 0.12);
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"stop", "start 24000", "enqueue 2 at 24000", "stop", "start 24000"}));
}

TEST_F(SpeechPlaybackTests, BeginThenFinishFinishesAtOnce) {
    playback.begin();
    levels.clear();
    // With no chunk outstanding, the end is reported inside finish() itself: the test turns no
    // events before it checks.
    playback.finish();
    EXPECT_EQ(levels, std::vector<double>{0});
    EXPECT_EQ(events, std::vector<std::string>{"finished"});
    EXPECT_FALSE(playback.isActive());
}

// Samples are two bytes long. Of "abc", "ab" goes to the engine and 'c' is held; "d" then
// completes it to "cd". Without this, every later sample would be put together from the wrong
// bytes.
TEST_F(SpeechPlaybackTests, HoldsTheOddByteForTheNextChunk) {
    playback.begin();
    playback.append("abc");
    EXPECT_EQ(playback.pendingByte(), 'c');
    playback.append("d");
    ASSERT_EQ(engine->chunks.size(), 2u);
    EXPECT_EQ(engine->chunks[0].data, "ab");
    EXPECT_EQ(engine->chunks[1].data, "cd");
    // Neither chunk has been reported as played, so both still count.
    EXPECT_EQ(playback.scheduledBuffers(), 2);
}

// Half a sample cannot be played, so finish() drops the held byte and has nothing left to wait
// for.
TEST_F(SpeechPlaybackTests, OneByteThenFinishSchedulesNothingAndFinishes) {
    playback.begin();
    playback.append("x");
    playback.finish();
    EXPECT_TRUE(engine->chunks.empty());
    EXPECT_EQ(events, std::vector<std::string>{"finished"});
    // Nothing after the finish or while idle is taken.
    playback.append("more");
    EXPECT_TRUE(engine->chunks.empty());
}

// finish() leaves three chunks outstanding; the reports bring that to two, one and zero, and only
// zero ends the stream.
TEST_F(SpeechPlaybackTests, FinishWithThreeOutstandingChunksWaitsForTheThirdPlayed) {
    playback.begin();
    for (const char* chunk : {"aa", "bb", "cc"}) playback.append(chunk);
    playback.finish();
    engine->chunks[0].played();
    engine->chunks[1].played();
    settleEvents();
    EXPECT_TRUE(events.empty());
    levels.clear();
    engine->chunks[2].played();
    settleEvents();
    EXPECT_EQ(levels, std::vector<double>{0});
    EXPECT_EQ(events, std::vector<std::string>{"finished"});
}

// The second failure belongs to a stream that the first has already ended, so a single "failed" is
// expected.
TEST_F(SpeechPlaybackTests, AChunkFailureStopsOnceAndLaterReportsAreIgnored) {
    playback.begin();
    playback.append("aa");
    playback.append("bb");
    engine->chunks[0].failed();
    engine->chunks[1].failed();
    settleEvents();
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    EXPECT_FALSE(playback.isActive());
}

TEST_F(SpeechPlaybackTests, FadeOutWhileIdleTouchesNothing) {
    // runTask() gets its result before the full expression ends, so the temporary lambda lives as
    // long as the coroutine that uses its capture.
    runTask([this]() -> QCoro::Task<bool> {
        co_await playback.fadeOut(0.3);
        co_return true;
    }());
    // Not even "fade" may be logged: the idle check comes before the engine is asked.
    EXPECT_TRUE(engine->calls.empty());
}

// The real engine on the private sound server.
class SpeechPlaybackEngineTests : public ::testing::Test {
protected:
    // A 440 Hz sine at 24 kHz as 16-bit samples, low byte first. Two bytes are appended per
    // sample, so tone(24000) is one second and 48,000 bytes.
    static QByteArray tone(int samples, int amplitude = 12000) {
        QByteArray bytes;
        for (int index = 0; index < samples; ++index) {
            const auto value = static_cast<int16_t>(std::lround(amplitude * std::sin(index * 2 * M_PI * 440 / 24000)));
            bytes.append(static_cast<char>(static_cast<uint16_t>(value) & 0xFF));
            bytes.append(static_cast<char>(static_cast<uint16_t>(value) >> 8));
        }
        return bytes;
    }
    SpeechPlaybackEngine engine;
    // Raised in engine callbacks and read by the test, possibly on different threads.
    std::atomic<int> played{0};
    std::atomic<int> failed{0};
    // Guards levels, which the level callback fills while the engine is playing.
    std::mutex levelsLock;
    std::vector<double> levels;
};

TEST_F(SpeechPlaybackEngineTests, StartsAtTheEndOfAShortStreamOrAtThePrebuffersChunk) {
    // Playback starts by itself at 19,200 bytes, which is 9,600 samples or 0.4 seconds. Two chunks
    // of 9,600 bytes reach that exactly; 19,198 bytes are one sample short and must wait for the
    // end of the stream.
    for (const auto& [bytes, atChunk] : std::vector<std::pair<int, bool>>{{19198, false}, {19200, true}}) {
        engine.start(24000, {});
        const QByteArray audio = tone(bytes / 2);
        engine.enqueue(audio.left(9600), 24000, {}, {});
        engine.enqueue(audio.mid(9600), 24000, {}, {});
        if (atChunk) {
            // The engine's thread starts playback: on a busy machine that can take a while.
            EXPECT_TRUE(waitFor([this] { return engine.bytesAtPlaybackStart() == 19200; }))
                << "started at " << engine.bytesAtPlaybackStart();
        } else {
            // A condition that is never true makes this a plain wait of 100 ms, long enough for a
            // wrong early start to show. The value -1 stands for "not started".
            waitFor([] { return false; }, 100);
            EXPECT_EQ(engine.bytesAtPlaybackStart(), -1);
            engine.markStreamDone();
            EXPECT_TRUE(waitFor([this] { return engine.bytesAtPlaybackStart() == 19198; }));
        }
        engine.stop();
    }
}

TEST_F(SpeechPlaybackEngineTests, PlaysIntoTheNullSinkReportsPlayedChunksAndLevels) {
    // Made before the engine starts, so that the recorder is running when the tone begins.
    SinkRecording recording;
    engine.start(24000, [this](double level) {
        std::lock_guard lock(levelsLock);
        levels.push_back(level);
    });
    const QByteArray audio = tone(24000); // one second
    // One second is 48,000 bytes, so chunks of 9,600 bytes make the five played reports awaited
    // below.
    for (int offset = 0; offset < audio.size(); offset += 9600)
        engine.enqueue(audio.mid(offset, 9600), 24000, [this] { ++played; }, [this] { ++failed; });
    engine.markStreamDone();
    EXPECT_TRUE(waitFor([this] { return played.load() == 5; }, 4000));
    const QByteArray heard = recording.finish();
    EXPECT_EQ(failed.load(), 0);
    {
        std::lock_guard lock(levelsLock);
        ASSERT_FALSE(levels.empty());
        // A 440 Hz tone at 12,000 / 32,767 has an RMS of about 0.26: times 20 it is a full meter.
        EXPECT_DOUBLE_EQ(levels.front(), 1.0);
    }
    // A sine of amplitude 12,000 is above 4,000 for about 78% of the time, or some 18,800 of
    // 24,000 samples. Asking for 2,000 leaves room for a recording that starts late, while silence
    // still fails.
    int loud = 0;
    for (qsizetype index = 0; index + 1 < heard.size(); index += 2)
        if (std::abs(static_cast<int16_t>(static_cast<uint8_t>(heard[index]) | (static_cast<uint8_t>(heard[index + 1]) << 8))) > 4000)
            ++loud;
    EXPECT_GT(loud, 2000) << heard.size() << " bytes recorded";
}

// Tearing a sink down lets the sound backend run the thread's queued requests: a stream asked
// for while the start before it is still tearing the playing one down must be played whole.
TEST_F(SpeechPlaybackEngineTests, ANewStreamAskedForWhileThePlayingOneIsTornDownIsPlayedWhole) {
    const QByteArray first = tone(24000);
    // 4,000 samples are 8,000 bytes, below the 19,200 that start playback early. The stream
    // therefore starts at its end mark, and a start at fewer than 8,000 bytes would mean that part
    // of it was lost.
    const QByteArray next = tone(4000);
    for (int round = 0; round < 12; ++round) {
        engine.start(24000, {});
        engine.enqueue(first, 24000, {}, {});
        engine.markStreamDone();
        // The first stream must really be playing, or the next start would have nothing to tear
        // down.
        ASSERT_TRUE(waitFor([this] { return engine.bytesAtPlaybackStart() == 48000; })) << "round " << round;
        // The count runs on through all rounds. The first stream has no played callback, so one
        // more than this can come only from the next stream.
        const int playedBefore = played.load();
        engine.start(24000, {});
        // The tear-down takes a round trip to the sound server: land the next requests inside it.
        QThread::usleep(static_cast<unsigned long>(round % 4) * 300);
        engine.enqueue(next, 24000, [this] { ++played; }, [this] { ++failed; });
        engine.markStreamDone();
        EXPECT_TRUE(waitFor([this] { return engine.bytesAtPlaybackStart() == 8000; }))
            << "round " << round << ": started at " << engine.bytesAtPlaybackStart();
        EXPECT_TRUE(waitFor([&] { return played.load() == playedBefore + 1; })) << "round " << round;
        EXPECT_EQ(failed.load(), 0);
    }
}

TEST_F(SpeechPlaybackEngineTests, AZeroSecondFadeEndsAtOnceAndAStartDuringAFadeIsLeftAlone) {
    engine.start(24000, {});
    engine.enqueue(tone(12000), 24000, [this] { ++played; }, {});
    engine.markStreamDone();
    runTask([this]() -> QCoro::Task<bool> {
        // A fade of zero length must still complete, otherwise runTask() would have no result to
        // return.
        co_await engine.fadeOut(0);
        co_return true;
    }());

    engine.start(24000, {});
    engine.enqueue(tone(24000), 24000, {}, {});
    engine.markStreamDone();
    bool faded = false;
    // The lambda has a name because the coroutine reads its captures after each suspension: they
    // must live until the fade has ended.
    const auto fade = [&]() -> QCoro::Task<void> {
        co_await engine.fadeOut(0.6);
        faded = true;
    };
    auto fading = fade();
    // Puts the new start about 80 ms into a fade of 600 ms, well before its end.
    waitFor([] { return false; }, 80);
    // A new stream during the fade: the fade gives up at its next step without touching it.
    engine.start(24000, {});
    const QByteArray next = tone(4000);
    engine.enqueue(next, 24000, [this] { ++played; }, [this] { ++failed; });
    engine.markStreamDone();
    // The fade has to return even though the stream it was lowering is gone; a caller awaiting it
    // would hang otherwise.
    EXPECT_TRUE(waitFor([&] { return faded; }));
    // All 8,000 bytes of the new stream are there at its start, so the old fade has not stopped or
    // emptied it.
    EXPECT_TRUE(waitFor([this] { return engine.bytesAtPlaybackStart() == 8000; }))
        << "started at " << engine.bytesAtPlaybackStart();
    EXPECT_EQ(failed.load(), 0);
}

} // namespace
} // namespace oxa::testing
