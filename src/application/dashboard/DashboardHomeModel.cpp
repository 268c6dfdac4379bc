#include "application/dashboard/DashboardHomeModel.h"

#include "support/JsonFields.h"

namespace oxa {

// Every tooltip travels in its view form, so the encoder is written by hand.
void to_json(Json& json, const DashboardHomeHelpContent& help) {
    json = Json::object();
    const auto put = [&json](const char* key, const std::optional<HelpTooltipContent>& tooltip) {
        if (tooltip) json[key] = viewJson(*tooltip);
    };
    put("priorityEvidence", help.priorityEvidence);
    put("priorityProof", help.priorityProof);
    put("otherActiveLeaks", help.otherActiveLeaks);
    put("style", help.style);
    put("streak", help.streak);
}

OXA_JSON_ENCODER(DashboardHomeModel, header, priorityEvidence, academy, play, progress, style, streak, otherActiveLeaks,
                 footer, help)

} // namespace oxa
