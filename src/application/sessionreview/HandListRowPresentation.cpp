#include "application/sessionreview/HandListRowPresentation.h"

#include "application/text/SiteTimestampText.h"

namespace oxa {

namespace {
constexpr std::string_view rowSeparator = " \u2022 ";
}

HandListRowPresentation::HandListRowPresentation(const ParsedHand& hand,
                                                 const std::optional<SessionReviewHandAnnotation>& annotation,
                                                 bool isHighlighted)
    : handID(hand.id), title("#" + hand.handNumber + std::string(rowSeparator) + hand.tableName) {
    if (annotation) {
        badgeText = annotation->badgeText;
    } else if (isHighlighted) {
        badgeText = std::string(SessionReviewCopy::markedHand);
    }
    metadata = hand.site + std::string(rowSeparator) + std::string(rawValue(hand.heroPosition)) +
               std::string(rowSeparator) + siteTimestampText(hand);
    detail = annotation && annotation->detailText ? *annotation->detailText
                                                  : "Final street: " + std::string(displayName(hand.finalStreet));
    resultText = HandResultPresentation::resultText(hand);
    resultTone = HandResultPresentation::tone(hand);
}

void to_json(Json& json, const HandListRowPresentation& row) {
    json = Json::object();
    json["handID"] = row.handID;
    json["title"] = row.title;
    if (row.badgeText) json["badgeText"] = *row.badgeText;
    json["metadata"] = row.metadata;
    json["detail"] = row.detail;
    json["resultText"] = row.resultText;
    json["resultTone"] = row.resultTone;
}

} // namespace oxa
