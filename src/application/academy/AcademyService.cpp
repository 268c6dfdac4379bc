/*
 * Starts or resumes lessons, moves a session through its steps, grades checks, and derives
 * unlocks, ranks and summaries from stored progress. The service keeps no running session:
 * advance, revealHint and answerCheck take one, save the changed progress and return a new
 * session, which the caller must use for its next call. Each save also hands the repository the
 * previous progress. The read side fetches the records anew on each call and recomputes everything
 * from them, so a saved completion shows up without extra bookkeeping.
 */
#include "application/academy/AcademyService.h"

#include <algorithm>
#include <unordered_map>

#include <fmt/format.h>

namespace oxa {
namespace {

// The result points into the given vector, so that vector must outlive it and stay unchanged. Null
// means the lesson has no record.
const AcademyLessonProgress* storedProgressOf(const std::vector<AcademyLessonProgress>& stored,
                                              const std::string& lessonID) {
    const auto it = std::find_if(stored.begin(), stored.end(),
                                 [&](const AcademyLessonProgress& progress) { return progress.lessonID == lessonID; });
    return it == stored.end() ? nullptr : &*it;
}

void recordAcademyUsage(const std::shared_ptr<UsageRecording>& recorder, UsageEventKind kind,
                        const std::string& lessonID, std::map<std::string, std::string> metadata) {
    // A null recorder simply turns usage recording off.
    if (!recorder) return;
    try {
        recorder->record(kind, lessonID, std::move(metadata));
    } catch (...) {
        // The recorder reports its own failures; a lesson never fails for one.
    }
}

// Whether this attempt of the lesson already holds a wrong answer to the check.
bool missedBefore(AcademyProgressRepository& repository, const AcademyLessonSession& session,
                  const std::string& checkID) {
    // The fetch covers the whole lesson, including earlier attempts, so the filter on the attempt
    // id is what lets a retake begin without old misses.
    const auto attempts = repository.fetchCheckAttempts(session.definition.id);
    return std::any_of(attempts.begin(), attempts.end(), [&](const AcademyCheckAttempt& attempt) {
        return attempt.lessonAttemptID == session.progress.attemptID && attempt.checkID == checkID && !attempt.isCorrect;
    });
}

} // namespace

// The curriculum and the repository are dereferenced without a null test, so both must be set;
// only the usage recorder may be null.
AcademyService::AcademyService(Collaborators collaborators) : c_(std::move(collaborators)) {}

// MARK: starting and resuming

AcademyLessonStartResult AcademyService::startLesson(const std::string& lessonID, AcademyLessonAccess access) const {
    // Not starting over means that a completed lesson is handed back as stored instead of getting
    // a new attempt.
    return start(lessonID, access, false);
}

AcademyLessonStartResult AcademyService::retakeLesson(const std::string& lessonID) const {
    // Starting over only affects completed lessons. An attempt already under way at the current
    // curriculum version is still resumed, because start() tests for that first.
    return start(lessonID, AcademyLessonAccess::admin, true);
}

AcademyLessonStartResult AcademyService::startLessonForLeak(const std::string& leakID) const {
    const auto lessonID = lessonIDForLeak(leakID);
    // An unmapped leak is reported as a missing lesson, with the leak id in the text so the two
    // cases can be told apart.
    if (!lessonID) throw AcademyServiceError::lessonNotFound("mapping for " + leakID);
    return retakeLesson(*lessonID);
}

std::optional<std::string> AcademyService::lessonIDForLeak(const std::string& leakID) const {
    const auto it = c_.lessonIDByLeakID.find(leakID);
    if (it == c_.lessonIDByLeakID.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> AcademyService::leakIDsForLesson(const std::string& lessonID) const {
    std::vector<std::string> leakIDs;
    for (const auto& [leakID, mapped] : c_.lessonIDByLeakID)
        if (mapped == lessonID) leakIDs.push_back(leakID);
    // Sorting makes the result independent of the order in which the map is walked.
    std::sort(leakIDs.begin(), leakIDs.end());
    return leakIDs;
}

AcademyUnlockState AcademyService::unlockState(const std::vector<AcademyLessonProgress>& progress) const {
    const AcademyCurriculum& curriculum = *c_.curriculum;
    AcademyUnlockState state;
    // A completion under an earlier curriculum version still counts.
    for (const auto& record : progress)
        if (record.completedAt && curriculum.lessonsByID.count(record.lessonID))
            state.completedLessonIDs.insert(record.lessonID);
    // Completed chapters are collected in full before any unlocking, because a prerequisite may
    // stand later in the list than the chapter that needs it.
    for (const auto& chapter : curriculum.chapters) {
        // all_of is true for an empty range, so without this skip a chapter with no lessons would
        // count as completed and unlock its followers.
        if (chapter.lessonIDs.empty()) continue;
        if (std::all_of(chapter.lessonIDs.begin(), chapter.lessonIDs.end(),
                        [&](const std::string& id) { return state.completedLessonIDs.count(id) > 0; }))
            state.completedChapterIDs.insert(chapter.id);
    }
    for (const auto& chapter : curriculum.chapters) {
        // Here the empty case is wanted: a chapter without prerequisites is unlocked from the
        // start.
        if (std::all_of(chapter.prerequisiteChapterIDs.begin(), chapter.prerequisiteChapterIDs.end(),
                        [&](const std::string& id) { return state.completedChapterIDs.count(id) > 0; }))
            state.unlockedChapterIDs.insert(chapter.id);
    }
    return state;
}

const AcademyRankDefinition& AcademyService::rankForCompletedCount(int64_t count) const {
    const auto& ranks = c_.curriculum->ranks;
    // Searches from the highest rank down, which relies on ascending thresholds. With thresholds
    // 0, 5 and 12, a count of 7 skips 12 and returns the rank at 5. The reference points into the
    // curriculum.
    for (auto it = ranks.rbegin(); it != ranks.rend(); ++it)
        if (it->minimumCompletedLessons <= count) return *it;
    return ranks.front(); // validation guarantees a first rank at 0
}

int64_t AcademyService::completedLessonCount(const std::vector<AcademyLessonProgress>& progress) const {
    // Counts a set of lesson ids, so several records for one lesson count once, and lessons no
    // longer in the curriculum do not count.
    return static_cast<int64_t>(unlockState(progress).completedLessonIDs.size());
}

AcademyLessonStartResult AcademyService::start(const std::string& lessonID, AcademyLessonAccess access,
                                               bool startOver) const {
    const AcademyCurriculum& curriculum = *c_.curriculum;
    // Both the definition and its copy are required before anything is read or saved, so a lesson
    // without texts never gets an attempt.
    const auto lesson = curriculum.lessonsByID.find(lessonID);
    if (lesson == curriculum.lessonsByID.end()) throw AcademyServiceError::lessonNotFound(lessonID);
    const auto copy = curriculum.lessonCopy.find(lessonID);
    if (copy == curriculum.lessonCopy.end()) throw AcademyServiceError::lessonCopyMissing(lessonID);
    const AcademyLessonDefinition& definition = lesson->second;

    const auto stored = c_.repository->fetchLessonProgress();
    const auto state = c_.repository->fetchAcademyState();
    const AcademyLessonProgress* existing = storedProgressOf(stored, lessonID);

    // Resuming comes before the completion and lock tests, so a running attempt stays open
    // whatever access the caller has. An attempt from another curriculum version does not match
    // and goes on to the tests below, where it may be replaced by a new attempt.
    if (existing && existing->phase == AcademyLessonPhase::teach && existing->contentVersion == curriculum.version) {
        // The record is written again only when the stored state points at a different lesson or
        // attempt; resuming the active one causes no write.
        const bool isActive = state.activeLessonID == lessonID && state.activeAttemptID == existing->attemptID;
        if (!isActive) c_.repository->saveLessonState(*existing);
        return {AcademyLessonSession{definition, copy->second, *existing}, false};
    }
    // Opening a completed lesson returns its record untouched, whatever content version it has,
    // and starts no attempt.
    if (existing && existing->completedAt && !startOver)
        return {AcademyLessonSession{definition, copy->second, *existing}, false};

    const auto chapter = curriculum.chaptersByID.find(definition.chapterID);
    if (!access.bypassesChapterPrerequisites) {
        // The first lesson of each chapter is open even while the chapter is locked. That is how
        // lessons can be completed early, and overview() lists such a lesson as available by the
        // same rule.
        const bool isFirstOfChapter = chapter != curriculum.chaptersByID.end() &&
                                      !chapter->second.lessonIDs.empty() &&
                                      chapter->second.lessonIDs.front() == lessonID;
        if (!isFirstOfChapter && !unlockState(stored).unlockedChapterIDs.count(definition.chapterID))
            throw AcademyServiceError::lessonLocked(lessonID);
    }
    // Applies even when prerequisites are bypassed: a lesson whose chapter is not in the
    // curriculum's list is refused as locked.
    if (std::none_of(curriculum.chapters.begin(), curriculum.chapters.end(),
                     [&](const AcademyChapterDefinition& c) { return c.id == definition.chapterID; }))
        throw AcademyServiceError::lessonLocked(lessonID);

    // One clock reading serves both timestamps, so a fresh attempt has equal start and update
    // times.
    const Date now = c_.now();
    AcademyLessonProgress progress;
    progress.lessonID = lessonID;
    progress.contentVersion = curriculum.version;
    progress.attemptID = c_.makeAttemptID();
    progress.phase = AcademyLessonPhase::teach;
    progress.startedAt = now;
    progress.updatedAt = now;
    // Keeping the date also keeps the lesson counted in unlockState during the retake, and lets
    // answerCheck see that finishing it again is not a first mastery.
    if (existing) progress.completedAt = existing->completedAt; // a retake keeps the first completion
    c_.repository->saveLessonState(progress);

    // Recorded after the save, so a save that throws leaves no start event. Resumed and already
    // completed lessons return earlier and record nothing.
    recordAcademyUsage(c_.usageRecorder, UsageEventKind::lessonStarted, lessonID,
                       {{"curriculumVersion", curriculum.version}});
    return {AcademyLessonSession{definition, copy->second, std::move(progress)}, true};
}

// MARK: a running lesson

void AcademyService::validateSession(const AcademyLessonSession& session) const {
    const auto& progress = session.progress;
    if (progress.lessonID != session.definition.id)
        throw AcademyServiceError::invalidSession("the progress and lesson IDs do not match.");
    // A session opened before the curriculum changed is refused, since its step index may no
    // longer fit the new steps.
    if (progress.contentVersion != c_.curriculum->version)
        throw AcademyServiceError::invalidSession("the lesson content changed; reopen the lesson to continue.");
    if (!c_.curriculum->lessonsByID.count(session.definition.id))
        throw AcademyServiceError::invalidSession("the lesson is not part of the current curriculum.");
    // A finished lesson has no current step, so its index is not checked; the identity and version
    // tests above still apply.
    if (progress.phase == AcademyLessonPhase::done) return;
    if (progress.phaseIndex < 0 || progress.phaseIndex >= static_cast<int64_t>(session.definition.steps.size()))
        throw AcademyServiceError::invalidSession("the current lesson step is out of range.");
}

AcademyLessonSession AcademyService::advance(const AcademyLessonSession& session) const {
    validateSession(session);
    // A finished session comes back unchanged and nothing is saved.
    if (session.progress.phase == AcademyLessonPhase::done) return session;
    const auto step = session.currentStep();
    if (!step) throw AcademyServiceError::invalidSession("there is no active lesson step.");
    // Checks can only be passed through answerCheck, so moving on never skips one.
    if (step->check)
        throw AcademyServiceError::invalidSession("complete the current understanding check before continuing.");
    // With four steps, index 2 may move to 3, but index 3 throws. A lesson therefore finishes only
    // by a correct answer to a check on its last step.
    if (session.progress.phaseIndex + 1 >= static_cast<int64_t>(session.definition.steps.size()))
        throw AcademyServiceError::invalidSession("a lesson cannot finish without a final mastery check.");
    AcademyLessonSession next = session;
    next.progress.phase = AcademyLessonPhase::teach;
    next.progress.phaseIndex += 1;
    next.progress.updatedAt = c_.now();
    // The caller's session is left as it was; the repository receives the new progress together
    // with the one it was derived from.
    c_.repository->saveLessonProgress(next.progress, session.progress);
    return next;
}

AcademyCheckAnswerResult AcademyService::answerCheck(const std::vector<std::string>& responseIDs,
                                                     const AcademyLessonSession& session, bool usedHint) const {
    validateSession(session);
    const auto step = session.currentStep();
    const auto stepCopy = session.currentStepCopy();
    if (!step || !step->check || !stepCopy)
        throw AcademyServiceError::invalidSession("there is no active understanding check.");

    // For the evaluator, an earlier miss in this attempt weighs the same as a used hint. The
    // lookup runs before this answer is recorded, so the answer cannot count as its own earlier
    // miss.
    const auto evaluation =
        AcademyCheckEvaluator::evaluate(*step->check, *stepCopy, responseIDs,
                                        usedHint || missedBefore(*c_.repository, session, step->id));
    AcademyCheckAttempt attempt;
    attempt.id = c_.makeCheckAttemptID();
    attempt.answeredAt = c_.now();
    attempt.lessonAttemptID = session.progress.attemptID;
    attempt.lessonID = session.definition.id;
    attempt.checkID = step->id;
    attempt.conceptIDs = session.definition.conceptIDs;
    attempt.kind = step->check->kind;
    attempt.responseIDs = responseIDs;
    attempt.isCorrect = evaluation.isCorrect;
    // Stores only the caller's flag, not the combined value passed to the evaluator, so the record
    // shows whether a hint was really used for this answer.
    attempt.usedHint = usedHint;
    attempt.contentVersion = c_.curriculum->version;

    // This and the count below must be taken before the answer is recorded. Afterwards the lesson
    // could already be included, and adding 1 for the new rank would count it twice.
    const bool wasNeverCompleted = !session.progress.completedAt;
    const int64_t completedBefore = completedLessonCount(c_.repository->fetchLessonProgress());

    AcademyLessonSession next = session;
    auto& progress = next.progress;
    progress.answeredCount += 1;
    progress.updatedAt = c_.now();
    // A wrong answer raises only answeredCount and the update time; the step stays the same so the
    // check can be tried again. Two misses and then a hit on one check add 3 answers and 1
    // correct.
    if (evaluation.isCorrect) {
        progress.correctCount += 1;
        if (progress.phaseIndex + 1 < static_cast<int64_t>(session.definition.steps.size())) {
            progress.phase = AcademyLessonPhase::teach;
            progress.phaseIndex += 1;
        } else {
            // The last step was answered correctly. The index returns to 0 because a finished
            // lesson has no position, so readers must test the phase before using it.
            progress.phase = AcademyLessonPhase::done;
            progress.phaseIndex = 0;
            // A retake already carries its first completion date and keeps it.
            if (!progress.completedAt) progress.completedAt = progress.updatedAt;
        }
    }
    const bool isDone = progress.phase == AcademyLessonPhase::done;
    // The attempt and the resulting progress go to the repository in one call, so it gets both
    // sides of the answer together.
    c_.repository->recordCheckAttempt(attempt, progress, session.progress, isDone);

    // Mastery is reported only for the first completion; finishing a retake leaves it false.
    AcademyCheckAnswerResult result{evaluation, next, isDone && wasNeverCompleted, std::nullopt};
    const auto& before = rankForCompletedCount(completedBefore);
    // The new count is computed, not fetched again. With a rank at 5 lessons, a fifth mastery goes
    // from 4 to 5 and reports an advancement; wrong answers and retakes compare equal ranks and
    // report none.
    const auto& after = rankForCompletedCount(result.didMasterLesson ? completedBefore + 1 : completedBefore);
    if (before.id != after.id) result.rankAdvancement = AcademyRankAdvancement{before, after};
    if (result.didMasterLesson) {
        const auto& lessonID = session.definition.id;
        recordAcademyUsage(c_.usageRecorder, UsageEventKind::lessonCompleted, lessonID,
                           {{"curriculumVersion", c_.curriculum->version},
                            {"answeredCount", fmt::format("{}", progress.answeredCount)},
                            {"correctCount", fmt::format("{}", progress.correctCount)},
                            {"masteredCheckCount", fmt::format("{}", session.definition.checkStepCount())}});
    }
    return result;
}

AcademyLessonSession AcademyService::revealHint(const AcademyLessonSession& session) const {
    validateSession(session);
    const auto step = session.currentStep();
    const auto stepCopy = session.currentStepCopy();
    if (!step || !step->check || !stepCopy || !stepCopy->hint)
        throw AcademyServiceError::invalidSession("there is no hint for the current check.");
    AcademyLessonSession next = session;
    // Revealing the same hint again adds no second id but still updates the time and saves. The
    // answer counts stay untouched, and answerCheck does not read this set, so the caller must
    // pass usedHint itself.
    next.progress.revealedHintCheckIDs.insert(step->id);
    next.progress.updatedAt = c_.now();
    c_.repository->saveLessonProgress(next.progress, session.progress);
    return next;
}

AcademyTableScenarioDefinition AcademyService::currentScenario(const AcademyLessonSession& session) const {
    const auto step = session.currentStep();
    if (!step) throw AcademyServiceError::invalidSession("there is no current lesson scenario.");
    // The scenario comes from the current curriculum, while the step comes from the session.
    // validateSession is not called here, so a session's content version is not compared.
    const auto scenario = c_.curriculum->scenariosByID.find(step->scenarioID);
    if (scenario == c_.curriculum->scenariosByID.end()) throw AcademyServiceError::scenarioNotFound(step->scenarioID);
    return scenario->second;
}

// MARK: the read side

std::optional<std::string> AcademyService::lockedReason(const std::vector<int64_t>& orders) {
    // With nothing to name there is no text, and the caller leaves the reason unset.
    if (orders.empty()) return std::nullopt;
    if (orders.size() == 1)
        return fmt::format("Complete Chapter {} to unlock the remaining lessons.", orders.front());
    std::string leading;
    // Joins all but the last number, which follows "and". Orders 1, 3 and 4 give "Complete
    // Chapters 1, 3 and 4 to unlock the remaining lessons."
    for (size_t i = 0; i + 1 < orders.size(); ++i) leading += (i == 0 ? "" : ", ") + fmt::format("{}", orders[i]);
    return fmt::format("Complete Chapters {} and {} to unlock the remaining lessons.", leading, orders.back());
}

AcademyOverview AcademyService::overview(AcademyLessonAccess access) const {
    const AcademyCurriculum& curriculum = *c_.curriculum;
    const auto stored = c_.repository->fetchLessonProgress();
    const auto state = c_.repository->fetchAcademyState();
    std::unordered_map<std::string, const AcademyLessonProgress*> progressByLesson;
    // The map points into `stored`, which must stay unchanged while it is used. emplace keeps the
    // first record of a lesson, the same choice storedProgressOf makes.
    for (const auto& record : stored) progressByLesson.emplace(record.lessonID, &record);

    auto unlock = unlockState(stored);
    // Opens the chapters only in this local copy. Completed chapters are not altered, so counts
    // and ranks stay those really earned.
    if (access.bypassesChapterPrerequisites)
        for (const auto& chapter : curriculum.chapters) unlock.unlockedChapterIDs.insert(chapter.id);
    const auto isCompleted = [&](const std::string& id) { return unlock.completedLessonIDs.count(id) > 0; };
    const auto isUnlocked = [&](const std::string& chapterID) { return unlock.unlockedChapterIDs.count(chapterID) > 0; };

    const AcademyLessonDefinition* nextLesson = nullptr;
    // Takes the first open, uncompleted lesson in curriculum order. The freely available first
    // lesson of a locked chapter is not suggested here.
    for (const auto& lesson : curriculum.lessons) {
        if (isUnlocked(lesson.chapterID) && !isCompleted(lesson.id)) {
            nextLesson = &lesson;
            break;
        }
    }

    const AcademyLessonDefinition* activeLesson = nullptr;
    if (state.activeLessonID) {
        const auto lesson = curriculum.lessonsByID.find(*state.activeLessonID);
        const auto progress = progressByLesson.find(*state.activeLessonID);
        // The stored state may name an attempt that has since been replaced, finished or outdated.
        // Unless the attempt id, version and phase all agree, it is ignored and the next lesson is
        // used.
        if (lesson != curriculum.lessonsByID.end() && progress != progressByLesson.end() &&
            progress->second->attemptID == state.activeAttemptID &&
            progress->second->contentVersion == curriculum.version && progress->second->phase == AcademyLessonPhase::teach)
            activeLesson = &lesson->second;
    }

    // A running attempt wins over the next new lesson, even when it is a retake of a completed
    // one.
    const AcademyLessonDefinition* continueLesson = activeLesson ? activeLesson : nextLesson;
    const AcademyLessonProgress* continueProgress = nullptr;
    if (continueLesson) {
        const auto it = progressByLesson.find(continueLesson->id);
        if (it != progressByLesson.end()) continueProgress = it->second;
    }

    AcademyOverview overview;
    // An attempt that was opened but has not started still shows as a start, even if it is the
    // active one. Otherwise the active lesson is resumed, and an unfinished attempt of the next
    // lesson at the current version counts as suspended.
    if (!continueProgress || !continueProgress->hasStarted())
        overview.continuationState = AcademyContinuationState::start;
    else if (continueLesson == activeLesson)
        overview.continuationState = AcademyContinuationState::resumeActive;
    else if (continueProgress->contentVersion == curriculum.version && continueProgress->phase == AcademyLessonPhase::teach)
        overview.continuationState = AcademyContinuationState::resumeSuspended;
    else
        overview.continuationState = AcademyContinuationState::start;
    // Both resume states were chosen with a progress record present, so the pointer is not null
    // here.
    if (overview.continuationState != AcademyContinuationState::start)
        overview.activeLessonUpdatedAt = continueProgress->updatedAt;

    std::unordered_map<std::string, int64_t> globalNumbers;
    // Numbers run from 1 across the whole curriculum and do not restart in each chapter.
    for (size_t i = 0; i < curriculum.lessons.size(); ++i)
        globalNumbers.emplace(curriculum.lessons[i].id, static_cast<int64_t>(i) + 1);

    for (const auto& chapter : curriculum.chapters) {
        AcademyChapterSummary summary;
        summary.id = chapter.id;
        summary.order = chapter.order;
        if (const auto copy = curriculum.chapterCopy.find(chapter.id); copy != curriculum.chapterCopy.end()) {
            summary.title = copy->second.title;
            summary.promise = copy->second.promise;
        } else {
            // A chapter without copy is still listed under its id, whereas a lesson without copy
            // is left out below.
            summary.title = chapter.id;
        }
        summary.lessonCount = static_cast<int64_t>(chapter.lessonIDs.size());
        summary.completedCount =
            static_cast<int64_t>(std::count_if(chapter.lessonIDs.begin(), chapter.lessonIDs.end(), isCompleted));
        summary.isUnlocked = isUnlocked(chapter.id);
        // Filled only while the chapter is locked; the chapter card uses it for its "completed
        // early" text.
        summary.completedEarlyCount = summary.isUnlocked ? 0 : summary.completedCount;
        std::vector<int64_t> missingOrders;
        for (const auto& prerequisite : chapter.prerequisiteChapterIDs) {
            const auto found = curriculum.chaptersByID.find(prerequisite);
            // A prerequisite missing from the curriculum keeps the chapter locked but has no order
            // to show. If it is the only one missing, the chapter has no locked reason.
            if (found == curriculum.chaptersByID.end() || unlock.completedChapterIDs.count(prerequisite)) continue;
            missingOrders.push_back(found->second.order);
        }
        if (!summary.isUnlocked) summary.lockedReason = lockedReason(missingOrders);
        for (const auto& lessonID : chapter.lessonIDs) {
            const auto lesson = curriculum.lessonsByID.find(lessonID);
            const auto copy = curriculum.lessonCopy.find(lessonID);
            const auto number = globalNumbers.find(lessonID);
            if (lesson == curriculum.lessonsByID.end() || copy == curriculum.lessonCopy.end() ||
                number == globalNumbers.end())
                continue;
            AcademyLessonSummary lessonSummary{lessonID, copy->second.title,
                                               lesson->second.estimatedDurationMinutes(), number->second,
                                               AcademyLessonListState::locked};
            // The first match decides, and done comes first: a completed lesson being retaken
            // stays done although it is the one to continue. A lesson matching no case keeps the
            // locked state it was created with.
            if (isCompleted(lessonID))
                lessonSummary.state = AcademyLessonListState::done;
            else if (continueLesson && continueLesson->id == lessonID)
                lessonSummary.state = AcademyLessonListState::next;
            else if (summary.isUnlocked || chapter.lessonIDs.front() == lessonID)
                lessonSummary.state = AcademyLessonListState::available;
            summary.lessons.push_back(std::move(lessonSummary));
        }
        overview.chapters.push_back(std::move(summary));
    }

    // Copies the finished summary, so the card shows the same number and state as the list. If the
    // lesson was left out of the list, continueLesson stays empty.
    if (continueLesson) {
        for (const auto& chapter : overview.chapters) {
            if (overview.continueLesson) break;
            for (const auto& lesson : chapter.lessons) {
                if (lesson.id == continueLesson->id) {
                    overview.continueLesson = lesson;
                    break;
                }
            }
        }
        for (const auto& chapter : overview.chapters)
            if (chapter.id == continueLesson->chapterID) overview.continueChapterTitle = chapter.title;
    }

    overview.completedLessonCount = static_cast<int64_t>(unlock.completedLessonIDs.size());
    overview.currentRank = rankForCompletedCount(overview.completedLessonCount);
    for (const auto& rank : curriculum.ranks) {
        // Ranks are walked upwards, so the first threshold above the count is the next one: 3
        // lessons done with a rank at 5 leaves 2 to go. At the top rank nextRank stays empty.
        if (rank.minimumCompletedLessons > overview.completedLessonCount) {
            overview.nextRank = rank;
            overview.lessonsToNextRank = rank.minimumCompletedLessons - overview.completedLessonCount;
            break;
        }
    }
    return overview;
}

AcademyLearningSummary AcademyService::learningSummary() const {
    const AcademyCurriculum& curriculum = *c_.curriculum;
    const auto stored = c_.repository->fetchLessonProgress();
    const auto state = c_.repository->fetchAcademyState();

    std::vector<const AcademyLessonProgress*> completed;
    for (const auto& record : stored)
        if (record.completedAt && curriculum.lessonsByID.count(record.lessonID)) completed.push_back(&record);
    // Newest completion first; equal dates keep their stored order. The filter above guarantees a
    // date on each entry, which the comparison dereferences.
    std::stable_sort(completed.begin(), completed.end(),
                     [](const auto* a, const auto* b) { return *a->completedAt > *b->completedAt; });

    AcademyLearningSummary summary;
    summary.completedLessonCount = static_cast<int64_t>(completed.size());
    const auto& rank = rankForCompletedCount(summary.completedLessonCount);
    summary.currentRankID = rank.id;
    summary.currentRankTitle = rank.title;
    for (const auto& record : stored) {
        // An unset active lesson or attempt id equals no record's id, so the active fields then
        // stay empty.
        if (record.lessonID == state.activeLessonID && record.attemptID == state.activeAttemptID &&
            record.contentVersion == curriculum.version && record.phase == AcademyLessonPhase::teach) {
            summary.activeLessonID = record.lessonID;
            summary.activePhase = record.phase;
            break;
        }
    }
    // The newest attempts until five concepts are listed: the older ones stay unread.
    std::set<std::string> seen;
    c_.repository->visitAnsweredConcepts([&](const std::vector<std::string>& conceptIDs, bool isCorrect) {
        for (const auto& conceptID : conceptIDs) {
            // A concept is marked as seen whether the answer was right or wrong, so its newest
            // answer decides. If the latest answer on a concept is correct, an older miss on it is
            // not listed.
            if (!seen.insert(conceptID).second) continue;
            if (!isCorrect) summary.recentIncorrectConceptIDs.push_back(conceptID);
            // Returning false ends the visit, even in the middle of an answer's concepts, so the
            // list never exceeds five.
            if (summary.recentIncorrectConceptIDs.size() >= 5) return false;
        }
        return true;
    });
    // Lists at most the three newest completions, relying on the sort above.
    for (size_t i = 0; i < completed.size() && i < 3; ++i) summary.recentCompletedLessonIDs.push_back(completed[i]->lessonID);
    return summary;
}

std::vector<Date> AcademyService::completedLessonDates() const {
    std::vector<Date> dates;
    // Yields one date per completed record in stored order; unlike in learningSummary, nothing is
    // sorted.
    for (const auto& record : c_.repository->fetchLessonProgress())
        if (record.completedAt && c_.curriculum->lessonsByID.count(record.lessonID)) dates.push_back(*record.completedAt);
    return dates;
}

} // namespace oxa
