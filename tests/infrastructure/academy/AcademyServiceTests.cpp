/*
 * Exercises AcademyService against a real database: opening, resuming and retaking lessons,
 * answering checks, refusing sessions that no longer fit, and the overview and learning summary
 * read back from stored progress. Operations take a session and return a new one, so a test has to
 * pass on the latest; holding on to an older one is how the stale cases are made. Side effects are
 * checked through the fixture's write counter, usage log and repository. Since the fixture's clock
 * moves at each reading, comparing whole progress values also shows whether a time was touched.
 */
#include "AcademyServiceFixture.h"

#include "application/repositories/AcademyProgressRepository.h"

#include <gtest/gtest.h>

#include <functional>

namespace oxa {
namespace {

using namespace testing;

// Passes only when the operation throws an AcademyServiceError equal to the expected one. An
// exception of another type is not caught here and leaves the test as a failure, so a storage
// error cannot be mistaken for a refusal.
void expectAcademyError(const std::function<void()>& operation, AcademyServiceError expected) {
    try {
        operation();
        ADD_FAILURE() << "expected " << expected.description();
    } catch (const AcademyServiceError& error) {
        EXPECT_EQ(error, expected) << error.description();
    }
}

class AcademyServiceTest : public ::testing::Test, public AcademyServiceFixture {};

// MARK: starting and resuming

TEST_F(AcademyServiceTest, ANewAttemptIsStoredActiveAndRecorded) {
    const auto result = service.startLesson("basics.seats", AcademyLessonAccess::standard);
    EXPECT_TRUE(result.isNewAttempt);
    const auto& progress = result.session.progress;
    EXPECT_EQ(progress.lessonID, "basics.seats");
    EXPECT_EQ(progress.contentVersion, "2026.1");
    // The phase is teach for the whole run through the steps, checks included; phaseIndex says
    // which step it is. It changes to done on completion.
    EXPECT_EQ(progress.phase, AcademyLessonPhase::teach);
    EXPECT_EQ(progress.phaseIndex, 0);
    // Two clock readings would lie 60 seconds apart, so equality means that both times come from a
    // single reading.
    EXPECT_EQ(progress.startedAt, progress.updatedAt);
    EXPECT_FALSE(progress.completedAt);
    EXPECT_EQ(repository->fetchLessonProgress(), std::vector{progress});
    EXPECT_EQ(repository->fetchAcademyState().activeAttemptID, progress.attemptID);
    EXPECT_EQ(usage->entries, (std::vector<AcademyUsageLog::Entry>{
                                  {UsageEventKind::lessonStarted, "basics.seats", {{"curriculumVersion", "2026.1"}}}}));
}

TEST_F(AcademyServiceTest, TheActiveAttemptResumesWithoutAWrite) {
    const auto first = service.startLesson("basics.seats", AcademyLessonAccess::standard);
    const auto advanced = service.advance(first.session);
    // Taken after the advance, so that the start and the step forward are not counted against the
    // resume.
    const int writesBefore = repository->writes;

    const auto resumed = service.startLesson("basics.seats", AcademyLessonAccess::standard);
    EXPECT_FALSE(resumed.isNewAttempt);
    EXPECT_EQ(resumed.session.progress, advanced.progress);
    EXPECT_EQ(repository->writes, writesBefore);
    // The one entry is from the first start; resuming records no second lessonStarted.
    EXPECT_EQ(usage->entries.size(), 1u);
}

TEST_F(AcademyServiceTest, AnAttemptThatIsNotActiveResumesAndBecomesActiveUnchanged) {
    const auto seats = service.startLesson("basics.seats", AcademyLessonAccess::standard);
    // Opening another lesson takes over the active place but leaves the seats attempt stored,
    // which is what the next start finds.
    service.startLesson("basics.board", AcademyLessonAccess::standard);
    const int writesBefore = repository->writes;

    const auto resumed = service.startLesson("basics.seats", AcademyLessonAccess::standard);
    EXPECT_FALSE(resumed.isNewAttempt);
    EXPECT_EQ(resumed.session.progress, seats.session.progress);
    // The single write moves the active place back to seats. The progress is equal as a whole,
    // updatedAt included, so resuming does not count as activity in the lesson.
    EXPECT_EQ(repository->writes, writesBefore + 1);
    const auto state = repository->fetchAcademyState();
    EXPECT_EQ(state.activeLessonID, "basics.seats");
    EXPECT_EQ(state.activeAttemptID, seats.session.progress.attemptID);
}

TEST_F(AcademyServiceTest, ACompletedLessonOpensForReviewAndARetakeKeepsTheFirstCompletion) {
    const auto done = completeLesson("basics.seats");
    ASSERT_TRUE(done.progress.completedAt);
    // Board becomes the active lesson here, so the comparison of states below would show it if the
    // review of seats took that place.
    service.startLesson("basics.board", AcademyLessonAccess::standard);
    const auto stateBefore = repository->fetchAcademyState();
    const int writesBefore = repository->writes;

    const auto review = service.startLesson("basics.seats", AcademyLessonAccess::standard);
    EXPECT_FALSE(review.isNewAttempt);
    EXPECT_EQ(review.session.progress, done.progress);
    EXPECT_EQ(repository->writes, writesBefore);
    EXPECT_EQ(repository->fetchAcademyState(), stateBefore);

    const auto retake = service.retakeLesson("basics.seats");
    EXPECT_TRUE(retake.isNewAttempt);
    EXPECT_NE(retake.session.progress.attemptID, done.progress.attemptID);
    EXPECT_EQ(retake.session.progress.phase, AcademyLessonPhase::teach);
    EXPECT_EQ(retake.session.progress.phaseIndex, 0);
    EXPECT_EQ(retake.session.progress.answeredCount, 0);
    // The new attempt begins with zero counts but carries the first completion date, so the lesson
    // counts as completed while the retake is still running.
    EXPECT_EQ(retake.session.progress.completedAt, done.progress.completedAt);

    // Completing the retake is no mastery: no completion event, no rank change.
    const auto entriesBefore = usage->entries.size();
    // Three calls finish the lesson: one past the teaching step, then one right answer for each of
    // its two checks.
    auto session = service.advance(retake.session);
    session = service.answerCheck({"bb"}, session, false).session;
    const auto last = service.answerCheck({"one_and_a_half"}, session, false);
    EXPECT_FALSE(last.didMasterLesson);
    EXPECT_FALSE(last.rankAdvancement);
    EXPECT_EQ(last.session.progress.completedAt, done.progress.completedAt);
    EXPECT_EQ(usage->entries.size(), entriesBefore);
}

TEST_F(AcademyServiceTest, ALockedChapterOpensItsFirstLessonAndTheBypassingStartsOpenTheRest) {
    struct Case {
        const char* name;
        std::function<AcademyLessonStartResult(const AcademyService&)> start;
        bool locked;
    };
    const std::vector<Case> cases{
        {"first lesson, standard access",
         [](const AcademyService& s) { return s.startLesson("decisions.open", AcademyLessonAccess::standard); }, false},
        {"second lesson, standard access",
         [](const AcademyService& s) { return s.startLesson("decisions.fold", AcademyLessonAccess::standard); }, true},
        {"second lesson, admin access",
         [](const AcademyService& s) { return s.startLesson("decisions.fold", AcademyLessonAccess::admin); }, false},
        {"second lesson, retake", [](const AcademyService& s) { return s.retakeLesson("decisions.fold"); }, false},
        {"second lesson, from its leak",
         [](const AcademyService& s) { return s.startLessonForLeak("leak.fold_to_steal"); }, false},
    };
    for (const auto& row : cases) {
        // A fresh fixture for each row keeps the progress of one start from unlocking or resuming
        // a lesson in the next.
        AcademyServiceFixture fresh;
        SCOPED_TRACE(row.name);
        if (row.locked) {
            expectAcademyError([&] { row.start(fresh.service); }, AcademyServiceError::lessonLocked("decisions.fold"));
            // The refusal comes before anything is stored: there is no attempt and not even a
            // counted write.
            EXPECT_TRUE(fresh.repository->fetchLessonProgress().empty());
            EXPECT_EQ(fresh.repository->writes, 0);
        } else {
            EXPECT_TRUE(row.start(fresh.service).isNewAttempt);
        }
    }
    // Once the first chapter is done the second lesson starts for everyone.
    completeLesson("basics.seats");
    completeLesson("basics.board");
    EXPECT_TRUE(service.startLesson("decisions.fold", AcademyLessonAccess::standard).isNewAttempt);
}

TEST_F(AcademyServiceTest, UnknownLessonsAndLeaksAreRefusedBeforeAnyRead) {
    // With writes failing, a start that got as far as storing would throw std::runtime_error in
    // place of the expected error, so a lookup that came too late would show.
    repository->failsWrites = true;
    expectAcademyError([&] { service.startLesson("basics.nope", AcademyLessonAccess::admin); },
                       AcademyServiceError::lessonNotFound("basics.nope"));
    try {
        service.startLessonForLeak("leak.unknown");
        ADD_FAILURE();
    } catch (const AcademyServiceError& error) {
        // A leak without a mapping is reported as a lesson that was not found, with the leak's id
        // inside the name.
        EXPECT_EQ(error.description(), "Academy lesson 'mapping for leak.unknown' was not found.");
    }
    EXPECT_EQ(service.lessonIDForLeak("leak.limp"), "decisions.open");
    EXPECT_EQ(service.leakIDsForLesson("decisions.fold"), std::vector<std::string>{"leak.fold_to_steal"});
    EXPECT_TRUE(service.leakIDsForLesson("basics.seats").empty());
}

TEST_F(AcademyServiceTest, AFailedStartWriteRecordsNoUsage) {
    repository->failsWrites = true;
    // The store comes first and the usage event after it. The other way round, the log would hold
    // a start for an attempt that does not exist.
    EXPECT_THROW(service.startLesson("basics.seats", AcademyLessonAccess::standard), std::runtime_error);
    EXPECT_TRUE(usage->entries.empty());
    EXPECT_TRUE(repository->fetchLessonProgress().empty());
}

TEST(AcademyServiceRanks, TheHighestRankReachedByTheCompletedCount) {
    // Eight lessons, so that the last threshold can be reached: the fold lesson copied four times.
    auto structure = academyServiceStructure({0, 3, 8});
    auto copy = academyServiceCopy();
    for (int extra = 1; extra <= 4; ++extra) {
        const std::string id = "decisions.fold" + std::to_string(extra);
        // Index 3 is decisions.fold. A copied lesson has to be entered in three places under its
        // new id: the lesson list, its chapter's lessonIDs and the copy. Its order continues the
        // chapter, from 3 for the first copy to 6 for the fourth.
        Json lesson = structure["lessons"][3];
        lesson["id"] = id;
        lesson["order"] = 2 + extra;
        structure["lessons"].push_back(lesson);
        structure["chapters"][1]["lessonIDs"].push_back(id);
        copy["lessons"][id] = copy["lessons"]["decisions.fold"];
    }
    AcademyServiceFixture fixture(structure, copy);
    const std::vector<std::pair<int64_t, std::string>> cases{
        {0, "rank.1"}, {2, "rank.1"}, {3, "rank.2"}, {7, "rank.2"}, {8, "rank.3"}};
    // A rank is held from its threshold up to one below the next. With 0, 3 and 8, a count of 2 is
    // still rank.1, 3 and 7 are rank.2, and 8 is rank.3. No lesson is completed here; the rank
    // depends on the number alone.
    for (const auto& [count, rank] : cases) EXPECT_EQ(fixture.service.rankForCompletedCount(count).id, rank) << count;
}

// MARK: a running lesson

TEST_F(AcademyServiceTest, AWrongAnswerOnlyCountsAndARightOneMovesOn) {
    // The lesson has a teaching step at index 0 and the checks find and blinds at 1 and 2. One
    // advance therefore leads to find, where a wrong answer stays at 1 and the right one moves to
    // 2.
    auto session = service.advance(service.startLesson("basics.seats", AcademyLessonAccess::standard).session);
    const auto wrong = service.answerCheck({"btn"}, session, true);
    EXPECT_FALSE(wrong.evaluation.isCorrect);
    EXPECT_FALSE(wrong.didMasterLesson);
    EXPECT_EQ(wrong.session.progress.answeredCount, 1);
    EXPECT_EQ(wrong.session.progress.correctCount, 0);
    EXPECT_EQ(wrong.session.progress.phaseIndex, 1);
    EXPECT_GT(wrong.session.progress.updatedAt, session.progress.updatedAt);
    const auto attempts = repository->fetchCheckAttempts(std::nullopt);
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].checkID, "find");
    EXPECT_EQ(attempts[0].kind, AcademyCheckKind::identifyAnchor);
    // The concepts are stored with the attempt itself; the learning summary is later gathered from
    // these.
    EXPECT_EQ(attempts[0].conceptIDs, (std::vector<std::string>{"seats.button", "seats.blinds"}));
    EXPECT_EQ(attempts[0].responseIDs, std::vector<std::string>{"btn"});
    EXPECT_TRUE(attempts[0].usedHint);
    EXPECT_FALSE(attempts[0].isCorrect);
    EXPECT_EQ(attempts[0].lessonAttemptID, session.progress.attemptID);

