#include "application/dashboard/DashboardHomeModel.h"

namespace oxa {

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

void to_json(Json& json, const DashboardHomeModel& model) {
    json = Json::object();
    json["header"] = model.header;
    json["priorityEvidence"] = model.priorityEvidence;
    json["academy"] = model.academy;
    json["play"] = model.play;
    json["progress"] = model.progress;
    json["style"] = model.style;
    json["streak"] = model.streak;
    json["otherActiveLeaks"] = model.otherActiveLeaks;
    json["footer"] = model.footer;
    json["help"] = model.help;
}

} // namespace oxa
