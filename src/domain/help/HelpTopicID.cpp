#include "domain/help/HelpTopicID.h"

namespace oxa {

HelpTopicID HelpTopicID::forLeak(std::string_view leakID) {
    std::string raw = "leak.";
    raw.append(leakID);
    return HelpTopicID(std::move(raw));
}

// An identifier travels as its text, so its coders are written by hand.
void to_json(Json& json, const HelpTopicID& id) { json = id.rawValue; }

void from_json(const Json& json, HelpTopicID& id) { id.rawValue = json::asString(json); }

} // namespace oxa
