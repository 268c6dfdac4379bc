// The player's own memory actions over the account's real tables: after each action, every row
// of user_memory and oxa_observation (and the count of observation dismissals) is read back
// with plain SQL, so what is checked is what the next launch, the dream and the coach read.

#include "application/memory/OxaMemoryActions.h"

#include "application/leakanalysis/TaskRunner.h"
#include "application/memory/MemoryDreamer.h"
#include "infrastructure/repositories/LeakTestFixtures.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"
#include "infrastructure/repositories/SQLiteOxaObservationRepository.h"
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>

namespace oxa {
namespace {

using namespace testing;
using Case = OxaMemoryActions::Failure::Case;

// The fixed present for the observation repository's clock and for the times the tests pass in.
// The planted observations expire on 1 July 2024, one month later, so they are still current at
// this time. OxaMemoryActions is built without a clock here, so the times it stamps itself do not
// follow this value.
const Date actionsNow = day(2024, 6, 1);

// Ann plays cash and tournaments under one poker account, Bob cash under another. The stored
// memories are named by their content: A (Ann's cash), B (Ann's tournaments), D (Ann's cash,
// dismissed), E (Bob's cash), K (the account's, Ann's name) and L (Ann's legacy memory).
class MemoryActionsAccount {
public:
    // The two identities come first because the memories, observations and hands below carry their
    // IDs, and because their labels must be known before rows() prints anything. What is planted
    // here is the baseline that storedMemories and storedObservations spell out, so a change to
    // one needs the same change in the other.
    MemoryActionsAccount() {
        ann = insertIdentity(database, "Ann");
        bob = insertIdentity(database, "Bob");
        labels[ann.rawValue.string()] = "ann";
        labels[bob.rawValue.string()] = "bob";
        a = remember("A", MemoryOwnership::scoped, ann, GameFormat::cash);
        remember("B", MemoryOwnership::scoped, ann, GameFormat::tournament);
        d = remember("D", MemoryOwnership::scoped, ann, GameFormat::cash, MemoryStatus::dismissed);
        // The hero name is passed because remember() defaults to Ann. With that default, a clear
        // by the hero name Ann could also take E, which one test expects to survive.
        remember("E", MemoryOwnership::scoped, bob, GameFormat::cash, MemoryStatus::active, "Bob");
        // K belongs to no single poker identity but still carries the hero name Ann. So it goes
        // both when Ann's cash scope is cleared, as the account's memory, and when everything
        // under the hero name is cleared.
        k = remember("K", MemoryOwnership::account, std::nullopt, std::nullopt);
        l = remember("L", MemoryOwnership::legacy, std::nullopt, std::nullopt);
        observe("ann-cash", ann, "Ann", GameFormat::cash);
        observe("ann-tournament", ann, "Ann", GameFormat::tournament);
        observe("bob-cash", bob, "Bob", GameFormat::cash);
        // Dismissing takes the observation out of oxa_observation and leaves one row in
        // oxa_observation_dismissal. That is why ann-dismissed is absent from storedObservations
        // and why an untouched account counts one dismissal.
        observations->dismissObservation(observe("ann-dismissed", ann, "Ann", GameFormat::cash), day(2024, 5, 2));
        annCashHand = hand("ann-cash-hand", ann, GameFormat::cash, "Ann");
        annTournamentHand = hand("ann-tournament-hand", ann, GameFormat::tournament, "Ann");
        bobCashHand = hand("bob-cash-hand", bob, GameFormat::cash, "Bob");
    }

