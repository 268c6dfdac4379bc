/*
 * Exercises a transcript store that keeps a conversation in memory and mirrors it to a JSON file.
 * A reply is begun, filled by text deltas and then finished or interrupted; deltas are written
 * after a short delay and the other changes at once. Opening a second store on the same path
 * stands for a restart, so the tests compare what is in memory, what is on disk and what loads
 * again. The file belongs to one device session, and another session starts empty.
 */
#include "application/coach/channel/OxaTranscriptStore.h"
#include "support/Files.h"
#include "support/Text.h"
#include "../TemporaryTestFolder.h"
#include "../leakanalysis/TaskRunner.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <string>

namespace oxa {
namespace {

class OxaTranscriptStoreTests : public ::testing::Test {
protected:
    // Declared first because the path below is built from it during initialisation.
    TemporaryTestFolder folder{"oxa-transcript"};
    std::filesystem::path file = folder.root() / "transcript.json";
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Date{800'000'000.0});

    // Each call loads the file anew. Tests that imitate a restart close the earlier store in an
    // inner block first, so that its last write is done before the next one reads.
    OxaTranscriptStore open(const std::string& session = "A") { return OxaTranscriptStore(file, session, clock); }
    Json stored() const { return json::parse(readWholeFile(file)); }

    // Runs a reply through its whole life, leaving it finished, not interrupted and without
    // follow-ups.
    static void addReply(OxaTranscriptStore& store, const std::string& id, const std::string& text) {
        store.beginReply(id, std::nullopt, std::nullopt, std::nullopt, OxaTranscriptOrigin::typed);
        store.appendText(id, text);
        store.finishMessage(id, false, {});
    }
};

TEST_F(OxaTranscriptStoreTests, AReplyStreamsFinishesAndComesBackAfterARestart) {
    {
        auto store = open();
        int willChange = 0, changed = 0;
        store.onWillChange = [&] { ++willChange; };
        store.onChange = [&] { ++changed; };
        store.appendPlayerMessage("Why fold?", OxaTranscriptOrigin::typed, std::nullopt, "scope", std::nullopt, "p1");
        store.beginReply("r1", std::nullopt, "scope", std::nullopt, OxaTranscriptOrigin::typed);
        store.appendText("r1", "Because ");
        store.appendText("r1", "the river.");
        // Six follow-ups go in, and only the first three, "a", "b" and "c", are there after the
        // reload.
        store.finishMessage("r1", false, {"a", "b", "c", "d", "e", std::string(100, 'f')});
        store.markEligibleForActions("r1");
        EXPECT_EQ(willChange, 8);
        EXPECT_EQ(changed, 8);
        // The player's message is entry 0, so the reply is entry 1.
        EXPECT_EQ(stored()["messages"][1]["text"], "Because the river.") << "on disk once the reply finished";
    }
    auto store = open();
    const auto* reply = store.message("r1");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->text, "Because the river.");
    EXPECT_EQ(reply->followUps, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(OxaTranscriptStore::offersActions(*reply));
    // Compares addresses: both lookups must lead to the same stored message, not to equal copies.
    EXPECT_EQ(store.lastCoachMessage(), reply);
}

TEST_F(OxaTranscriptStoreTests, StreamedTextIsSavedWithinAQuarterSecondAndEveryOtherChangeAtOnce) {
    // The delayed save depends on the Qt event loop, which needs an application object.
    testing::ensureCoreApplication();
    {
        auto store = open();
        store.beginReply("r1", std::nullopt, std::nullopt, std::nullopt, OxaTranscriptOrigin::typed);
        store.appendText("r1", "Fold ");
        store.appendText("r1", "the river.");
        // Beginning the reply was saved at once, which is why an entry with empty text is already
        // on disk.
        EXPECT_EQ(stored()["messages"][0]["text"], "") << "the deltas wait for the timer";
        QElapsedTimer waited;
        waited.start();
        // Leaves as soon as the text is on disk and gives up after five seconds, so a save that
        // never comes fails the next check instead of hanging the test.
        while (stored()["messages"][0]["text"] != "Fold the river." && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_EQ(stored()["messages"][0]["text"], "Fold the river.");
        // The clock was started after the deltas, so it can show a little less than the store's
        // own delay; 200 ms leaves room for that and still rules out an immediate write.
        EXPECT_GE(waited.elapsed(), 200);

        store.appendText("r1", " Always.");
        // Text still waiting for the timer must go out with this save, or the file would show an
        // interruption without its last words.
        store.markInterrupted("r1");
        EXPECT_EQ(stored()["messages"][0]["text"], "Fold the river. Always.") << "saved with the interruption";
        store.appendText("r1", " Unsaved");
    }
    EXPECT_EQ(stored()["messages"][0]["text"], "Fold the river. Always. Unsaved") << "written when the store goes";
}

TEST_F(OxaTranscriptStoreTests, TheFileKeepsTheLast200AndAStreamingReplyLoadsInterrupted) {
    {
        auto store = open();
        for (int i = 0; i < 250; ++i) addReply(store, "m" + std::to_string(i), "text " + std::to_string(i));
        store.beginReply("streaming", std::nullopt, std::nullopt, std::nullopt, OxaTranscriptOrigin::voice);
        store.appendText("streaming", "Half a");
        // Memory holds all 250 + 1 messages; the limit applies to what is written. Dropping 251 -
        // 200 = 51 removes m0 to m50, so the file starts at m51 and ends with the streaming reply.
        EXPECT_EQ(store.messages().size(), 251u);
        EXPECT_EQ(stored()["messages"].size(), 200u);
    }
    auto store = open();
    ASSERT_EQ(store.messages().size(), 200u);
    EXPECT_EQ(store.messages().front().id, "m51");
    const auto* cut = store.message("streaming");
    ASSERT_TRUE(cut);
    // No more text can arrive for a reply whose store is gone, so loading turns the streaming
    // state into an interruption.
    EXPECT_FALSE(cut->isStreaming);
    EXPECT_TRUE(cut->interrupted);
    EXPECT_FALSE(cut->isEligibleForActions) << "loaded as stored";
}

TEST_F(OxaTranscriptStoreTests, AForeignOrBrokenFileGivesAnEmptyConversationThatTheNextSaveReplaces) {
    {
        auto store = open("A");
        addReply(store, "r1", "Hello");
    }
    auto other = open("B");
    EXPECT_TRUE(other.messages().empty());
    // Opening under another session only ignores the content. The old conversation stays on disk
    // until the notice below makes the first save for B.
    EXPECT_EQ(stored()["deviceSession"], "A") << "untouched until a change";
    other.appendNotice("Signed in.", std::nullopt, std::nullopt);
    EXPECT_EQ(stored()["deviceSession"], "B");

    // The damaged file still names session B, so an empty result comes from the message and not
    // from a foreign session.
    Json broken = stored();
    broken["messages"][0].erase("kind");
    writeFileAtomically(file, broken.dump());
    EXPECT_TRUE(open("B").messages().empty());
    broken = stored();
    broken["messages"][0]["at"] = "2026-01-01";
    writeFileAtomically(file, broken.dump());
    EXPECT_TRUE(open("B").messages().empty());
}

TEST_F(OxaTranscriptStoreTests, TheTailSkipsStreamingAndBlankMessagesAndCutsLongText) {
    auto store = open();
    // m27 alone is long, so that the cut can be seen at the end of the tail.
    for (int i = 0; i < 28; ++i) addReply(store, "m" + std::to_string(i), i == 27 ? std::string(2500, 'x') : "t");
    store.beginReply("streaming", std::nullopt, std::nullopt, std::nullopt, OxaTranscriptOrigin::typed);
    addReply(store, "blank", "   ");
    const auto tail = store.tail(24);
    // The streaming and blank replies are passed over before counting, so the 24 entries are m4 to
    // m27 and not fewer.
    ASSERT_EQ(tail.size(), 24u);
    EXPECT_EQ(tail.back().text(), std::string(2000, 'x'));
    // Only the tail's copy is shortened to 2,000 characters; the stored message keeps its 2,500.
    EXPECT_EQ(store.message("m27")->text.size(), 2500u);
    EXPECT_EQ(tail.front().text(), "t");
    EXPECT_EQ(store.tail(0).size(), 0u);
    store.markInterrupted("m27");
    // The two newer messages are skipped again, so a tail of one is m27 with its new flag.
    EXPECT_EQ(store.tail(1).front().interrupted(), true);
}

TEST_F(OxaTranscriptStoreTests, AppendDedupesReplacesAndRemovalKeepsLookupsRight) {
    auto store = open();
    int changes = 0;
    store.onChange = [&] { ++changes; };
    const auto first = store.appendAuthored("Nice hand.", "praise-1", OxaTranscriptTone::positive, std::nullopt, std::nullopt);
    const auto again = store.appendAuthored("Other text.", "praise-1", std::nullopt, std::nullopt, std::nullopt);
    // The key "praise-1" is already taken, so the first message comes back, the new text is
    // ignored and no change is announced.
    EXPECT_EQ(again, first);
    EXPECT_EQ(changes, 1);

    addReply(store, "r1", "\n\n");
    addReply(store, "r2", "After");
    auto replaced = *store.message("r2");
    replaced.text = "Replaced";
    // An id that already exists is replaced in place: r2 stays at index 2 behind the authored
    // message and r1.
    store.append(replaced);
    EXPECT_EQ(store.messages()[2].text, "Replaced");
    // Beginning a reply under a known id must not wipe the text it already has; `restartMessage`
    // below is the call that does.
    store.beginReply("r2", std::nullopt, std::nullopt, std::nullopt, OxaTranscriptOrigin::typed);
    EXPECT_EQ(store.message("r2")->text, "Replaced");

    // Removing r1 moves r2 from index 2 to 1, so a lookup by id that kept the old position would
    // miss it. The second call does nothing because r2 has text.
    store.removeIfBlank("r1");
    store.removeIfBlank("r2");
    ASSERT_EQ(store.messages().size(), 2u);
    ASSERT_TRUE(store.message("r2"));
    EXPECT_EQ(store.message("r2")->text, "Replaced");

    store.restartMessage("r2");
    EXPECT_TRUE(store.message("r2")->text.empty());
    EXPECT_TRUE(store.message("r2")->isStreaming);
    store.appendText("missing", "x");
    EXPECT_EQ(store.messages().size(), 2u);
}

TEST_F(OxaTranscriptStoreTests, FiltersAndWhatCountsAsAFinishedReply) {
    auto store = open();
    store.appendPlayerMessage("About this card", OxaTranscriptOrigin::typed, std::nullopt, std::nullopt, "card.1", "p1");
    store.appendPlayerMessage("In the drill", OxaTranscriptOrigin::typed, "drill-1", std::nullopt, std::nullopt, "p2");
    // The first message names a card but no activity and still counts as global; the second
    // belongs to drill-1 and does not.
    EXPECT_EQ(store.messages(OxaTranscriptFilter{OxaTranscriptFilter::Global{}}).size(), 1u);
    EXPECT_EQ(store.messages(OxaTranscriptFilter{OxaTranscriptFilter::Activity{"drill-1"}}).size(), 1u);
    EXPECT_EQ(store.messages(OxaTranscriptFilter{OxaTranscriptFilter::Activity{"other"}}).size(), 0u);
    EXPECT_EQ(store.messages(OxaTranscriptFilter{OxaTranscriptFilter::Element{"card.1"}}).size(), 1u);
    EXPECT_EQ(store.messages(OxaTranscriptFilter{OxaTranscriptFilter::All{}}).size(), 2u);

    const auto notice = store.appendNotice("Reconnected.", std::nullopt, std::nullopt);
    const auto authored = store.appendAuthored("Well played.", "k", std::nullopt, std::nullopt, std::nullopt);
    store.beginReply("streaming", std::nullopt, std::nullopt, std::nullopt, OxaTranscriptOrigin::typed);
    addReply(store, "spaces", " \t ");
    // Four ways to fall short: a notice, an authored line, a reply still streaming and a finished
    // one holding only whitespace.
    EXPECT_FALSE(OxaTranscriptStore::isFinishedCoachReply(notice));
    EXPECT_FALSE(OxaTranscriptStore::isFinishedCoachReply(authored));
    EXPECT_FALSE(OxaTranscriptStore::isFinishedCoachReply(*store.message("streaming")));
    EXPECT_FALSE(OxaTranscriptStore::isFinishedCoachReply(*store.message("spaces")));
    // 36 characters is the length of a UUID written with hyphens and no braces.
    EXPECT_EQ(notice.id.size(), 36u);
    EXPECT_EQ(notice.id, text::lowercased(notice.id));

    store.reset("C");
    EXPECT_TRUE(store.messages().empty());
    // The reset is on disk at once, under the new session and with an empty list rather than a
    // missing key.
    EXPECT_EQ(stored(), json::parse(R"({"deviceSession":"C","messages":[]})"));
}

} // namespace
} // namespace oxa
