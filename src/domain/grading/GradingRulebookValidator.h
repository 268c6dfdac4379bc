#pragma once

#include "domain/grading/GradingRulebook.h"
#include "support/UserFacingError.h"

#include <string>
#include <vector>

namespace oxa {

// A rulebook that failed validation, with every issue found, in the order the checks ran.
class GradingRulebookError : public UserFacingError {
public:
    enum class Case { invalid };

    explicit GradingRulebookError(std::vector<std::string> issues);

    Case errorCase() const { return Case::invalid; }
    const std::vector<std::string>& issues() const { return issues_; }
    // "The grading rulebook is invalid: X; Y."
    const std::string& errorDescription() const { return description(); }

    friend bool operator==(const GradingRulebookError& a, const GradingRulebookError& b) {
        return a.issues_ == b.issues_;
    }

private:
    std::vector<std::string> issues_;
};

namespace GradingRulebookValidator {

// Runs every consistency check on a decoded rulebook; throws GradingRulebookError with all
// issues when any is found. The shipped rulebook is trusted by every grader only after this.
void validate(const GradingRulebook& rulebook);

// Every text that occurs more than once, reported once, in ascending byte order.
std::vector<std::string> sortedDuplicates(std::vector<std::string> texts);

// The shortest text that reads back as the same double, always with a fraction part
// ("30.0", "22.5") and exponent form below 0.0001 ("1e-05").
std::string referenceText(double value);

} // namespace GradingRulebookValidator
} // namespace oxa