    const auto right = service.answerCheck({"bb"}, wrong.session, true);
    EXPECT_TRUE(right.evaluation.isCorrect);
    EXPECT_EQ(right.session.progress.phaseIndex, 2);
    // Answers are counted, not checks: btn wrong and bb right make two answered and one correct
    // for the same check.
    EXPECT_EQ(right.session.progress.answeredCount, 2);
    EXPECT_EQ(right.session.progress.correctCount, 1);
    // An answer updates the attempt's progress in place, so there is still one entry and it equals
    // the session returned last.
    EXPECT_EQ(repository->fetchLessonProgress(), std::vector{right.session.progress});
}

// The first miss of a check keeps the answer back; the second miss of it in the same attempt
// (also after the lesson was left and resumed), or a miss after its hint, gives the whole
// answer. A new attempt starts over.
TEST(AcademyServiceMisses, TheSecondMissOfACheckGivesTheWholeAnswer) {
    Json copy = academyServiceCopy();
    copy["lessons"]["basics.seats"]["steps"]["find"]["answerFeedback"] = "The big blind is the seat with 1 in front.";
    copy["lessons"]["basics.seats"]["steps"]["blinds"]["answerFeedback"] = "The blinds put 1.5 in the pot.";
    AcademyServiceFixture fixture(academyServiceStructure(), copy);
    AcademyService& service = fixture.service;
    const AcademyCheckEvaluation notYet{false, "Not yet."};
    const AcademyCheckEvaluation findAnswer{false, "The big blind is the seat with 1 in front."};

    auto session = service.advance(service.startLesson("basics.seats", AcademyLessonAccess::standard).session);
    session = service.answerCheck({"btn"}, session, false).session; // the first miss
    // Resuming reads the attempt back through startLesson, so the miss before it must be known
    // from storage for the next one to count as the second.
    const auto resumed = service.startLesson("basics.seats", AcademyLessonAccess::standard).session;
    EXPECT_EQ(resumed.progress.attemptID, session.progress.attemptID);
    const auto second = service.answerCheck({"btn"}, resumed, false);
    // The first miss here gave "Not yet."; the second on the same check gives the text from
    // answerFeedback. A right answer afterwards still gets its usual feedback.
    EXPECT_EQ(second.evaluation, findAnswer);
    const auto right = service.answerCheck({"bb"}, second.session, false);
    EXPECT_EQ(right.evaluation, (AcademyCheckEvaluation{true, "Right."}));
    // The next check was never missed.
    const auto blinds = service.answerCheck({"one"}, right.session, false);
    // Misses are counted for each check separately: the two on find do not make the first miss on
    // blinds a second one.
    EXPECT_EQ(blinds.evaluation, notYet);
    ASSERT_TRUE(service.answerCheck({"one_and_a_half"}, blinds.session, false).didMasterLesson);

    const auto retaken = service.advance(service.retakeLesson("basics.seats").session);
    const auto again = service.answerCheck({"btn"}, retaken, false);
    // The two misses on find belong to the earlier attempt, so in the retake the same wrong answer
    // is a first miss again.
    EXPECT_EQ(again.evaluation, notYet);
    const auto found = service.answerCheck({"bb"}, again.session, false);
    // This is the first miss of blinds in the new attempt, so the hint flag alone brings out the
    // whole answer.
    EXPECT_EQ(service.answerCheck({"one"}, found.session, true).evaluation,
              (AcademyCheckEvaluation{false, "The blinds put 1.5 in the pot."}));
}