    // "<content> <category> <provenance> <ownership> <identity> <format> <status>", sorted.
    std::vector<std::string> memoryRows() {
        return rows("SELECT content, category, provenanceSource, ownership, pokerIdentityID, gameFormat, status "
                    "FROM user_memory");
    }
    // "<subject> <kind> <subject type> <title>: <body> <evidence> <source> <identity> <hero> <format>
    // <expiry>", sorted.
    std::vector<std::string> observationRows() {
        // The expiry is reduced to 'never' or 'expires', so the expected lines need no timestamp.
        // The colon joined to the title keeps title and body apart in a line.
        return rows("SELECT subjectID, kind, subjectType, title || ':', body, evidenceJSON, source, pokerIdentityID, "
                    "heroUsername, gameFormat, CASE WHEN expiresAt IS NULL THEN 'never' ELSE 'expires' END "
                    "FROM oxa_observation");
    }
    // COUNT(*) returns one row even for an empty table, so the optional can be dereferenced
    // without a check.
    int64_t dismissals() {
        return database.read([](DatabaseConnection& connection) {
            return *connection.fetchInt64("SELECT COUNT(*) FROM oxa_observation_dismissal");
        });
    }

    // Members are built in the order they are declared: the repositories take the database handle
    // and the actions take the repositories, so the database has to stay first and actions after
    // all three. Tests can also write through these repositories and reach the same tables as the
    // actions.
    PlantedDatabase database;
    std::shared_ptr<SQLiteUserMemoryRepository> memories = std::make_shared<SQLiteUserMemoryRepository>(database.handle());
    std::shared_ptr<SQLiteOxaObservationRepository> observations =
        std::make_shared<SQLiteOxaObservationRepository>(database.handle(), std::make_shared<FixedClock>(actionsNow));
    std::shared_ptr<SQLiteHandRepository> hands = std::make_shared<SQLiteHandRepository>(database.handle());
    OxaMemoryActions actions{memories, observations, hands};
    PokerIdentityID ann;
    PokerIdentityID bob;
    // Copies of the memories as they were inserted. An action changes the table and not these, so
    // after a dismissal account.a still says active.
    UserMemory a, d, k, l;
    Uuid annCashHand, annTournamentHand, bobCashHand;

private:
    // Inserts a memory through the repository and returns the same value, so the caller has the ID
    // that was made here. Category, confidence, provenance and dates are the same for all planted
    // memories, and no key is set; the content is what names a row.
    UserMemory remember(const std::string& content, MemoryOwnership ownership, std::optional<PokerIdentityID> identity,
                        std::optional<GameFormat> format, MemoryStatus status = MemoryStatus::active,
                        const std::string& hero = "Ann") {
        UserMemory memory;
        memory.id = Uuid::random();
        memory.ownership = ownership;
        memory.pokerIdentityID = identity;
        memory.gameFormat = format;
        memory.heroUsername = hero;
        memory.category = MemoryCategory::tendencies;
        memory.content = content;
        memory.confidence = 0.7;
        // The source chat_dreamed sets the planted rows apart from the notes a player saves, which
        // are stored as user_stated.
        memory.provenance = {MemoryProvenance::Source::chatDreamed, std::nullopt};
        memory.status = status;
        memory.createdAt = day(2024, 1, 1);
        memory.updatedAt = memory.createdAt;
        memory.lastConfirmedAt = memory.createdAt;
        memories->insertMemory(memory);
        return memory;
    }

    // Saves one leak regression and returns its ID for a later dismissal. The subject is free text
    // used as the row's name; because it comes first in observationRows(), it also decides where
    // the line sorts.
    Uuid observe(const std::string& subject, const PokerIdentityID& identity, const std::string& hero, GameFormat format) {
        OxaObservation observation;
        observation.id = Uuid::random();
        observation.pokerIdentityID = identity;
        observation.heroUsername = hero;
        observation.gameFormat = format;
        observation.kind = OxaObservation::Kind::leakRegression;
        observation.subjectType = OxaObservation::SubjectType::leak;
        observation.subjectID = subject;
        observation.title = "Back again";
        observation.body = "The leak came back.";
        observation.evidenceIDs = {"e1"};
        observation.confidence = 0.7;
        observation.source = OxaObservation::Source::analysisRefresh;
        observation.createdAt = day(2024, 5, 1);
        observation.expiresAt = day(2024, 7, 1);
        observations->saveObservation(observation);
        return observation.id;
    }

