#pragma once

#include "domain/academy/AcademyCheckAttempt.h"
#include "domain/academy/AcademyLessonProgress.h"
#include "domain/academy/AcademyPersistedState.h"
#include "support/UserFacingError.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// A stored Academy row that cannot be read back, or a guarded write refused because the
// lesson changed since the caller read it.
class AcademyProgressRepositoryError : public UserFacingError {
public:
    enum class Kind { invalidAttemptID, invalidPhase, invalidCheckKind, invalidConcepts, invalidResponses, staleAttempt };

    static AcademyProgressRepositoryError invalidAttemptID(const std::string& text) {
        return {Kind::invalidAttemptID, "Invalid Academy attempt ID '" + text + "'.", text};
    }
    static AcademyProgressRepositoryError invalidPhase(const std::string& text) {
        return {Kind::invalidPhase, "Invalid Academy lesson phase '" + text + "'.", text};
    }
    static AcademyProgressRepositoryError invalidCheckKind(const std::string& text) {
        return {Kind::invalidCheckKind, "Invalid Academy check kind '" + text + "'.", text};
    }
    static AcademyProgressRepositoryError invalidConcepts(const std::string& text) {
        return {Kind::invalidConcepts, "Invalid Academy practice concepts '" + text + "'.", text};
    }
    static AcademyProgressRepositoryError invalidResponses(const std::string& text) {
        return {Kind::invalidResponses, "Invalid Academy check responses '" + text + "'.", text};
    }
    static AcademyProgressRepositoryError staleAttempt() {
        return {Kind::staleAttempt, "This Academy lesson changed before the update could be saved.", ""};
    }

    Kind kind() const { return kind_; }
    // The stored text that could not be read; empty for staleAttempt.
    const std::string& value() const { return value_; }

private:
    AcademyProgressRepositoryError(Kind kind, std::string description, std::string value)
        : UserFacingError(std::move(description)), kind_(kind), value_(std::move(value)) {}

    Kind kind_;
    std::string value_;
};

// The learner's Academy progress. Writes that continue a running lesson are guarded: the
// caller passes the progress it last read and the write is refused with staleAttempt when
// the stored row no longer matches it.
class AcademyProgressRepository {
public:
    virtual ~AcademyProgressRepository() = default;

    virtual AcademyPersistedState fetchAcademyState() = 0;
    // Ordered by start, oldest first.
    virtual std::vector<AcademyLessonProgress> fetchLessonProgress() = 0;
    // Newest first; every lesson's attempts when no lesson is given. Attempts answered at the
    // same time come in the reverse order of storing, the one stored last first.
    virtual std::vector<AcademyCheckAttempt> fetchCheckAttempts(const std::optional<std::string>& lessonID) = 0;
    // The concepts of every lesson's attempts and whether each was answered right, in that same
    // order, handed to `visit` one attempt at a time until it returns false: the older attempts
    // are then not read.
    using AnsweredConceptsVisit = std::function<bool(const std::vector<std::string>& conceptIDs, bool isCorrect)>;
    virtual void visitAnsweredConcepts(const AnsweredConceptsVisit& visit) = 0;
    virtual void saveLessonProgress(const AcademyLessonProgress& progress, const AcademyLessonProgress& expected) = 0;
    virtual void recordCheckAttempt(const AcademyCheckAttempt& attempt, const AcademyLessonProgress& progress,
                                    const AcademyLessonProgress& expected, bool completesLesson) = 0;
    // Starting or resuming: stores the progress unguarded and makes its attempt the active one.
    virtual void saveLessonState(const AcademyLessonProgress& progress) = 0;
};

} // namespace oxa
