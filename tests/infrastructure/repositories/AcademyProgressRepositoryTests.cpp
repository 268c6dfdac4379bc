/*
 * Exercises the SQLite storage of Academy lessons: the progress row of a lesson, the state that
 * names the active attempt, and the answers given to checks. Starting a lesson goes through
 * saveLessonState, while later updates pass both the new progress and the progress the caller
 * believes is stored, and are refused as stale when the two no longer agree. Tests write through
 * the repository and read back through it, and use raw SQL where they need a row the repository
 * would not produce or want to see the stored text.
 */
#include "infrastructure/repositories/SQLiteAcademyProgressRepository.h"

#include "LeakTestFixtures.h"
#include "infrastructure/database/DatabaseError.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace testing;

// Each call draws a new attemptID, so two progresses for the same lesson are different attempts.
// Tests keep the object they saved and copy it to build the next or expected value.
AcademyLessonProgress progressFor(std::string lessonID, Date startedAt = day(2024, 1, 1)) {
    AcademyLessonProgress progress;
    progress.lessonID = std::move(lessonID);
    progress.contentVersion = "v1";
    progress.attemptID = Uuid::random();
    progress.startedAt = startedAt;
    progress.updatedAt = startedAt;
    return progress;
}

// Ties the answer to the given progress by both attemptID and lessonID, which lets it pass the
// stale check; its own ID is new on each call.
AcademyCheckAttempt attemptFor(const AcademyLessonProgress& progress, Date answeredAt = day(2024, 1, 2)) {
    return AcademyCheckAttempt{Uuid::random(), progress.attemptID, progress.lessonID, "check-1", {"c2", "c1"},
                               AcademyCheckKind::singleChoice, {"r1"}, true, false, "v1", answeredAt};
}

class AcademyProgressRepositoryTest : public ::testing::Test {
protected:
    // Passes only for the repository's own error of the stale kind. Another exception type escapes
    // and fails the test, and FAIL leaves just this helper, so the checks after the call still
    // run.
    void expectStale(const std::function<void()>& write) {
        try {
            write();
            FAIL() << "expected staleAttempt";
        } catch (const AcademyProgressRepositoryError& error) {
            EXPECT_EQ(error.kind(), AcademyProgressRepositoryError::Kind::staleAttempt);
            EXPECT_EQ(error.description(), "This Academy lesson changed before the update could be saved.");
        }
    }
    // Runs SQL past the repository and its checks, to damage or remove rows.
    void plant(std::string_view sql) {
        database.write([&](DatabaseConnection& connection) { connection.execute(sql); });
    }

    // Must stay declared before the repository, whose initializer takes the handle of this member;
    // members are built in declaration order. GoogleTest creates a new fixture object for each
    // test, so no rows carry over.
    PlantedDatabase database;
    SQLiteAcademyProgressRepository repository{database.handle()};
};

TEST_F(AcademyProgressRepositoryTest, EmptyDatabaseHasNoActiveLessonAndNoRows) {
    const auto state = repository.fetchAcademyState();
    EXPECT_FALSE(state.activeLessonID);
    EXPECT_FALSE(state.activeAttemptID);
    // With no state row the read gives distantPast instead of failing, which a later test uses to
    // tell that no row exists.
    EXPECT_EQ(state.updatedAt, Date::distantPast());
    EXPECT_TRUE(repository.fetchLessonProgress().empty());
    EXPECT_TRUE(repository.fetchCheckAttempts(std::nullopt).empty());
}