    // Registers the new hand's ID under a readable label. A bookmark stores the hand's ID both as
    // its subject and in its evidence JSON, and rows() turns both into this label.
    Uuid hand(const std::string& label, const PokerIdentityID& identity, GameFormat format, const std::string& hero) {
        const Uuid id = insertHand(database, identity, format, hero);
        labels[id.string()] = label;
        return id;
    }

    // Each row's columns joined by spaces (NULL as "-"), the stored ids named by their labels.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> lines = database.read([&](DatabaseConnection& connection) {
            std::vector<std::string> read;
            for (const auto& row : connection.fetchAll(sql)) {
                std::string line;
                for (const DatabaseValue& value : row.values()) {
                    if (!line.empty()) line += ' ';
                    line += value.text().value_or("-");
                }
                read.push_back(std::move(line));
            }
            return read;
        });
        // Identity and hand IDs differ from account to account, so they are swapped for their
        // labels. The inner loop searches from the start again after each replacement, which
        // catches an ID that occurs more than once in a line; it ends because no label contains an
        // ID.
        for (auto& line : lines)
            for (const auto& [id, label] : labels)
                for (size_t at = line.find(id); at != std::string::npos; at = line.find(id)) line.replace(at, id.size(), label);
        // Sorted after the labels are in, because an order based on the raw IDs could differ from
        // run to run.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    std::map<std::string, std::string> labels;
};

// The lines stand in the order rows() returns them, since the vectors are compared element by
// element. A is at index 0, and the tests of dismissals replace storedMemories[0].
const std::vector<std::string> storedMemories = {
    "A tendencies chat_dreamed scoped ann cash active",
    "B tendencies chat_dreamed scoped ann tournament active",
    "D tendencies chat_dreamed scoped ann cash dismissed",
    "E tendencies chat_dreamed scoped bob cash active",
    "K tendencies chat_dreamed account - - active",
    "L tendencies chat_dreamed legacy - - active",
};
// Index 0 is Ann's cash observation and index 2 is Bob's; the clearing rows pick them by position.
const std::vector<std::string> storedObservations = {
    "ann-cash leak_regression leak Back again: The leak came back. [\"e1\"] analysis_refresh ann Ann cash expires",
    "ann-tournament leak_regression leak Back again: The leak came back. [\"e1\"] analysis_refresh ann Ann tournament "
    "expires",
    "bob-cash leak_regression leak Back again: The leak came back. [\"e1\"] analysis_refresh bob Bob cash expires",
};