TEST_F(AcademyServiceTest, TheLastRightAnswerCompletesTheLessonAndRaisesTheRank) {
    // Completing board first makes seats the second completed lesson, and the count going from 1
    // to 2 is what raises the rank.
    completeLesson("basics.board");
    const auto opened = service.startLesson("basics.seats", AcademyLessonAccess::standard).session;
    // Clears the starts recorded so far, so the comparison below also proves that advancing and
    // answering record nothing before the completion.
    usage->entries.clear();
    auto session = service.advance(opened);
    session = service.answerCheck({"one"}, session, false).session; // not this check: graded wrong
    session = service.answerCheck({"bb"}, session, false).session;
    session = service.answerCheck({"one"}, session, false).session;
    const auto last = service.answerCheck({"one_and_a_half"}, session, false);
    EXPECT_TRUE(last.didMasterLesson);
    EXPECT_EQ(last.session.progress.phase, AcademyLessonPhase::done);
    // The index returns to 0 at the end, so it tells the position only together with the phase: 0
    // is the first step while teaching and has no step behind it once done.
    EXPECT_EQ(last.session.progress.phaseIndex, 0);
    EXPECT_EQ(last.session.progress.completedAt, last.session.progress.updatedAt);
    ASSERT_TRUE(last.rankAdvancement);
    EXPECT_EQ(last.rankAdvancement->previousRank.id, "rank.1");
    EXPECT_EQ(last.rankAdvancement->newRank.id, "rank.2");
    EXPECT_EQ(usage->entries, (std::vector<AcademyUsageLog::Entry>{
                                  {UsageEventKind::lessonCompleted,
                                   "basics.seats",
                                   {{"curriculumVersion", "2026.1"},
                                    {"answeredCount", "4"},
                                    {"correctCount", "2"},
                                    {"masteredCheckCount", "2"}}}}));
    // Completion also gives up the active place, so no lesson is active until another is opened.
    EXPECT_FALSE(repository->fetchAcademyState().activeLessonID);

    // A third lesson stays at the same rank.
    const auto third = service.answerCheck({"yes"}, service.retakeLesson("decisions.fold").session, false);
    EXPECT_TRUE(third.didMasterLesson);
    EXPECT_FALSE(third.rankAdvancement);
}

