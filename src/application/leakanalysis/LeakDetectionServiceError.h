#pragma once

#include "support/UserFacingError.h"

#include <string>
#include <vector>

namespace oxa {

// Why leaks of a scope could not be analysed. Detection skips the leak concerned and goes on
// with the others; these are the errors it logs and reports for the skipped leaks.
class LeakDetectionServiceError : public UserFacingError {
public:
    enum class Case { invalidLeakSpecifications, detectedLeakMissingEvidence };

    // "Invalid leak specifications found: " + the messages joined with ", " + "."
    static LeakDetectionServiceError invalidLeakSpecifications(std::vector<std::string> messages);
    // "Detected leak '<id>' produced no evidence spots."
    static LeakDetectionServiceError detectedLeakMissingEvidence(std::string leakId);

    Case errorCase() const { return case_; }
    const std::vector<std::string>& messages() const { return messages_; } // invalidLeakSpecifications
    const std::string& leakId() const { return leakId_; }                  // detectedLeakMissingEvidence

private:
    LeakDetectionServiceError(Case errorCase, std::vector<std::string> messages, std::string leakId,
                              std::string description)
        : UserFacingError(std::move(description)), case_(errorCase), messages_(std::move(messages)),
          leakId_(std::move(leakId)) {}

    Case case_;
    std::vector<std::string> messages_;
    std::string leakId_;
};

inline LeakDetectionServiceError LeakDetectionServiceError::invalidLeakSpecifications(
    std::vector<std::string> messages) {
    std::string joined;
    for (const auto& message : messages) {
        if (!joined.empty()) joined += ", ";
        joined += message;
    }
    return LeakDetectionServiceError(Case::invalidLeakSpecifications, std::move(messages), {},
                                     "Invalid leak specifications found: " + joined + ".");
}

inline LeakDetectionServiceError LeakDetectionServiceError::detectedLeakMissingEvidence(std::string leakId) {
    std::string description = "Detected leak '" + leakId + "' produced no evidence spots.";
    return LeakDetectionServiceError(Case::detectedLeakMissingEvidence, {}, std::move(leakId),
                                     std::move(description));
}

} // namespace oxa