// Sorts again because an added line can belong in the middle. A bookmark line starting with
// "ann-cash-hand" comes after "ann-cash leak_regression", since a space sorts before a hyphen, and
// before "ann-tournament".
std::vector<std::string> plus(std::vector<std::string> rows, const std::vector<std::string>& added) {
    rows.insert(rows.end(), added.begin(), added.end());
    std::sort(rows.begin(), rows.end());
    return rows;
}
// Erasing keeps the remaining lines in order, so no second sort is needed.
std::vector<std::string> without(std::vector<std::string> rows, const std::vector<std::string>& removed) {
    std::erase_if(rows, [&](const std::string& row) { return std::ranges::find(removed, row) != removed.end(); });
    return rows;
}
// The list is taken by value, so a from that refers to an element of storedMemories still holds
// its old text while the copy is being changed.
std::vector<std::string> replacing(std::vector<std::string> rows, const std::string& from, const std::string& to) {
    std::ranges::replace(rows, from, to);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The line expected for a bookmark made in Ann's cash scope. The hand's label fills the subject
// and the evidence, and the expiry reads 'never', unlike the planted observations. Identity, hero
// and format are fixed, so it does not fit another scope.
std::string bookmark(const std::string& hand, const std::string& body) {
    return fmt::format("{0} hand_bookmark hand Bookmarked hand: {1} [\"{0}\"] oxa_user_action ann Ann cash never", hand,
                       body);
}

// Each table row runs one action on a new account and compares both tables and the dismissal count
// with the expected result. A refused action expects the planted rows back unchanged, so the check
// covers partial writes as well as the reported failure.
TEST(OxaMemoryActionsTest, EachActionLeavesTheTablesAsThePlayerAsked) {
    // 1,500 user-perceived characters of two bytes each.
    std::string tildes1500, tildes1000;
    // The first 1,000 rounds fill tildes1000 and the last 500 fill tildes1500, which the next line
    // joins into the full 1,500. In UTF-8 that is 3,000 bytes, so a limit of 1,000 bytes would
    // leave 500 characters and not the expected 1,000.
    for (int index = 0; index < 1500; ++index) (index < 1000 ? tildes1000 : tildes1500) += "\u00f1";
    tildes1500 = tildes1000 + tildes1500;
    std::string letters800(800, 'x');

    // An empty failure means that the action must not throw one. The count defaults to 1 for the
    // observation dismissed in the fixture; only the clear by hero name expects 0.
    struct Row {
        const char* name;
        std::function<void(MemoryActionsAccount&)> action;
        std::optional<Case> failure;
        std::vector<std::string> memories;
        std::vector<std::string> observations;
        int64_t dismissals = 1;
    };
    // The scope is built inside the action, once the account exists, because it needs the identity
    // ID that this account was given.
    const auto scopeOf = [](MemoryActionsAccount& account, GameFormat format = GameFormat::cash) {
        return AnalysisScope(account.ann, "Ann", format);
    };
    const std::string note = "Plays evenings after work. preferences user_stated ";
    // The rows go through notes, bookmarks, dismissals and clears. The two clears differ in reach:
    // with a poker account, Ann's cash rows and the account's K go, while B, the legacy L and the
    // stored dismissal stay. Without one, everything under the hero name goes, whatever its format
    // or ownership, and Bob's rows remain.
    const std::vector<Row> rows{
        {"a note, trimmed, is Ann's cash memory that she stated",
         [&](auto& account) { account.actions.saveNote(" \n Plays evenings after work.\n\n", scopeOf(account)); },
         std::nullopt, plus(storedMemories, {note + "scoped ann cash active"}), storedObservations},
        {"a note without a poker account is the hero's legacy memory",
         [](auto& account) { account.actions.saveNote("Plays evenings after work.", AnalysisScope("Ann", GameFormat::cash)); },
         std::nullopt, plus(storedMemories, {note + "legacy - - active"}), storedObservations},
        {"a note of spaces and line breaks stores nothing",
         [&](auto& account) { account.actions.saveNote(" \n\t \n", scopeOf(account)); }, Case::emptyNote, storedMemories,
         storedObservations},
        {"a note of 1,500 characters keeps its first 1,000, not its first 1,000 bytes",
         [&](auto& account) { account.actions.saveNote(tildes1500, scopeOf(account)); }, std::nullopt,
         plus(storedMemories, {tildes1000 + " preferences user_stated scoped ann cash active"}), storedObservations},
        {"a bookmark of a cash hand keeps the trimmed note",
         [&](auto& account) { account.actions.bookmarkHand(account.annCashHand, "\n  Hero call too thin?  ", scopeOf(account)); },
         std::nullopt, storedMemories, plus(storedObservations, {bookmark("ann-cash-hand", "Hero call too thin?")})},
        {"a bookmark with a note of spaces is flagged for review",
         [&](auto& account) { account.actions.bookmarkHand(account.annCashHand, "   ", scopeOf(account)); }, std::nullopt,
         storedMemories, plus(storedObservations, {bookmark("ann-cash-hand", "Flagged for review")})},
        {"a bookmark's note of 800 characters keeps 500",
         [&](auto& account) { account.actions.bookmarkHand(account.annCashHand, letters800, scopeOf(account)); },
         std::nullopt, storedMemories, plus(storedObservations, {bookmark("ann-cash-hand", std::string(500, 'x'))})},
        {"two bookmarks of one hand are two rows",
         [&](auto& account) {
             // The two expected lines read the same, so it is the vector comparison, which counts
             // duplicates, that shows the second call added a row instead of overwriting the
             // first.
             account.actions.bookmarkHand(account.annCashHand, std::nullopt, scopeOf(account));
             account.actions.bookmarkHand(account.annCashHand, std::nullopt, scopeOf(account));
         },
         std::nullopt, storedMemories,
         plus(storedObservations, {bookmark("ann-cash-hand", "Flagged for review"),
                                   bookmark("ann-cash-hand", "Flagged for review")})},
        {"a tournament hand is not in the cash scope",
         [&](auto& account) { account.actions.bookmarkHand(account.annTournamentHand, "why", scopeOf(account)); },
         Case::missingHand, storedMemories, storedObservations},
        {"another poker account's hand is not in the scope",
         [&](auto& account) { account.actions.bookmarkHand(account.bobCashHand, "why", scopeOf(account)); },
         Case::missingHand, storedMemories, storedObservations},
        {"dismissing a cash memory keeps it, dismissed",
         [&](auto& account) { account.actions.dismissMemory(account.a.id, scopeOf(account)); }, std::nullopt,
         replacing(storedMemories, "A tendencies chat_dreamed scoped ann cash active",
                   "A tendencies chat_dreamed scoped ann cash dismissed"),
         storedObservations},
        {"dismissing the account's memory from a scope",
         [&](auto& account) { account.actions.dismissMemory(account.k.id, scopeOf(account, GameFormat::tournament)); },
         std::nullopt,
         replacing(storedMemories, "K tendencies chat_dreamed account - - active",
                   "K tendencies chat_dreamed account - - dismissed"),
         storedObservations},
        {"a memory of the other format is not in the list",
         [&](auto& account) { account.actions.dismissMemory(account.a.id, scopeOf(account, GameFormat::tournament)); },
         Case::missingMemory, storedMemories, storedObservations},
        {"a dismissed memory is not in the list",
         [&](auto& account) { account.actions.dismissMemory(account.d.id, scopeOf(account)); }, Case::missingMemory,
         storedMemories, storedObservations},
        {"a legacy memory applies to no scope",
         [&](auto& account) { account.actions.dismissMemory(account.l.id, scopeOf(account)); }, Case::missingMemory,
         storedMemories, storedObservations},
        {"clearing Ann's cash deletes its memories, dismissed ones too, and the account's, and its observations",
         [&](auto& account) { account.actions.clearScope(scopeOf(account)); }, std::nullopt,
         without(storedMemories, {"A tendencies chat_dreamed scoped ann cash active",
                                  "D tendencies chat_dreamed scoped ann cash dismissed",
                                  "K tendencies chat_dreamed account - - active"}),
         without(storedObservations, {storedObservations[0]})},
        {"clearing without a poker account deletes everything of the hero name, and its dismissals",
         [](auto& account) { account.actions.clearScope(AnalysisScope("Ann", GameFormat::cash)); }, std::nullopt,
         {"E tendencies chat_dreamed scoped bob cash active"}, {storedObservations[2]}, 0},
    };
    for (const auto& row : rows) {
        MemoryActionsAccount account;
        // Checks the starting point first: if the fixture and the expected lists disagree, the
        // test stops here instead of blaming the action.
        ASSERT_EQ(account.memoryRows(), storedMemories);
        ASSERT_EQ(account.observationRows(), storedObservations);
        std::optional<Case> failure;
        try {
            // Only the actions' own failure is caught. Another exception leaves the loop and fails
            // the test, so it cannot pass for a refusal.
            row.action(account);
        } catch (const OxaMemoryActions::Failure& error) {
            failure = error.value();
        }
        // Comparing the optionals covers both directions: a failure nobody expected, and an
        // expected one that did not come.
        EXPECT_EQ(failure, row.failure) << row.name;
        EXPECT_EQ(account.memoryRows(), row.memories) << row.name;
        EXPECT_EQ(account.observationRows(), row.observations) << row.name;
        EXPECT_EQ(account.dismissals(), row.dismissals) << row.name;
    }
}

// The stamp is checked against the system clock, read before and after the call, rather than
// against a fixed date.
TEST(OxaMemoryActionsTest, ASavedNoteIsStampedNowWithFullConfidence) {
    MemoryActionsAccount account;
    // The lower bound moves back by one millisecond because the stored time has lost its finer
    // part. With the clock at 10.0004 s, the note can read back as 10.000 s, which is below
    // 10.0004 but above the bound of 9.9994.
    const Date before = SystemClock().now().addingSeconds(-0.001); // stored to the millisecond
    account.actions.saveNote("Plays evenings.", AnalysisScope(account.ann, "Ann", GameFormat::cash));
    const Date after = SystemClock().now();
    // The planted memories are all tendencies, so asking for preferences returns just the new
    // note.
    const auto notes = account.memories->activeMemoriesForScope(AnalysisScope(account.ann, "Ann", GameFormat::cash),
                                                                MemoryCategory::preferences);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].confidence, 1.0);
    EXPECT_EQ(notes[0].provenance.note, "You asked OXA to remember this");
    EXPECT_GE(notes[0].createdAt, before);
    EXPECT_LE(notes[0].createdAt, after);
    // Equal times show that the note was stamped with a single time, so a new note counts as
    // confirmed when it was made.
    EXPECT_EQ(notes[0].updatedAt, notes[0].createdAt);
    EXPECT_EQ(notes[0].lastConfirmedAt, notes[0].createdAt);
}