TEST_F(AcademyServiceTest, RunningLessonOperationsRefuseWhatTheStepDoesNotAllow) {
    const auto start = service.startLesson("basics.seats", AcademyLessonAccess::standard).session;
    const auto atCheck = service.advance(start);
    // Completing the attempt leaves start and atCheck behind what is stored. The rows below still
    // expect invalidSession and not a stale attempt, so the step is checked before the repository
    // compares progress.
    const auto done = complete(atCheck);
    auto outOfRange = start;
    // The lesson has steps 0 to 2, so 3 is the first index past the end.
    outOfRange.progress.phaseIndex = 3;
    auto otherLesson = start;
    otherLesson.progress.lessonID = "basics.board";
    auto noFinalCheck = service.startLesson("decisions.open", AcademyLessonAccess::standard).session;
    // Removing the final check leaves the teaching step as the last one. The lesson definition is
    // the session's own, so the change reaches this session only and the service's curriculum
    // keeps its steps.
    noFinalCheck.definition.steps.pop_back();
    const auto invalid = [](const char* reason) { return AcademyServiceError::invalidSession(reason); };
    struct Case {
        const char* name;
        std::function<void()> operation;
        AcademyServiceError expected;
    };
    const std::vector<Case> cases{
        {"advance on a check", [&] { service.advance(atCheck); },
         invalid("complete the current understanding check before continuing.")},
        {"advance past the last teaching step", [&] { service.advance(noFinalCheck); },
         invalid("a lesson cannot finish without a final mastery check.")},
        {"answer on a teaching step", [&] { service.answerCheck({"bb"}, start, false); },
         invalid("there is no active understanding check.")},
        {"answer a done lesson", [&] { service.answerCheck({"bb"}, done, false); },
         invalid("there is no active understanding check.")},
        {"hint on a teaching step", [&] { service.revealHint(start); }, invalid("there is no hint for the current check.")},
        {"step out of range", [&] { service.advance(outOfRange); }, invalid("the current lesson step is out of range.")},
        {"progress of another lesson", [&] { service.advance(otherLesson); },
         invalid("the progress and lesson IDs do not match.")},
        {"scenario of a done lesson", [&] { service.currentScenario(done); },
         invalid("there is no current lesson scenario.")},
    };
    // Read after all sessions have been prepared, because the preparation itself writes; from here
    // on the stored progress must not change.
    const auto stored = repository->fetchLessonProgress();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        expectAcademyError(row.operation, row.expected);
    }
    EXPECT_EQ(repository->fetchLessonProgress(), stored);
    EXPECT_EQ(service.advance(done).progress, done.progress); // a done lesson stays as it is
    EXPECT_EQ(service.currentScenario(atCheck).id, "preflop");
}

