/*
 * Builds the texts of one hand-list row in its constructor, combining the hand's own data with an
 * optional review annotation, and encodes the finished row as JSON.
 */
#include "application/sessionreview/HandListRowPresentation.h"

#include "application/text/SiteTimestampText.h"
#include "support/JsonFields.h"

namespace oxa {

namespace {
constexpr std::string_view rowSeparator = " \u2022 ";
}

HandListRowPresentation::HandListRowPresentation(const ParsedHand& hand,
                                                 const std::optional<SessionReviewHandAnnotation>& annotation,
                                                 bool isHighlighted)
    : handID(hand.id), title("#" + hand.handNumber + std::string(rowSeparator) + hand.tableName) {
    // With neither an annotation nor a highlight, badgeText stays unset.
    if (annotation) {
        badgeText = annotation->badgeText;
    } else if (isHighlighted) {
        badgeText = std::string(SessionReviewCopy::markedHand);
    }
    metadata = hand.site + std::string(rowSeparator) + std::string(rawValue(hand.heroPosition)) +
               std::string(rowSeparator) + siteTimestampText(hand);
    // An annotation can come without a detail text, so its presence alone is not enough: the row
    // then still shows the final street.
    detail = annotation && annotation->detailText ? *annotation->detailText
                                                  : "Final street: " + std::string(displayName(hand.finalStreet));
    resultText = HandResultPresentation::resultText(hand);
    resultTone = HandResultPresentation::tone(hand);
}

OXA_JSON_ENCODER(HandListRowPresentation, handID, title, badgeText, metadata, detail, resultText, resultTone)

} // namespace oxa
