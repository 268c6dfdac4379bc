#pragma once

#include "support/UserFacingError.h"

#include <exception>
#include <optional>
#include <string>

namespace oxa {

// Why the Academy refused to open or move on a lesson. Two errors are equal when their case
// and payload are.
class AcademyServiceError : public UserFacingError {
public:
    enum class Case { lessonNotFound, lessonCopyMissing, scenarioNotFound, lessonLocked, invalidSession };

    AcademyServiceError(Case errorCase, std::string payload);

    static AcademyServiceError lessonNotFound(std::string lessonID) { return {Case::lessonNotFound, std::move(lessonID)}; }
    static AcademyServiceError lessonCopyMissing(std::string lessonID) {
        return {Case::lessonCopyMissing, std::move(lessonID)};
    }
    static AcademyServiceError scenarioNotFound(std::string scenarioID) {
        return {Case::scenarioNotFound, std::move(scenarioID)};
    }
    static AcademyServiceError lessonLocked(std::string lessonID) { return {Case::lessonLocked, std::move(lessonID)}; }
    // `reason` is a lower-case sentence ending in a full stop.
    static AcademyServiceError invalidSession(std::string reason) { return {Case::invalidSession, std::move(reason)}; }

    Case errorCase() const { return case_; }
    const std::string& payload() const { return payload_; }
    const std::string& errorDescription() const { return description(); }

    friend bool operator==(const AcademyServiceError& a, const AcademyServiceError& b) {
        return a.case_ == b.case_ && a.payload_ == b.payload_;
    }

private:
    Case case_;
    std::string payload_;
};

// What the Learn tab, the lesson screen and the lesson commands show for a failed Academy
// operation; anything that is not an AcademyServiceError is a progress write that failed.
struct AcademyErrorPresentation {
    std::string title;
    std::string message;
    std::optional<std::string> retryTitle;

    static AcademyErrorPresentation init(const std::exception& error);
    static AcademyErrorPresentation init(const std::exception_ptr& error);

    friend bool operator==(const AcademyErrorPresentation&, const AcademyErrorPresentation&) = default;
};

} // namespace oxa
