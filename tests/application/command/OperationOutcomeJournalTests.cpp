/*
 * Exercises a journal that keeps an entry for each operation id, an order list that decides
 * eviction, and a JSON file that mirrors both. An operation is recorded as running and completed
 * later under the same id, and the file follows after each step. The fixture gives the journals of
 * one test the same path and the same fixed clock, so opening a second journal stands in for a
 * restart. Further tests cover capacity, clearing, damaged files, and storage that is absent or
 * cannot be written.
 */
#include "application/command/OperationOutcomeJournal.h"

#include "../TemporaryTestFolder.h"

#include "support/Files.h"
#include "support/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using Entry = OperationOutcomeJournal::Entry;

class OperationOutcomeJournalTest : public ::testing::Test {
protected:
    // Must stay ahead of the file path, whose initialiser calls folder.root(): members are
    // initialised in the order of their declaration.
    TemporaryTestFolder folder{"oxa-journal"};
    // The account folder does not exist until the first write.
    fs::path file = folder.root() / "account" / OperationOutcomeJournal::fileName;
    // The quarter second has an exact binary form, so a date can go through JSON text and still
    // compare equal.
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Date{800'000'000.25});

    // Journals opened this way share the file and the clock but no memory.
    OperationOutcomeJournal open(std::size_t capacity = OperationOutcomeJournal::defaultCapacity) {
        return OperationOutcomeJournal(file, capacity, clock);
    }
    // The date is read from the clock at this call and handed in with the entry; the journal does
    // not add it while recording.
    Entry running(const std::string& command) { return {command, "running", std::nullopt, clock->now()}; }
    Json stored() const { return Json::parse(readWholeFile(file)); }
    void writeFile(const std::string& text) {
        // An output stream does not create folders, and the journal may not have written yet.
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a journal reads the file. Opening it also truncates, which lets a test write one
        // text after another.
        std::ofstream(file) << text;
    }
};

TEST_F(OperationOutcomeJournalTest, ARecordSurvivesARestartWithItsOutcomeAndDate) {
    {
        // The enclosing block ends this journal before the next one opens, so what is read back
        // can come only from the file.
        OperationOutcomeJournal journal = open();
        journal.record("call-1", running("open_route"));
        // Separates the two dates: 800000000.25 + 2.5 = 800000002.75, the date expected below, so
        // completing replaces the recorded date.
        clock->advance(2.5);
        journal.complete("call-1", "Opened Settings.", false);
        journal.record("call-2", running("go_back"));
        // The last argument marks a failure: true stores "failed", false stores "completed".
        journal.complete("call-2", "There is no previous screen to go back to.", true);
    }
    const OperationOutcomeJournal reopened = open();
    EXPECT_EQ(reopened.order(), (std::vector<std::string>{"call-1", "call-2"}));
    EXPECT_EQ(reopened.entries().at("call-1"),
              (Entry{"open_route", "completed", "Opened Settings.", Date{800'000'002.75}}));
    EXPECT_EQ(reopened.entries().at("call-2").state, "failed");
    EXPECT_EQ(reopened.entries().at("call-2").result, "There is no previous screen to go back to.");
}

TEST_F(OperationOutcomeJournalTest, TheFileHoldsSecondsSince2001AndNoResultWhileRunning) {
    OperationOutcomeJournal journal = open();
    journal.record("call-1", running("sync_now"));
    // Compares raw text, so key names, key order and number format are pinned. A running entry has
    // no "result" key at all, rather than a null one.
    EXPECT_EQ(readWholeFile(file),
              R"({"entries":{"call-1":{"commandName":"sync_now","state":"running","updatedAt":800000000.25}},)"
              R"("order":["call-1"]})");
    journal.complete("call-1", "Refreshed the analysis.", false);
    EXPECT_EQ(readWholeFile(file),
              R"({"entries":{"call-1":{"commandName":"sync_now","state":"completed",)"
              R"("result":"Refreshed the analysis.","updatedAt":800000000.25}},"order":["call-1"]})");
}

TEST_F(OperationOutcomeJournalTest, TheNewestOperationsAreKeptAndTheFirstRecordedLeaveFirst) {
    OperationOutcomeJournal journal = open();
    // Fills the journal exactly to its default capacity of 256, so nothing has been evicted yet.
    for (int index = 1; index <= 256; ++index) journal.record("op-" + std::to_string(index), running("sync_now"));
    // Recording a known id again keeps its place and evicts nothing.
    journal.record("op-1", running("go_back"));
    EXPECT_EQ(journal.order().size(), 256u);
    EXPECT_EQ(journal.order().front(), "op-1");
    EXPECT_EQ(journal.entries().at("op-1").commandName, "go_back");

    // One more than fits. Although op-1 was just recorded again, it is the one to leave, because
    // its place dates from the first recording; op-2 becomes the oldest.
    journal.record("op-257", running("sync_now"));
    EXPECT_EQ(journal.order().size(), 256u);
    EXPECT_EQ(journal.order().front(), "op-2");
    EXPECT_EQ(journal.order().back(), "op-257");
    EXPECT_FALSE(journal.entries().contains("op-1"));
    // The file has to lose the entry too, or a restart would bring it back.
    EXPECT_FALSE(stored()["entries"].contains("op-1"));
    EXPECT_EQ(stored()["order"].size(), 256u);

    // Completing the evicted operation writes nothing and creates no record.
    const std::string before = readWholeFile(file);
    // A completion can arrive after its record is gone. It is ignored without an error, and the
    // file keeps its exact text.
    journal.complete("op-1", "Went back.", false);
    EXPECT_FALSE(journal.entries().contains("op-1"));
    EXPECT_EQ(readWholeFile(file), before);
}

