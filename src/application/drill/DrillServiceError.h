#pragma once

#include "support/UserFacingError.h"

#include <string>

namespace oxa {

// Why a drill could not be generated. Every case carries the leak id asked for; the sentence
// does not use it.
class DrillServiceError : public UserFacingError {
public:
    enum class Case { leakNotFound, analysisOnlyLeak, awaitingRetest, noEvidence, noScenariosGenerated };

    DrillServiceError(Case errorCase, std::string leakId);
    Case errorCase() const { return case_; }
    const std::string& leakId() const { return leakId_; }

    // The sentence of a case, which availability reports as its reason too.
    static std::string description(Case errorCase);

private:
    Case case_;
    std::string leakId_;
};

} // namespace oxa
