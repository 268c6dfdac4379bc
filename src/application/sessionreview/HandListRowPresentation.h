#pragma once

#include "application/replay/HandReplayPresentation.h"
#include "application/sessionreview/SessionReviewPresenter.h"
#include "domain/hand/ParsedHand.h"
#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// One ready-to-show row of a hand list: the hand's number and table, the review's badge, where
// and when it was played, the review's detail (else its final street) and the hero's result.
struct HandListRowPresentation {
    Uuid handID;
    std::string title;
    std::optional<std::string> badgeText;
    std::string metadata;
    std::string detail;
    std::string resultText;
    HandResultTone resultTone = HandResultTone::neutral;

    // An annotation takes precedence over the highlight's "Marked hand" badge.
    HandListRowPresentation(const ParsedHand& hand, const std::optional<SessionReviewHandAnnotation>& annotation,
                            bool isHighlighted);

    friend bool operator==(const HandListRowPresentation&, const HandListRowPresentation&) = default;
};

// "handID", "title", "badgeText" (left out without a badge), "metadata", "detail",
// "resultText", "resultTone".
void to_json(Json& json, const HandListRowPresentation& row);

} // namespace oxa