// The dream holds copies of memories read before the coach answered; none of its later writes
// may bring back what the player dismissed in between.
TEST(OxaMemoryActionsTest, ADismissedMemoryStaysDismissedThroughLaterWrites) {
    const std::string dismissedA = "A tendencies chat_dreamed scoped ann cash dismissed";
    // The copy is passed by value, so each write can edit it freely. It still says active, so
    // writing it back whole would undo the dismissal.
    struct Row {
        const char* name;
        std::function<void(MemoryActionsAccount&, UserMemory stale)> write;
    };
    // Builds a new memory that takes over the stale copy's key and names that copy as the one it
    // supersedes. Its content "A, reworded" would show up as an extra line in memoryRows() if the
    // refused write left it behind.
    const auto replacement = [](MemoryActionsAccount& account, const UserMemory& stale) {
        UserMemory memory = UserMemory::forScope(AnalysisScope(account.ann, "Ann", GameFormat::cash), "Ann",
                                                 MemoryCategory::tendencies, stale.key, "A, reworded", std::nullopt, 0.8,
                                                 {MemoryProvenance::Source::chatDreamed, std::nullopt}, actionsNow,
                                                 actionsNow, actionsNow);
        memory.supersedesID = stale.id;
        return memory;
    };
    // The writes are update, insert, upsert by key, and supersede with and without a replacement.
    // Each must be refused by what the table says about A, since the copy gives no hint of the
    // dismissal.
    const std::vector<Row> rows{
        {"an update of the copy",
         [](auto& account, UserMemory stale) {
             stale.content = "A, updated";
             account.memories->updateMemory(stale);
         }},
        {"a confirmation of the copy",
         [](auto& account, UserMemory stale) {
             stale.lastConfirmedAt = actionsNow;
             account.memories->updateMemory(stale);
         }},
        {"the copy stored again", [](auto& account, UserMemory stale) { account.memories->insertMemory(stale); }},
        {"the copy stored by its key",
         [](auto& account, UserMemory stale) {
             // remember() gives the planted memories no key, so none of them was stored under this
             // one. The copy still has A's ID, and that has to be enough for the refusal.
             stale.key = "study_time";
             account.memories->upsertMemoryByKey(stale);
         }},
        {"a replacement", [&](auto& account, UserMemory stale) {
             account.memories->supersedeMemory(stale.id, replacement(account, stale), actionsNow);
         }},
        {"an expiry", [](auto& account, UserMemory stale) {
             account.memories->supersedeMemory(stale.id, std::nullopt, actionsNow);
         }},
    };
    for (const auto& row : rows) {
        MemoryActionsAccount account;
        const UserMemory stale = account.a;
        account.actions.dismissMemory(stale.id, AnalysisScope(account.ann, "Ann", GameFormat::cash));
        try {
            row.write(account, stale);
            // Reached only if the write did not throw. Without this line, a write that went
            // through quietly would skip the check of the error kind.
            ADD_FAILURE() << row.name << ": written over the dismissal";
        } catch (const UserMemoryRecordError& error) {
            // The kind matters: a record error for another reason would not show that the
            // dismissal was respected.
            EXPECT_EQ(error.kind(), UserMemoryRecordError::Kind::dismissed) << row.name;
        }
        // Read back after the throw, so a write that changed something before it failed is caught
        // too.
        EXPECT_EQ(account.memoryRows(), replacing(storedMemories, storedMemories[0], dismissedA)) << row.name;
    }
}

