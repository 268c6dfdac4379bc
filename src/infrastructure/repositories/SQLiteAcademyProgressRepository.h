#pragma once

#include "application/repositories/AcademyProgressRepository.h"
#include "infrastructure/database/DatabasePool.h"

namespace oxa {

// The Academy progress repository over "academy_state" (the one row "current"),
// "academy_lesson_progress" (one row per lesson) and "academy_check_attempt" (append-only).
// A guarded write reads and compares the stored progress inside its own transaction, so no
// other write can come between the check and the update.
class SQLiteAcademyProgressRepository final : public AcademyProgressRepository {
public:
    explicit SQLiteAcademyProgressRepository(DatabaseHandle writer) : writer(std::move(writer)) {}

    AcademyPersistedState fetchAcademyState() override;
    std::vector<AcademyLessonProgress> fetchLessonProgress() override;
    std::vector<AcademyCheckAttempt> fetchCheckAttempts(const std::optional<std::string>& lessonID) override;
    void visitAnsweredConcepts(const AnsweredConceptsVisit& visit) override;
    void saveLessonProgress(const AcademyLessonProgress& progress, const AcademyLessonProgress& expected) override;
    void recordCheckAttempt(const AcademyCheckAttempt& attempt, const AcademyLessonProgress& progress,
                            const AcademyLessonProgress& expected, bool completesLesson) override;
    void saveLessonState(const AcademyLessonProgress& progress) override;

    DatabaseHandle writer;
};

} // namespace oxa
