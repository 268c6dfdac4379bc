/*
 * Checks a journal that records the state of operations in a JSON file, so that a later instance
 * can still tell how they ended. The fixture supplies a folder and a fixed clock, and its helpers
 * open a journal on one path or reach the file directly. Marks go from a journal to the file and
 * come back through a newly opened one, which drops old entries, other sessions and unreadable
 * content. Opening can rewrite the file, so tests that need particular content store it first.
 */
#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/channel/OxaOperationJournal.h"
#include "support/Files.h"
#include "../TemporaryTestFolder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Serves both as the clock's time and as the base for entry ages, so the age limit can be tested
// exactly.
constexpr Date journalNow{800'000'000.0};

class OxaOperationJournalTests : public ::testing::Test {
protected:
    TemporaryTestFolder folder{"oxa-journal"};
    // Must stay below folder: members are initialised in declaration order, and this one uses
    // folder.root().
    std::filesystem::path file = folder.root() / "operations.json";
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(journalNow);

    OxaOperationJournal open(const std::string& session) { return OxaOperationJournal(file, session, clock); }
    // Reads the file afresh on each call, so expectations see what was saved and not what a
    // journal holds in memory.
    Json stored() const { return json::parse(readWholeFile(file)); }
    void store(const std::string& text) const { writeFileAtomically(file, text); }
};

TEST_F(OxaOperationJournalTests, MarksAreKeptAcrossARestartAndAnsweredByOutcome) {
    {
        // This journal is gone before the next one opens, so the answers below come from the file.
        // Marking op-1 twice shows that completed replaces running.
        auto journal = open("A");
        journal.markRunning("op-1");
        journal.markCompleted("op-1", std::nullopt);
        journal.markFailed("op-2", "Busy");
        journal.markCompleted("op-3", OxaJSONValue::object({{"opened", "drill"}}));
        journal.markRunning("op-4");
    }
    auto journal = open("A");
    EXPECT_EQ(journal.operationIDs(), (std::vector<std::string>{"op-1", "op-2", "op-3", "op-4"}));
    EXPECT_EQ(journal.outcome("op-1"), (OxaOperationOutcome{OxaOperationState::completed, std::nullopt}));
    // The failure text is wrapped in an object under "reason", so it travels in the same result
    // field as a completed operation's value.
    EXPECT_EQ(journal.outcome("op-2"),
              (OxaOperationOutcome{OxaOperationState::failed, OxaJSONValue::object({{"reason", "Busy"}})}));
    EXPECT_EQ(journal.outcome("op-3").result, OxaJSONValue::object({{"opened", "drill"}}));
    EXPECT_EQ(journal.outcome("op-4").state, OxaOperationState::running);
    EXPECT_EQ(journal.outcome("never"), OxaOperationOutcome::unknown());
    EXPECT_FALSE(stored()["operations"]["op-1"].contains("result")) << "no result key, never null";
    EXPECT_EQ(stored()["operations"]["op-1"]["updatedAt"], OxaContractCoding::encodeDate(journalNow));
}

TEST_F(OxaOperationJournalTests, LoadingDropsWhatIsTooOldOrOfAnotherDeviceSession) {
    const auto entry = [](double hoursAgo) {
        return R"({"state":"completed","updatedAt":")" +
               OxaContractCoding::encodeDate(journalNow.addingSeconds(-hoursAgo * 3600)) + R"("})";
    };
    // 47 hours is kept and 48 is dropped, so the limit itself is already too old. A time two hours
    // ahead, from entry(-2), is kept. The entry in state unknown goes without taking its
    // neighbours along.
    store(R"({"deviceSession":"A","operations":{"47h":)" + entry(47) + R"(,"48h":)" + entry(48) +
          R"(,"future":)" + entry(-2) + R"(,"unknown":{"state":"unknown","updatedAt":"2026-01-01T00:00:00Z"}}})");
    auto journal = open("A");
    EXPECT_EQ(journal.operationIDs(), (std::vector<std::string>{"47h", "future"}));
    EXPECT_FALSE(stored()["operations"].contains("48h")) << "the load saves at once";

    // A different session discards the operations and saves the file under the new name before any
    // mark is made.
    auto other = open("B");
    EXPECT_TRUE(other.operationIDs().empty());
    EXPECT_EQ(stored(), json::parse(R"({"deviceSession":"B","operations":{}})"));
}

TEST_F(OxaOperationJournalTests, AnUnreadableFileStartsEmpty) {
    // The cases are text that is not JSON, missing operations, a state name the journal does not
    // accept, and a date without a time of day.
    for (const char* text : {"not json", R"({"deviceSession":"A"})",
                             R"({"deviceSession":"A","operations":{"x":{"state":"pending","updatedAt":"2026-01-01T00:00:00Z"}}})",
                             R"({"deviceSession":"A","operations":{"x":{"state":"running","updatedAt":"2026-01-01"}}})"}) {
        SCOPED_TRACE(text);
        store(text);
        EXPECT_TRUE(open("A").operationIDs().empty());
        EXPECT_EQ(stored()["operations"], Json::object());
    }
}

TEST_F(OxaOperationJournalTests, ResetAndTheJournalWithoutAFile) {
    auto journal = open("A");
    journal.markRunning("op");
    journal.reset("B");
    EXPECT_EQ(journal.deviceSession(), "B");
    EXPECT_TRUE(journal.operationIDs().empty());
    EXPECT_EQ(stored()["deviceSession"], "B");

    // Without a path there is no file to write, yet marks are still answered from memory.
    OxaOperationJournal memory(std::nullopt, "A", clock);
    memory.markFailed("op", "No");
    EXPECT_EQ(memory.outcome("op").state, OxaOperationState::failed);
}

} // namespace
} // namespace oxa
