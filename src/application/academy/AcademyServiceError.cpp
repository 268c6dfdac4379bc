/*
 * Puts Academy failures into words at two levels. Constructing an error builds a technical
 * sentence around its payload and hands it to the base class, while the presentation picks a
 * title, a message and an optional retry label from the error's case alone, so the payload does
 * not appear there. The exception pointer form unwraps its content and ends in the reference form,
 * so both give the same wording.
 */
#include "application/academy/AcademyServiceError.h"

#include <stdexcept>

namespace oxa {
namespace {

std::string academyServiceErrorText(AcademyServiceError::Case errorCase, const std::string& payload) {
    switch (errorCase) {
    case AcademyServiceError::Case::lessonNotFound: return "Academy lesson '" + payload + "' was not found.";
    case AcademyServiceError::Case::lessonCopyMissing: return "Academy lesson '" + payload + "' has no copy.";
    case AcademyServiceError::Case::scenarioNotFound: return "Academy scenario '" + payload + "' was not found.";
    case AcademyServiceError::Case::lessonLocked:
        return "Finish the earlier Academy lessons before starting '" + payload + "'.";
    case AcademyServiceError::Case::invalidSession: return "The Academy lesson could not continue: " + payload;
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // about an unhandled new case.
    return {};
}

} // namespace

// The base is initialised before the members, so the text is built while payload is still intact,
// before payload_ takes it over.
AcademyServiceError::AcademyServiceError(Case errorCase, std::string payload)
    : UserFacingError(academyServiceErrorText(errorCase, payload)), case_(errorCase), payload_(std::move(payload)) {}

AcademyErrorPresentation AcademyErrorPresentation::init(const std::exception& error) {
    if (const auto* academy = dynamic_cast<const AcademyServiceError*>(&error)) {
        switch (academy->errorCase()) {
        case AcademyServiceError::Case::lessonNotFound:
        case AcademyServiceError::Case::lessonCopyMissing:
        case AcademyServiceError::Case::scenarioNotFound:
            return {"Lesson unavailable", "This lesson is not available right now.", "Try again"};
        case AcademyServiceError::Case::lessonLocked:
            return {"Lesson locked", "Finish the chapter this lesson builds on first.", std::nullopt};
        case AcademyServiceError::Case::invalidSession:
            return {"Lesson moved on", "This lesson moved ahead. Reopen it to pick up where you left off.", "Try again"};
        }
    }
    return {"Progress not saved", "Your lesson progress could not be saved just now.", "Try again"};
}

AcademyErrorPresentation AcademyErrorPresentation::init(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return init(caught);
    } catch (...) {
    }
    // A null pointer or something thrown that is not a std::exception ends here and gets the
    // general "Progress not saved" text.
    return init(std::runtime_error("unknown"));
}

} // namespace oxa
