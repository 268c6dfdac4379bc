#pragma once

#include "domain/help/HelpTopicID.h"
#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// The small help tooltip a card, panel or section header can carry: a short overview and the
// help topic its "Learn more" link opens.
struct HelpTooltipContent {
    std::string overview;
    std::optional<HelpTopicID> topicID;

    friend bool operator==(const HelpTooltipContent&, const HelpTooltipContent&) = default;
};

// The catalogue's coded form: an object with the single key "overview". The topic is not part
// of it (the help catalogue sets it to the identifier it was asked for), so decoding leaves it
// empty and encoding never writes it.
void to_json(Json& json, const HelpTooltipContent& content);
void from_json(const Json& json, HelpTooltipContent& content);

// The form screen models hand to the views: "overview" and, when known, "topicID", which the
// view's "Learn more" link needs.
Json viewJson(const HelpTooltipContent& content);

} // namespace oxa