TEST_F(AcademyProgressRepositoryTest, StartingALessonStoresItAndMakesItActive) {
    auto progress = progressFor("lesson.a");
    progress.revealedHintCheckIDs = {"z", "a", "m"};
    repository.saveLessonState(progress);
    EXPECT_EQ(repository.fetchLessonProgress(), std::vector<AcademyLessonProgress>{progress});
    EXPECT_EQ(repository.fetchAcademyState(), (AcademyPersistedState{"lesson.a", progress.attemptID, progress.updatedAt}));
    // Reads the column itself, since the repository's read would not show the order: hints given
    // as z, a, m are stored sorted.
    const auto stored = database.read([](DatabaseConnection& connection) {
        return *connection.fetchText("SELECT revealedHintCheckIDsJSON FROM academy_lesson_progress");
    });
    EXPECT_EQ(stored, R"(["a","m","z"])");
}

TEST_F(AcademyProgressRepositoryTest, GuardedSaveWithoutAStoredRowIsStaleAndWritesNothing) {
    const auto progress = progressFor("lesson.a");
    // New and expected progress are the same object, so nothing in them can disagree; the save is
    // refused because there is no row to update. A guarded save does not create one, that is left
    // to saveLessonState.
    expectStale([&] { repository.saveLessonProgress(progress, progress); });
    EXPECT_TRUE(repository.fetchLessonProgress().empty());
}

TEST_F(AcademyProgressRepositoryTest, GuardIgnoresDatesButNotCountsOrHints) {
    const auto stored = progressFor("lesson.a");
    repository.saveLessonState(stored);
    auto next = stored;
    next.phaseIndex = 1;

    // The expected value is wrong only in its dates, by years, and the save still goes through.
    auto datesDiffer = stored;
    datesDiffer.updatedAt = day(2030, 1, 1);
    datesDiffer.completedAt = day(2030, 1, 1);
    repository.saveLessonProgress(next, datesDiffer);
    EXPECT_EQ(repository.fetchLessonProgress().at(0).phaseIndex, 1);

    auto countDiffers = next;
    countDiffers.correctCount = 5;
    auto hintsDiffer = next;
    hintsDiffer.revealedHintCheckIDs = {"check-1"};
    auto further = next;
    further.phaseIndex = 2;
    // The row now equals next, with phaseIndex 1. The first two values differ from it in one
    // field, and stored still has the phase index from before the first save. Each attempt to
    // reach phaseIndex 2 must be refused.
    for (const auto& expected : {countDiffers, hintsDiffer, stored})
        expectStale([&] { repository.saveLessonProgress(further, expected); });
    EXPECT_EQ(repository.fetchLessonProgress().at(0).phaseIndex, 1);
}

TEST_F(AcademyProgressRepositoryTest, CheckAttemptOfAnotherAttemptIsStaleAndStoresNothing) {
    const auto stored = progressFor("lesson.a");
    repository.saveLessonState(stored);
    auto attempt = attemptFor(stored);
    // The lesson and the expected progress both match the stored row; only the attempt the answer
    // belongs to is foreign. That alone must stop the answer and the new count from being stored.
    attempt.lessonAttemptID = Uuid::random();
    auto next = stored;
    next.answeredCount = 1;
    expectStale([&] { repository.recordCheckAttempt(attempt, next, stored, false); });
    EXPECT_TRUE(repository.fetchCheckAttempts(std::nullopt).empty());
    EXPECT_EQ(repository.fetchLessonProgress().at(0).answeredCount, 0);
}

TEST_F(AcademyProgressRepositoryTest, DuplicateAttemptIDRollsBackTheProgress) {
    const auto stored = progressFor("lesson.a");
    repository.saveLessonState(stored);
    const auto attempt = attemptFor(stored);
    auto next = stored;
    next.answeredCount = 1;
    repository.recordCheckAttempt(attempt, next, stored, false);
    auto after = next;
    after.answeredCount = 2;
    // The expected progress matches, so the stale check passes and the failure comes from the
    // repeated attempt ID in the database. The count staying at 1 instead of 2 shows that progress
    // and answer are written in one transaction.
    EXPECT_THROW(repository.recordCheckAttempt(attempt, after, next, false), DatabaseError);
    EXPECT_EQ(repository.fetchLessonProgress().at(0).answeredCount, 1);
    EXPECT_EQ(repository.fetchCheckAttempts("lesson.a"), std::vector<AcademyCheckAttempt>{attempt});
}

