/*
 * Formats a session occurrence and its evidence markers into the metrics, badges, detail lines and
 * summary sentences of a session review. It works from the values passed in and keeps no state
 * between calls. The annotations of a session are made by grouping the markers by hand; each group
 * is then sorted and worded by how many markers it has and how many streets they cover.
 */
#include "application/sessionreview/SessionReviewPresenter.h"

#include "application/text/IntegerFormatter.h"
#include "application/text/PresentationDateFormatting.h"
#include "application/text/SiteTimestampText.h"
#include "domain/money/PokerAmountFormatter.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace oxa {

std::string dateText(const LeakSessionOccurrence& occurrence) {
    // In its hands' clock and form, so the session and its hand rows never read as two times.
    if (occurrence.sourceClock) return siteTimestampText(occurrence.startDate, *occurrence.sourceClock);
    return PresentationDateFormatting::mediumDateTime(occurrence.startDate);
}

std::string netResultText(const LeakSessionOccurrence& occurrence) {
    const PokerAmountFormatter formatter;
    // A tournament result is a chip count, so the currency code is not used for it.
    if (occurrence.gameFormat == GameFormat::tournament) return formatter.formatSignedChips(occurrence.netResult);
    return formatter.formatSignedMoney(occurrence.netResult, occurrence.currencyCode);
}

std::string evidenceLabel(const LeakSessionEvidenceMarker& marker) {
    return std::string(displayName(marker.street)) + " evidence";
}

std::string decisionLabel(const LeakSessionEvidenceMarker& marker) {
    return "Decision: " + std::string(displayName(marker.street)) + " " + std::string(displayLabel(marker.heroActionType));
}

namespace SessionReviewPresenter {

std::vector<SessionReviewMetric> metrics(const LeakSessionOccurrence& occurrence) {
    // metricIcon compares these ids as plain strings. Changing "date", "hands" or "spots" here
    // alone would silently turn that tile's icon into coins.
    return {{"date", "Date", dateText(occurrence)},
            {"hands", "Hands", IntegerFormatter::format(occurrence.handsPlayed)},
            {"spots", "Leak Spots", IntegerFormatter::format(occurrence.leakDetections)},
            {"net", "Net", netResultText(occurrence)}};
}

PresentationIcon metricIcon(const SessionReviewMetric& metric) {
    if (metric.id == "date") return PresentationIcon::calendar;
    if (metric.id == "hands") return PresentationIcon::archive;
    if (metric.id == "spots") return PresentationIcon::mapPin;
    return PresentationIcon::coins;
}

std::map<Uuid, SessionReviewHandAnnotation> annotations(const std::vector<LeakSessionEvidenceMarker>& markers) {
    std::map<Uuid, std::vector<LeakSessionEvidenceMarker>> byHand;
    for (const LeakSessionEvidenceMarker& marker : markers) byHand[marker.handId].push_back(marker);
    std::map<Uuid, SessionReviewHandAnnotation> result;
    // Each group was created by adding a marker to it, so no empty list is passed on from here.
    // The group can be moved because byHand is dropped right after.
    for (auto& [handId, handMarkers] : byHand) result.emplace(handId, annotation(std::move(handMarkers)));
    return result;
}

SessionReviewHandAnnotation annotation(std::vector<LeakSessionEvidenceMarker> markers) {
    // This order decides how the detail line lists the streets; the street only breaks a tie
    // between equal decision indexes.
    std::stable_sort(markers.begin(), markers.end(),
                     [](const LeakSessionEvidenceMarker& a, const LeakSessionEvidenceMarker& b) {
                         if (a.decisionPointIndex != b.decisionPointIndex)
                             return a.decisionPointIndex < b.decisionPointIndex;
                         return rawValue(a.street) < rawValue(b.street);
                     });
    if (markers.empty()) return {"Evidence", std::nullopt};
    if (markers.size() == 1) return {evidenceLabel(markers.front()), decisionLabel(markers.front())};
    const std::vector<std::string> streets = evidenceStreetNames(markers);
    // Three markers on the flop give "Flop evidence x3" and "Decisions: 3 Flop spots".
    if (streets.size() == 1)
        return {fmt::format("{} evidence x{}", streets.front(), markers.size()),
                fmt::format("Decisions: {} {} spots", markers.size(), streets.front())};
    // Two flop markers and one turn marker give "Decisions: Flop, Turn": the streets are named,
    // the number of decisions is not.
    return {"Multiple evidence", "Decisions: " + fmt::format("{}", fmt::join(streets, ", "))};
}

std::vector<std::string> evidenceStreetNames(const std::vector<LeakSessionEvidenceMarker>& markers) {
    std::vector<std::string> names;
    for (const LeakSessionEvidenceMarker& marker : markers) {
        std::string name(displayName(marker.street));
        // The linear search keeps the order in which streets first appear, which a sorted set
        // would lose.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

std::set<Uuid> highlightedHandIDs(const LeakSessionOccurrence& occurrence, const std::optional<Uuid>& handID) {
    std::set<Uuid> result(occurrence.handIds.begin(), occurrence.handIds.end());
    // The hand is added even when it is not an evidence hand; one that is already in the set
    // changes nothing.
    if (handID) result.insert(*handID);
    return result;
}

std::optional<int64_t> firstDecisionPointIndex(const LeakSessionOccurrence& occurrence, const Uuid& handID) {
    // The review service sorts an occurrence's markers by hand and then by decision index, so for
    // its occurrences the first match is the hand's earliest decision.
    for (const LeakSessionEvidenceMarker& marker : occurrence.evidenceMarkers)
        if (marker.handId == handID) return marker.decisionPointIndex;
    return std::nullopt;
}

} // namespace SessionReviewPresenter

namespace SessionReviewCopy {

std::string handsSummary(int64_t handCount) { return IntegerFormatter::handCount(handCount) + " from this session."; }

std::string loadFailure(std::string_view errorText) {
    return "Unable to load session hands: " + std::string(errorText);
}

std::string recentHandsSummary(int64_t shown, int64_t available) {
    return "Showing " + IntegerFormatter::format(shown) + " of " +
           IntegerFormatter::countLabel(available, "recent imported hand", "recent imported hands") + ".";
}

} // namespace SessionReviewCopy

} // namespace oxa