TEST_F(OperationOutcomeJournalTest, ClearingEmptiesTheFileAndALaterCompletionOfAClearedIdWritesNothing) {
    OperationOutcomeJournal journal = open();
    journal.record("call-1", running("clear_memory"));
    journal.clear();
    EXPECT_EQ(readWholeFile(file), R"({"entries":{},"order":[]})");
    // Stands for a command that was still running when the journal was cleared; its late outcome
    // must not bring the cleared entry back.
    journal.complete("call-1", "OXA forgot what it knew about this poker account and format.", false);
    EXPECT_EQ(readWholeFile(file), R"({"entries":{},"order":[]})");
    // The next journaled command starts a new journal.
    journal.record("call-2", running("sync_now"));
    // Read through a second journal, to show that the new record reached the file.
    EXPECT_EQ(open().order(), (std::vector<std::string>{"call-2"}));
}

TEST_F(OperationOutcomeJournalTest, DamagedFilesLoadAsAnEmptyJournal) {
    // Each text breaks one requirement: valid JSON, both top-level keys, complete entries, a
    // numeric date, or an object at the top.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"entries\":"},
        {"no order", R"({"entries":{}})"},
        {"no entries", R"({"order":[]})"},
        {"an entry without its state", R"({"entries":{"a":{"commandName":"go_back","updatedAt":1}},"order":["a"]})"},
        {"a date as text", R"({"entries":{"a":{"commandName":"go_back","state":"running","updatedAt":"x"}},"order":["a"]})"},
        {"an array", "[]"},
    };
    for (const auto& [why, text] : cases) {
        writeFile(text);
        // Loading must not throw, so a damaged file costs the history but does not stop the app
        // from opening its journal.
        const OperationOutcomeJournal journal = open();
        EXPECT_TRUE(journal.entries().empty()) << why;
        EXPECT_TRUE(journal.order().empty()) << why;
    }
}

TEST_F(OperationOutcomeJournalTest, OrderWithoutRecordsIsDroppedAndRecordsWithoutOrderStayButAreNeverEvicted) {
    writeFile(R"({"entries":{"kept":{"commandName":"go_back","state":"completed","result":"Went back.","updatedAt":5},)"
              R"("orphan":{"commandName":"sync_now","state":"running","updatedAt":6}},"order":["ghost","kept"]})");
    // "ghost" has no entry and is dropped on loading, which leaves one of the two places in the
    // order free.
    OperationOutcomeJournal journal = open(2);
    EXPECT_EQ(journal.order(), (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(journal.entries().contains("orphan"));

    journal.record("new-1", running("sync_now"));
    // With "kept" and "new-1" the order is full, so this record pushes out "kept". The orphan is
    // not in the order and so is not counted: three entries remain in memory at a capacity of 2.
    journal.record("new-2", running("sync_now"));
    EXPECT_EQ(journal.order(), (std::vector<std::string>{"new-1", "new-2"}));
    EXPECT_FALSE(journal.entries().contains("kept"));
    EXPECT_TRUE(journal.entries().contains("orphan"));
}

TEST_F(OperationOutcomeJournalTest, WithoutAStoragePathTheJournalNeverTouchesTheDisk) {
    OperationOutcomeJournal journal(std::nullopt, OperationOutcomeJournal::defaultCapacity, clock);
    journal.record("call-1", running("sync_now"));
    journal.complete("call-1", "Refreshed the analysis.", false);
    EXPECT_EQ(journal.entries().at("call-1").state, "completed");
    // The account folder appears with the first write, so its absence shows that neither call
    // reached the disk.
    EXPECT_FALSE(fs::exists(folder.root() / "account"));
}

TEST_F(OperationOutcomeJournalTest, AnUnwritableFileKeepsTheJournalInMemory) {
    // A folder where the file should be: every write fails.
    fs::create_directories(file);
    // Opening already meets the folder in place of the file and has to yield a usable journal.
    OperationOutcomeJournal journal = open();
    journal.record("call-1", running("sync_now"));
    journal.complete("call-1", "Refreshed the analysis.", false);
    // Neither call threw, and the outcome can still be read. A failed write costs the record after
    // a restart, not during this run.
    EXPECT_EQ(journal.entries().at("call-1").result, "Refreshed the analysis.");
}

} // namespace
} // namespace oxa
