#pragma once

#include "domain/help/HelpSectionID.h"
#include "domain/help/HelpTooltipContent.h"
#include "domain/help/HelpTopicID.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One titled block of a help article; the body may carry markdown.
struct HelpArticleSection {
    std::string title;
    std::string body;

    // The id under which the coach reads this block aloud: "help.<topic id>.<block title>".
    std::string readAloudID(const HelpTopicID& topicID) const;

    friend bool operator==(const HelpArticleSection&, const HelpArticleSection&) = default;
};

void to_json(Json& json, const HelpArticleSection& section);
void from_json(const Json& json, HelpArticleSection& section);

// One help topic as the rest of the application sees it.
struct HelpTopic {
    HelpTopicID id;
    HelpSectionID sectionID = HelpSectionID::overview;
    std::string title;
    std::string summary;
    std::optional<HelpTooltipContent> tooltip; // from the file: only its overview
    std::vector<HelpArticleSection> articleSections;
    std::vector<HelpTopicID> relatedTopicIDs;

    friend bool operator==(const HelpTopic&, const HelpTopic&) = default;
};

// One section with its topics, as the catalogue service assembles it.
struct HelpSection {
    HelpSectionID id = HelpSectionID::overview;
    std::string title;
    std::string summary;
    std::vector<HelpTopic> topics;

    friend bool operator==(const HelpSection&, const HelpSection&) = default;
};

} // namespace oxa
