/*
 * Codes article sections as JSON and builds their read-aloud ids, which change whenever a title
 * does.
 */
#include "domain/help/HelpTopic.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(HelpArticleSection, title, body)

std::string HelpArticleSection::readAloudID(const HelpTopicID& topicID) const {
    return "help." + topicID.rawValue + "." + title;
}

} // namespace oxa