TEST_F(AcademyServiceTest, AStaleSessionIsRefusedAndNothingIsStored) {
    const auto opened = service.startLesson("basics.seats", AcademyLessonAccess::standard).session;
    const auto atCheck = service.advance(opened);
    const auto staleAtCheck = atCheck;
    // The hint is stored and moves the attempt on. That makes staleAtCheck, and opened before it,
    // older than the database, although find is still the current step for both.
    const auto newer = service.revealHint(atCheck);
    const auto stored = repository->fetchLessonProgress();

    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"answer", [&] { service.answerCheck({"bb"}, staleAtCheck, false); }},
        {"hint", [&] { service.revealHint(staleAtCheck); }},
        {"advance", [&] { service.advance(opened); }},
    };
    for (const auto& [name, operation] : cases) {
        SCOPED_TRACE(name);
        try {
            operation();
            ADD_FAILURE() << "expected a stale attempt";
        } catch (const AcademyProgressRepositoryError& error) {
            // The refusal comes from the repository, not from the service's own checks: the step
            // would allow each operation, and only the stored progress has moved. For the learner
            // it reads like any other failed save.
            EXPECT_EQ(error.kind(), AcademyProgressRepositoryError::Kind::staleAttempt);
            EXPECT_EQ(AcademyErrorPresentation::init(error).title, "Progress not saved");
        }
    }
    EXPECT_EQ(repository->fetchLessonProgress(), stored);
    // The refused answer left no check attempt either, so an attempt is not stored without the
    // progress that belongs to it.
    EXPECT_TRUE(repository->fetchCheckAttempts(std::nullopt).empty());
    EXPECT_EQ(newer.progress.revealedHintCheckIDs, std::set<std::string>{"find"});
    // Revealing twice keeps one entry.
    EXPECT_EQ(service.revealHint(newer).progress.revealedHintCheckIDs, std::set<std::string>{"find"});
}

