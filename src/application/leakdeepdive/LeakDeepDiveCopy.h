#pragma once

#include "application/leakdeepdive/LeakDeepDivePageModels.h"
#include "application/leakdeepdive/LeakDeepDiveSnapshot.h"
#include "domain/leak/LeakSpec.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace oxa {

// The fixed texts of the leak deep-dive page that no presenter makes.
namespace LeakDeepDiveCopy {

inline constexpr std::string_view headerLabel = "Leak Review";
inline constexpr std::string_view backToDashboardTitle = "Back to Dashboard";
inline constexpr std::string_view loadingTitle = "Loading leak deep dive...";
inline constexpr std::string_view retryTitle = "Retry";
inline constexpr std::string_view evidenceSessionsHeading = "Sessions where this leak appeared";
inline constexpr std::string_view evidenceSessionsItemName = "sessions";
inline constexpr double loadTimeoutSeconds = 30;
inline constexpr std::string_view loadTimeoutMessage =
    "Loading this leak took too long. Try again, or return to the dashboard.";
inline constexpr std::string_view leakUnavailableMessage = "This leak is no longer available in the latest analysis.";
inline constexpr std::string_view sessionReviewUnavailableTitle = "Session review unavailable";
inline constexpr std::string_view sessionReviewUnavailableMessage = "No session review is available for this leak yet.";

// "Leak review: " and the name.
std::string heroElementLabel(std::string_view leakName);
// "Unable to load this leak: " and the detail.
std::string loadFailureMessage(std::string_view detail);
// "General" without a leak definition; otherwise its category with each word capitalized.
std::string categoryLabel(const std::optional<LeakSpec>& spec);
// "Done", "Current", "Upcoming", "Skipped".
std::string stepStateLabel(LeakDeepDivePlanStepState state);

} // namespace LeakDeepDiveCopy

// What reviewing the latest spot opens: a hand at its decision, a session, or nothing.
struct LeakDeepDiveReviewTarget {
    struct Hand {
        Uuid handID;
        std::optional<int64_t> decisionPointIndex;
        friend bool operator==(const Hand&, const Hand&) = default;
    };
    struct Session {
        Uuid sessionID;
        friend bool operator==(const Session&, const Session&) = default;
    };
    struct Unavailable {
        friend bool operator==(const Unavailable&, const Unavailable&) = default;
    };
    std::variant<Hand, Session, Unavailable> value;

    // The latest review hand; else the first session as the snapshot holds them; else nothing.
    static LeakDeepDiveReviewTarget make(const LeakDeepDiveSnapshot& snapshot);
    template <class Case> const Case* as() const { return std::get_if<Case>(&value); }

    friend bool operator==(const LeakDeepDiveReviewTarget&, const LeakDeepDiveReviewTarget&) = default;
};

} // namespace oxa
