/*
 * Describes the end of onboarding as one of four outcomes, of which only the leak review carries
 * data: the leak to open and the scope to show it in.
 */
#pragma once

#include "domain/identity/AnalysisScope.h"

#include <string>
#include <variant>

namespace oxa {

// Where the player goes when onboarding ends.
struct OnboardingDestination {
    struct LeakReview {
        std::string leakId;
        AnalysisScope scope;
        friend bool operator==(const LeakReview&, const LeakReview&) = default;
    };
    struct Academy {
        friend bool operator==(const Academy&, const Academy&) = default;
    };
    struct Dashboard {
        friend bool operator==(const Dashboard&, const Dashboard&) = default;
    };
    struct DeferredImport {
        friend bool operator==(const DeferredImport&, const DeferredImport&) = default;
    };

    // Holds one outcome at a time. Equality compares the alternative first, so Academy equals any
    // Academy, while two leak reviews must also agree in leak and scope.
    std::variant<LeakReview, Academy, Dashboard, DeferredImport> value;

    friend bool operator==(const OnboardingDestination&, const OnboardingDestination&) = default;
};

} // namespace oxa