TEST_F(AcademyServiceTest, AChangedContentVersionEndsOldSessionsAndStartsAnew) {
    const auto inProgress = service.advance(service.startLesson("basics.seats", AcademyLessonAccess::standard).session);
    // One lesson is left in progress and one completed under the old version, because the new
    // version treats the two differently.
    const auto board = complete(service.startLesson("basics.board", AcademyLessonAccess::standard).session);
    auto structure = academyServiceStructure();
    auto copy = academyServiceCopy();
    structure["curriculumVersion"] = copy["curriculumVersion"] = "2026.2";
    // The new service works on the same repository and clock, so it meets the attempts stored
    // under 2026.1.
    const AcademyService next = make(structure, copy);

    const std::string reason = "the lesson content changed; reopen the lesson to continue.";
    expectAcademyError([&] { next.answerCheck({"bb"}, inProgress, false); }, AcademyServiceError::invalidSession(reason));
    expectAcademyError([&] { next.revealHint(inProgress); }, AcademyServiceError::invalidSession(reason));
    expectAcademyError([&] { next.advance(inProgress); }, AcademyServiceError::invalidSession(reason));

    const auto restarted = next.startLesson("basics.seats", AcademyLessonAccess::standard);
    // An unfinished attempt from the old version is not resumed, since its step index may not fit
    // the new content; a new attempt under 2026.2 takes its place.
    EXPECT_TRUE(restarted.isNewAttempt);
    EXPECT_EQ(restarted.session.progress.contentVersion, "2026.2");
    // A lesson completed under the old version stays completed and opens for review.
    const auto review = next.startLesson("basics.board", AcademyLessonAccess::standard);
    EXPECT_FALSE(review.isNewAttempt);
    // The review returns the old progress untouched, with its old content version; only a retake
    // begins an attempt on the new content.
    EXPECT_EQ(review.session.progress, board.progress);
    EXPECT_TRUE(next.retakeLesson("basics.board").isNewAttempt);
}

