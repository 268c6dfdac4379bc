#pragma once

#include "application/academy/AcademyCheckEvaluator.h"
#include "application/academy/AcademyCurriculum.h"
#include "application/academy/AcademyServiceError.h"
#include "application/repositories/AcademyProgressRepository.h"
#include "application/usage/UsageRecording.h"
#include "domain/academy/AcademyOverview.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace oxa {

// A lesson opened for the learner: the session to show, and whether the opening stored a new
// attempt (false for a resume or the review of a completed lesson).
struct AcademyLessonStartResult {
    AcademyLessonSession session;
    bool isNewAttempt = false;
};

struct AcademyCheckAnswerResult {
    AcademyCheckEvaluation evaluation;
    AcademyLessonSession session; // the progress as stored after the answer
    bool didMasterLesson = false; // the first completion of the lesson
    std::optional<AcademyRankAdvancement> rankAdvancement;
};

// What the stored progress unlocks: completed lessons and chapters, and the chapters whose
// prerequisites are all completed.
struct AcademyUnlockState {
    std::set<std::string> completedLessonIDs;
    std::set<std::string> completedChapterIDs;
    std::set<std::string> unlockedChapterIDs;
};

// The use case that owns every change to a learner's Academy progress. It keeps no state of
// its own: each operation reads the repository afresh, writes at most once and returns or
// throws. Copies share the curriculum, the repository and the recorder.
class AcademyService {
public:
    struct Collaborators {
        std::shared_ptr<const AcademyCurriculum> curriculum;
        std::shared_ptr<AcademyProgressRepository> repository;
        std::map<std::string, std::string> lessonIDByLeakID;
        std::shared_ptr<UsageRecording> usageRecorder; // may be null
        // Callable from any thread.
        std::function<Date()> now;
        std::function<Uuid()> makeAttemptID;
        std::function<Uuid()> makeCheckAttemptID;
    };

    explicit AcademyService(Collaborators collaborators);

    const AcademyCurriculum& curriculum() const { return *c_.curriculum; }
    const std::shared_ptr<AcademyProgressRepository>& repository() const { return c_.repository; }

    // Starting and resuming.
    AcademyLessonStartResult startLesson(const std::string& lessonID, AcademyLessonAccess access) const;
    AcademyLessonStartResult retakeLesson(const std::string& lessonID) const;
    AcademyLessonStartResult startLessonForLeak(const std::string& leakID) const;
    std::optional<std::string> lessonIDForLeak(const std::string& leakID) const;
    std::vector<std::string> leakIDsForLesson(const std::string& lessonID) const;
    AcademyUnlockState unlockState(const std::vector<AcademyLessonProgress>& progress) const;
    const AcademyRankDefinition& rankForCompletedCount(int64_t count) const;

    // A running lesson.
    void validateSession(const AcademyLessonSession& session) const;
    AcademyLessonSession advance(const AcademyLessonSession& session) const;
    AcademyCheckAnswerResult answerCheck(const std::vector<std::string>& responseIDs,
                                         const AcademyLessonSession& session, bool usedHint) const;
    AcademyLessonSession revealHint(const AcademyLessonSession& session) const;
    AcademyTableScenarioDefinition currentScenario(const AcademyLessonSession& session) const;

    // The read side; nothing is cached.
    AcademyOverview overview(AcademyLessonAccess access) const;
    AcademyLearningSummary learningSummary() const;
    std::vector<Date> completedLessonDates() const;

    // "Complete Chapter 1 to unlock …" for the given chapter orders; none for an empty list.
    static std::optional<std::string> lockedReason(const std::vector<int64_t>& missingChapterOrders);

private:
    AcademyLessonStartResult start(const std::string& lessonID, AcademyLessonAccess access, bool startOver) const;
    int64_t completedLessonCount(const std::vector<AcademyLessonProgress>& progress) const;

    Collaborators c_;
};

} // namespace oxa
