#pragma once

#include "application/presentation/PresentationIcon.h"
#include "application/sessionreview/LeakSessionOccurrence.h"
#include "support/Uuid.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// One key figure of a reviewed session, already formatted.
struct SessionReviewMetric {
    std::string id;
    std::string title;
    std::string value;
    friend bool operator==(const SessionReviewMetric&, const SessionReviewMetric&) = default;
};

// What the review says about one hand: its row's badge and, when it has one, its detail line.
struct SessionReviewHandAnnotation {
    std::string badgeText;
    std::optional<std::string> detailText;
    friend bool operator==(const SessionReviewHandAnnotation&, const SessionReviewHandAnnotation&) = default;
};

// The start of the occurrence as its hand rows write a hand's time: short date and time in the
// clock of its hand histories, with the site's zone label ("1/10/23, 5:40 AM CET"). An occurrence
// without that clock: the locale's abbreviated date and short time in the user's zone.
std::string dateText(const LeakSessionOccurrence& occurrence);
// The net result: signed chips for a tournament ("+1,500 chips"), else signed money in the
// occurrence's currency ("-$12.50"); no sign at 0.
std::string netResultText(const LeakSessionOccurrence& occurrence);
// "Flop evidence".
std::string evidenceLabel(const LeakSessionEvidenceMarker& marker);
// "Decision: Turn RAISE".
std::string decisionLabel(const LeakSessionEvidenceMarker& marker);

namespace SessionReviewPresenter {

// Date, Hands, Leak Spots and Net, always in that order.
std::vector<SessionReviewMetric> metrics(const LeakSessionOccurrence& occurrence);
// calendar, archive and mapPin for the date, hands and spots; coins for any other id.
PresentationIcon metricIcon(const SessionReviewMetric& metric);
// One annotation per hand that has markers.
std::map<Uuid, SessionReviewHandAnnotation> annotations(const std::vector<LeakSessionEvidenceMarker>& markers);
// The annotation of one hand's markers (sorted by decision index, then street word).
SessionReviewHandAnnotation annotation(std::vector<LeakSessionEvidenceMarker> markers);
// The markers' street names in marker order, each once.
std::vector<std::string> evidenceStreetNames(const std::vector<LeakSessionEvidenceMarker>& markers);
// The occurrence's evidence hands, with the highlighted hand when there is one.
std::set<Uuid> highlightedHandIDs(const LeakSessionOccurrence& occurrence, const std::optional<Uuid>& handID);
// The decision a hand opens at: the first of the occurrence's markers on that hand.
std::optional<int64_t> firstDecisionPointIndex(const LeakSessionOccurrence& occurrence, const Uuid& handID);

} // namespace SessionReviewPresenter

// The session review's fixed texts and its text builders.
namespace SessionReviewCopy {

inline constexpr std::string_view title = "Session Review";
inline constexpr std::string_view closeAction = "Close Session Review";
inline constexpr std::string_view highlightedTitle = "Highlighted evidence";
inline constexpr std::string_view highlightedBody = "Start with the strongest replayable example from this session.";
inline constexpr std::string_view openHighlightedHand = "Open Highlighted Hand";
// The coach's label of that button.
inline constexpr std::string_view highlightedHandElement = "Open highlighted hand";
inline constexpr std::string_view noHands = "No hands are available for this session yet.";
inline constexpr std::string_view markedHand = "Marked hand";
inline constexpr std::string_view loadingHands = "Loading hands...";
inline constexpr std::string_view noReplayHands = "No imported hands available for replay yet.";

// "12 hands from this session.", "1 hand from this session."
std::string handsSummary(int64_t handCount);
// "Unable to load session hands: " + the failure's text.
std::string loadFailure(std::string_view errorText);
// "Showing 3 of 5 recent imported hands.", "Showing 1 of 1 recent imported hand."
std::string recentHandsSummary(int64_t shown, int64_t available);

} // namespace SessionReviewCopy

} // namespace oxa