TEST_F(AcademyProgressRepositoryTest, CompletingTheActiveAttemptClearsTheState) {
    const auto stored = progressFor("lesson.a");
    repository.saveLessonState(stored);
    auto done = stored;
    done.phase = AcademyLessonPhase::done;
    done.answeredCount = 1;
    done.correctCount = 1;
    done.updatedAt = day(2024, 1, 3);
    done.completedAt = done.updatedAt;
    // The final argument marks the lesson as completed. The state loses its lesson and attempt but
    // takes the updatedAt of the finished progress, 3 January, so it differs from a state that was
    // never stored.
    repository.recordCheckAttempt(attemptFor(stored), done, stored, true);
    EXPECT_EQ(repository.fetchAcademyState(), (AcademyPersistedState{std::nullopt, std::nullopt, day(2024, 1, 3)}));
}

TEST_F(AcademyProgressRepositoryTest, CompletingLeavesAStateNamingAnotherAttemptOrNoStateAlone) {
    const auto first = progressFor("lesson.a");
    const auto second = progressFor("lesson.b", day(2024, 1, 5));
    repository.saveLessonState(first);
    repository.saveLessonState(second); // lesson.b is now the active one
    auto done = first;
    done.phase = AcademyLessonPhase::done;
    // Finishing lesson.a succeeds although lesson.b is active; the state is cleared only when it
    // names the attempt being completed.
    repository.recordCheckAttempt(attemptFor(first), done, first, true);
    EXPECT_EQ(repository.fetchAcademyState().activeLessonID, "lesson.b");

    // With the state row gone, completing the second lesson must still succeed and must not bring
    // the row back.
    plant("DELETE FROM academy_state");
    auto again = second;
    again.phase = AcademyLessonPhase::done;
    repository.recordCheckAttempt(attemptFor(second), again, second, true);
    EXPECT_EQ(repository.fetchAcademyState().updatedAt, Date::distantPast()); // no row was created
}

TEST_F(AcademyProgressRepositoryTest, AttemptsOfAllLessonsAreNewestFirst) {
    const auto a = progressFor("lesson.a");
    const auto b = progressFor("lesson.b");
    repository.saveLessonState(a);
    repository.saveLessonState(b);
    // Passing the same progress as new and expected value adds an answer while leaving the
    // progress as it is, so it can be repeated without tripping the stale check.
    repository.recordCheckAttempt(attemptFor(a, day(2024, 2, 1)), a, a, false);
    repository.recordCheckAttempt(attemptFor(b, day(2024, 3, 1)), b, b, false);
    const auto attempts = repository.fetchCheckAttempts(std::nullopt);
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].lessonID, "lesson.b");
    // Concept IDs keep the order they were given in, unlike the hints, which are stored sorted.
    EXPECT_EQ(attempts[0].conceptIDs, (std::vector<std::string>{"c2", "c1"}));
    EXPECT_EQ(repository.fetchCheckAttempts("lesson.a").size(), 1u);
}