// Answers after the player dismissed the memory its proposals aim at, as a player may while
// the coach is thinking.
class DismissingWhileThinking final : public MemorySynthesisProviding {
public:
    std::function<void()> meanwhile;
    std::vector<MemoryMutation> proposals;
    QCoro::Task<std::vector<MemoryMutation>> synthesize(MemorySynthesisInput) override {
        // Runs the dismissal before answering, so it falls between the dreamer's request and its
        // handling of the proposals. The proposals are returned as a copy, and the input is
        // ignored.
        meanwhile();
        co_return std::vector<MemoryMutation>(proposals);
    }
};

// Runs the same race through the dreamer, once for each of four operations aimed at an existing
// memory. Unlike the repository calls in the test above, which throw, the dream is expected to
// finish normally and simply not apply the proposal.
TEST(OxaMemoryActionsTest, ADreamAnsweredAfterADismissalLeavesItDismissed) {
    for (const auto op : {MemoryMutation::Operation::update, MemoryMutation::Operation::confirm,
                          MemoryMutation::Operation::supersede, MemoryMutation::Operation::expire}) {
        MemoryActionsAccount account;
        const AnalysisScope scope(account.ann, "Ann", GameFormat::cash);
        auto provider = std::make_shared<DismissingWhileThinking>();
        // Captures the account and scope by reference, which holds because the dream runs to its
        // end inside this round of the loop.
        provider->meanwhile = [&] { account.actions.dismissMemory(account.a.id, scope); };
        MemoryMutation proposal;
        proposal.op = op;
        proposal.targetID = account.a.id;
        proposal.category = MemoryCategory::tendencies;
        proposal.content = "A, as the coach now puts it";
        proposal.confidence = 0.9;
        provider->proposals = {proposal};
        const MemoryDreamer dreamer{account.memories, provider, {}, [] { return actionsNow; }};
        MemorySynthesisInput input;
        input.heroUsername = "Ann";
        input.scope = scope;
        const MemoryDreamOutcome outcome = runTask(dreamer.run(input));
        // These two counts speak for update and confirm. The comparison below also covers
        // supersede and expire, since a replacement row or another status of A would alter the
        // lines.
        EXPECT_EQ(outcome.updated + outcome.confirmed, 0) << rawValue(op);
        EXPECT_EQ(account.memoryRows(), replacing(storedMemories, storedMemories[0],
                                                  "A tendencies chat_dreamed scoped ann cash dismissed"))
            << rawValue(op);
    }
}

} // namespace
} // namespace oxa