TEST(AcademyServiceErrors, DescriptionsAndPresentations) {
    struct Case {
        AcademyServiceError error;
        const char* description;
        AcademyErrorPresentation presentation;
    };
    // Three different causes share this presentation, as the learner can do nothing different
    // about them; the description keeps them apart.
    const AcademyErrorPresentation unavailable{"Lesson unavailable", "This lesson is not available right now.", "Try again"};
    const std::vector<Case> cases{
        {AcademyServiceError::lessonNotFound("a.b"), "Academy lesson 'a.b' was not found.", unavailable},
        {AcademyServiceError::lessonCopyMissing("a.b"), "Academy lesson 'a.b' has no copy.", unavailable},
        {AcademyServiceError::scenarioNotFound("flop"), "Academy scenario 'flop' was not found.", unavailable},
        {AcademyServiceError::lessonLocked("a.b"), "Finish the earlier Academy lessons before starting 'a.b'.",
         {"Lesson locked", "Finish the chapter this lesson builds on first.", std::nullopt}},
        {AcademyServiceError::invalidSession("the lesson is not part of the current curriculum."),
         "The Academy lesson could not continue: the lesson is not part of the current curriculum.",
         {"Lesson moved on", "This lesson moved ahead. Reopen it to pick up where you left off.", "Try again"}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(row.error.description(), row.description);
        EXPECT_EQ(AcademyErrorPresentation::init(row.error), row.presentation) << row.description;
    }
    // An exception that is not an Academy service error gets the general save failure, and its own
    // text, "disk full", does not reach the learner.
    EXPECT_EQ(AcademyErrorPresentation::init(std::runtime_error("disk full")),
              (AcademyErrorPresentation{"Progress not saved", "Your lesson progress could not be saved just now.",
                                        "Try again"}));
}

// MARK: the read side

TEST(AcademyLockedReason, NamesTheUnfinishedChaptersByOrder) {
    // No unfinished chapter means no reason at all, not an empty sentence. One number takes the
    // singular; from two on, commas separate the numbers and "and" stands before the last, as in
    // 1, 2 and 12.
    EXPECT_EQ(AcademyService::lockedReason({}), std::nullopt);
    EXPECT_EQ(AcademyService::lockedReason({1}), "Complete Chapter 1 to unlock the remaining lessons.");
    EXPECT_EQ(AcademyService::lockedReason({1, 2}), "Complete Chapters 1 and 2 to unlock the remaining lessons.");
    EXPECT_EQ(AcademyService::lockedReason({1, 2, 12}),
              "Complete Chapters 1, 2 and 12 to unlock the remaining lessons.");
}

// Flattens the overview in chapter order and then lesson order, so one comparison covers both the
// states and the order, and back() is the last lesson of the last chapter.
std::vector<std::pair<std::string, AcademyLessonListState>> lessonStates(const AcademyOverview& overview) {
    std::vector<std::pair<std::string, AcademyLessonListState>> states;
    for (const auto& chapter : overview.chapters)
        for (const auto& lesson : chapter.lessons) states.emplace_back(lesson.id, lesson.state);
    return states;
}

TEST_F(AcademyServiceTest, ANewLearnerStartsAtTheFirstLessonWithTheSecondChapterLocked) {
    const auto overview = service.overview(AcademyLessonAccess::standard);
    EXPECT_EQ(overview.completedLessonCount, 0);
    EXPECT_EQ(overview.currentRank.id, "rank.1");
    ASSERT_TRUE(overview.nextRank);
    EXPECT_EQ(overview.nextRank->id, "rank.2");
    // The second rank begins at two completed lessons and none is completed, so two are missing.
    EXPECT_EQ(overview.lessonsToNextRank, 2);
    ASSERT_TRUE(overview.continueLesson);
    EXPECT_EQ(*overview.continueLesson,
              (AcademyLessonSummary{"basics.seats", "Seats", 2, 1, AcademyLessonListState::next}));
    EXPECT_EQ(overview.continueChapterTitle, "Basics");
    EXPECT_EQ(overview.continuationState, AcademyContinuationState::start);
    EXPECT_FALSE(overview.activeLessonUpdatedAt);
    using S = AcademyLessonListState;
    // Just the lesson to continue with is next; others that can be opened are available. The first
    // lesson of the locked second chapter is among them, and only the one after it is locked.
    EXPECT_EQ(lessonStates(overview), (std::vector<std::pair<std::string, S>>{{"basics.seats", S::next},
                                                                             {"basics.board", S::available},
                                                                             {"decisions.open", S::available},
                                                                             {"decisions.fold", S::locked}}));
    ASSERT_EQ(overview.chapters.size(), 2u);
    EXPECT_EQ(overview.chapters[1].lockedReason, "Complete Chapter 1 to unlock the remaining lessons.");
    EXPECT_FALSE(overview.chapters[0].lockedReason);

    const auto admin = service.overview(AcademyLessonAccess::admin);
    EXPECT_TRUE(admin.chapters[1].isUnlocked);
    EXPECT_FALSE(admin.chapters[1].lockedReason);
    // Admin access opens the chapter for the reader without any progress: the fold lesson, locked
    // above, is available here.
    EXPECT_EQ(lessonStates(admin).back().second, S::available);
}

TEST_F(AcademyServiceTest, TheContinuationFollowsTheActiveAndSuspendedAttempts) {
    struct Step {
        const char* name;
        std::function<void()> act;
        AcademyContinuationState state;
        std::string continueLessonID;
    };
    // Shared by the steps, which build on each other and must run in this order. Each one stores
    // the session it gets back, as the next would otherwise continue from a stale attempt.
    AcademyLessonSession seats;
    const std::vector<Step> steps{
        {"opened, nothing done", [&] { seats = service.startLesson("basics.seats", AcademyLessonAccess::standard).session; },
         AcademyContinuationState::start, "basics.seats"},
        {"past the first step", [&] { seats = service.advance(seats); }, AcademyContinuationState::resumeActive,
         "basics.seats"},
        {"another lesson completed meanwhile", [&] { completeLesson("decisions.open"); },
         AcademyContinuationState::resumeSuspended, "basics.seats"},
        {"completed", [&] { complete(seats); }, AcademyContinuationState::start, "basics.board"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const auto overview = service.overview(AcademyLessonAccess::standard);
        EXPECT_EQ(overview.continuationState, step.state);
        ASSERT_TRUE(overview.continueLesson);
        EXPECT_EQ(overview.continueLesson->id, step.continueLessonID);
        // The time is present only when there is something to resume. An attempt opened without
        // passing a step still counts as a start and shows none.
        EXPECT_EQ(overview.activeLessonUpdatedAt.has_value(), step.state != AcademyContinuationState::start);
    }
    // The first chapter's lesson completed early in the locked chapter counts for it.
    const auto overview = service.overview(AcademyLessonAccess::standard);
    EXPECT_EQ(overview.chapters[1].completedEarlyCount, 1);
    EXPECT_EQ(overview.completedLessonCount, 2);
    EXPECT_EQ(overview.currentRank.id, "rank.2");
    EXPECT_FALSE(overview.nextRank);
    // Two completed lessons reach the last rank of this curriculum, so there is no next one and
    // the distance is 0, not a negative number.
    EXPECT_EQ(overview.lessonsToNextRank, 0);
}

TEST_F(AcademyServiceTest, APathCompleteHasNothingToContinue) {
    // Each lesson is started by retake, so the chapter lock has no say here.
    for (const char* lesson : {"basics.seats", "basics.board", "decisions.open", "decisions.fold"}) completeLesson(lesson);
    const auto overview = service.overview(AcademyLessonAccess::standard);
    EXPECT_FALSE(overview.continueLesson);
    EXPECT_FALSE(overview.continueChapterTitle);
    EXPECT_EQ(overview.continuationState, AcademyContinuationState::start);
    EXPECT_EQ(overview.completedLessonCount, 4);
    // Holds one date for each completed lesson.
    EXPECT_EQ(service.completedLessonDates().size(), 4u);
}

TEST_F(AcademyServiceTest, TheLearningSummaryListsConceptsLastAnsweredWrongly) {
    auto seats = service.advance(service.startLesson("basics.seats", AcademyLessonAccess::standard).session);
    seats = service.answerCheck({"btn"}, seats, false).session; // seats.button, seats.blinds wrong
    auto board = service.startLesson("basics.board", AcademyLessonAccess::standard).session;
    // A lone river is graded as a wrong answer to the sequence. No advance is needed before it,
    // since this lesson begins with a check.
    board = service.answerCheck({"river"}, board, false).session; // board.streets wrong
    auto summary = service.learningSummary();
    // The newest attempt comes first, so board.streets leads although it was answered after seats.
    // Within one attempt the concepts keep the order stored with it.
    EXPECT_EQ(summary.recentIncorrectConceptIDs,
              (std::vector<std::string>{"board.streets", "seats.button", "seats.blinds"}));
    EXPECT_EQ(summary.activeLessonID, "basics.board");
    EXPECT_EQ(summary.activePhase, AcademyLessonPhase::teach);

    board = service.answerCheck({"flop", "turn", "river"}, board, false).session; // now right
    summary = service.learningSummary();
    // The latest answer on a concept decides: the right one on the streets takes board.streets off
    // the list, while the older misses on seats stay.
    EXPECT_EQ(summary.recentIncorrectConceptIDs, (std::vector<std::string>{"seats.button", "seats.blinds"}));

    completeLesson("decisions.open");
    completeLesson("decisions.fold");
    // Board was left midway and is finished last, after two other lessons. Its completion is
    // therefore the newest, which puts it at the head of the list below.
    complete(board);
    summary = service.learningSummary();
    // Seats was never finished, so three of the four lessons count, and its open attempt does not
    // become the active lesson again once board is done.
    EXPECT_EQ(summary.completedLessonCount, 3);
    EXPECT_EQ(summary.recentCompletedLessonIDs,
              (std::vector<std::string>{"basics.board", "decisions.fold", "decisions.open"}));
    EXPECT_EQ(summary.currentRankID, "rank.2");
    EXPECT_EQ(summary.currentRankTitle, "Rank 2");
    EXPECT_FALSE(summary.activeLessonID);
}

TEST(AcademyLearningSummary, KeepsTheFiveConceptsMetFirst) {
    auto structure = academyServiceStructure();
    structure["lessons"][3]["conceptIDs"] = {"c1", "c2", "c3", "c4", "c5", "c6"}; // decisions.fold
    AcademyServiceFixture fixture(structure);
    auto session = fixture.service.retakeLesson("decisions.fold").session;
    // One wrong answer brings in all six concepts at once; the list is cut after the fifth, so c6
    // is missing.
    session = fixture.service.answerCheck({"no"}, session, false).session;
    EXPECT_EQ(fixture.service.learningSummary().recentIncorrectConceptIDs,
              (std::vector<std::string>{"c1", "c2", "c3", "c4", "c5"}));
}

// The summary reads the newest attempts first: what it lists is what walking every attempt
// lists, however far back the wrong answers lie, and it stops once five concepts are listed.
TEST(AcademyLearningSummary, ReadsOlderAttemptsOnlyWhileFewerThanFiveConceptsAreListed) {
    auto structure = academyServiceStructure();
    structure["lessons"][3]["conceptIDs"] = {"c1", "c2", "c3", "c4", "c5", "c6"}; // decisions.fold
    AcademyServiceFixture fixture(structure);
    auto seats = fixture.service.advance(fixture.service.startLesson("basics.seats", AcademyLessonAccess::standard).session);
    fixture.service.answerCheck({"btn"}, seats, false); // seats.button, seats.blinds wrong
    // Then 100 right answers on the board's streets, all newer: its two checks, 50 times.
    for (int i = 0; i < 50; ++i) fixture.completeLesson("basics.board");

    // Reset just before the summary, so that only the attempts it visits are counted and not those
    // visited while the lessons ran.
    fixture.repository->attemptsVisited = 0;
    EXPECT_EQ(fixture.service.learningSummary().recentIncorrectConceptIDs,
              (std::vector<std::string>{"seats.button", "seats.blinds"}));
    // One wrong answer on seats and 50 times 2 right ones on board make 101. Two concepts are
    // listed, fewer than five, so the walk goes on to the oldest attempt.
    EXPECT_EQ(fixture.repository->attemptsVisited, 101) << "every attempt, as fewer than five were listed";

    fixture.service.answerCheck({"no"}, fixture.service.retakeLesson("decisions.fold").session, false);
    fixture.repository->attemptsVisited = 0;
    EXPECT_EQ(fixture.service.learningSummary().recentIncorrectConceptIDs,
              (std::vector<std::string>{"c1", "c2", "c3", "c4", "c5"}));
    // The fold answer is the newest attempt and fills the list by itself, so the visitor stops
    // there and the 101 older ones are not read. The misses on seats no longer find room.
    EXPECT_EQ(fixture.repository->attemptsVisited, 1) << "the newest names five";
}

} // namespace
} // namespace oxa