// Attempts answered at the same time come the one stored last first, in the full read and in
// the visit of their concepts alike; a visit that stops reads no further.
TEST_F(AcademyProgressRepositoryTest, AttemptsOfEqualTimesAreNewestStoredFirstAndTheVisitStopsWhenAsked) {
    const auto a = progressFor("lesson.a");
    repository.saveLessonState(a);
    std::vector<AcademyCheckAttempt> stored;
    int index = 0;
    for (const Date answeredAt : {day(2024, 2, 1), day(2024, 2, 3), day(2024, 2, 2), day(2024, 2, 3), day(2024, 2, 1)}) {
        stored.push_back(attemptFor(a, answeredAt));
        stored.back().conceptIDs = {"c" + std::to_string(index++)};
        // The index has already been advanced by the line above, so c0 is wrong, c1 right, c2
        // wrong, c3 right and c4 wrong.
        stored.back().isCorrect = index % 2 == 0;
        repository.recordCheckAttempt(stored.back(), a, a, false);
    }
    // The two answers of 3 February come first, index 3 before 1 because it was stored later; then
    // index 2 of 2 February, then 4 before 0 for 1 February.
    const std::vector<AcademyCheckAttempt> newestFirst{stored[3], stored[1], stored[2], stored[4], stored[0]};
    EXPECT_EQ(repository.fetchCheckAttempts(std::nullopt), newestFirst);
    for (const size_t wanted : {size_t(1), size_t(3), size_t(5)}) {
        std::vector<std::pair<std::vector<std::string>, bool>> visited;
        repository.visitAnsweredConcepts([&](const std::vector<std::string>& conceptIDs, bool isCorrect) {
            visited.emplace_back(conceptIDs, isCorrect);
            // Returning true asks for the next answer. With wanted at 1 the first call already
            // returns false; with 5 the stop falls on the last answer.
            return visited.size() < wanted;
        });
        ASSERT_EQ(visited.size(), wanted);
        for (size_t i = 0; i < wanted; ++i) {
            EXPECT_EQ(visited[i].first, newestFirst[i].conceptIDs) << i;
            EXPECT_EQ(visited[i].second, newestFirst[i].isCorrect) << i;
        }
    }
}

TEST_F(AcademyProgressRepositoryTest, DamagedRowsFailTheReadWithTheirOwnError) {
    struct Case {
        const char* sql;
        AcademyProgressRepositoryError::Kind kind;
        const char* description;
    };
    const Case cases[] = {
        {"UPDATE academy_lesson_progress SET revealedHintCheckIDsJSON = '[1]'",
         AcademyProgressRepositoryError::Kind::invalidResponses, "Invalid Academy check responses '[1]'."},
        {"UPDATE academy_lesson_progress SET phase = 'read'", AcademyProgressRepositoryError::Kind::invalidPhase,
         "Invalid Academy lesson phase 'read'."},
        {"UPDATE academy_lesson_progress SET attemptID = 'nope'", AcademyProgressRepositoryError::Kind::invalidAttemptID,
         "Invalid Academy attempt ID 'nope'."},
    };
    for (const auto& item : cases) {
        // Each case starts from one intact row, so the error can only come from the damage planted
        // next. The error text must quote the bad value. '[1]' is valid JSON, but its element is
        // not a string.
        plant("DELETE FROM academy_lesson_progress");
        repository.saveLessonState(progressFor("lesson.a"));
        plant(item.sql);
        try {
            repository.fetchLessonProgress();
            ADD_FAILURE() << item.sql;
        } catch (const AcademyProgressRepositoryError& error) {
            EXPECT_EQ(error.kind(), item.kind);
            EXPECT_EQ(error.description(), item.description);
        }
    }
    // The lesson.a row still has its broken attempt ID from the last case, so the rest works on
    // lesson.b and reads only answers.
    const auto progress = progressFor("lesson.b");
    repository.saveLessonState(progress);
    repository.recordCheckAttempt(attemptFor(progress), progress, progress, false);
    plant("UPDATE academy_check_attempt SET kind = 'quiz'");
    EXPECT_THROW(repository.fetchCheckAttempts(std::nullopt), AcademyProgressRepositoryError);
    // The kind is still 'quiz' here, yet the visit must report the concepts: '{}' is valid JSON
    // but not a list.
    plant("UPDATE academy_check_attempt SET conceptIDsJSON = '{}'");
    try {
        repository.visitAnsweredConcepts([](const std::vector<std::string>&, bool) { return true; });
        ADD_FAILURE() << "damaged concepts were visited";
    } catch (const AcademyProgressRepositoryError& error) {
        EXPECT_EQ(error.kind(), AcademyProgressRepositoryError::Kind::invalidConcepts);
    }
}

} // namespace
} // namespace oxa
