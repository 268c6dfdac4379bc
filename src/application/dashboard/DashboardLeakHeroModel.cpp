#include "application/dashboard/DashboardLeakHeroModel.h"

namespace oxa {

void to_json(Json& json, const DashboardLeakHeroModel& model) {
    json = Json::object();
    json["id"] = model.id;
    json["leak"] = model.leak;
    json["priorityBadgeText"] = model.priorityBadgeText;
    json["displayName"] = model.displayName;
    json["categoryLabel"] = model.categoryLabel;
    json["sampleText"] = model.sampleText;
    json["summaryText"] = model.summaryText;
    json["frequencyPercentText"] = model.frequencyPercentText;
    json::putOptional(json, "frequencyBasisText", model.frequencyBasisText);
    json["targetPercentText"] = model.targetPercentText;
    json["frequencyProgress"] = model.frequencyProgress;
    json["targetProgress"] = model.targetProgress;
    json["currentLabel"] = model.currentLabel;
    json["targetLabel"] = model.targetLabel;
    json::putOptional(json, "evidenceTitle", model.evidenceTitle);
    json::putOptional(json, "evidenceContext", model.evidenceContext);
    json["workflow"] = model.workflow;
    json::putOptional(json, "bridgeLine", model.bridgeLine);
    json::putOptional(json, "progress", model.progress);
}

} // namespace oxa
