#include "application/leakdeepdive/LeakDeepDivePageModels.h"

#include "application/leakdeepdive/LeakDeepDiveCopy.h"
#include "support/JsonFields.h"

namespace oxa {
namespace {

// Help travels in its view form, which carries the topic the "Learn more" link opens.
void putViewHelp(Json& json, const std::optional<HelpTooltipContent>& help) {
    json.erase("helpContent");
    if (help) json["helpContent"] = viewJson(*help);
}

} // namespace

std::string LeakDeepDiveHeaderModel::contextText() const {
    if (!activeLeakOrdinalText) return selectedFormatText;
    return selectedFormatText + " · " + *activeLeakOrdinalText;
}

std::string_view rawValue(LeakDeepDivePlanStepState state) {
    switch (state) {
    case LeakDeepDivePlanStepState::done: return "done";
    case LeakDeepDivePlanStepState::active: return "active";
    case LeakDeepDivePlanStepState::queued: return "queued";
    }
    return "queued";
}

void to_json(Json& json, const LeakDeepDiveActionKind& value) {
    json = Json::object();
    if (const auto* review = value.as<LeakDeepDiveActionKind::ReviewSession>()) {
        json["kind"] = "reviewSession";
        json["sessionID"] = review->sessionID.string();
    } else if (const auto* lesson = value.as<LeakDeepDiveActionKind::LearnLesson>()) {
        json["kind"] = "learnLesson";
        json["leakID"] = lesson->leakID;
    } else if (value.as<LeakDeepDiveActionKind::StartDrill>()) {
        json["kind"] = "startDrill";
    } else if (value.as<LeakDeepDiveActionKind::ReviewLatest>()) {
        json["kind"] = "reviewLatest";
    } else {
        json["kind"] = "awaitRetest";
    }
}

OXA_JSON_ENCODER(LeakDeepDiveActionModel, id, title, kind, icon, isEnabled)
OXA_JSON_ENCODER(LeakDeepDiveHeroPillModel, id, text, tone)
OXA_JSON_ENCODER(LeakDeepDiveComparisonRowModel, id, title, valueText, progress, tone, note)
OXA_JSON_ENCODER(LeakDeepDiveComparisonModel, rows)
OXA_JSON_ENCODER(LeakDeepDiveHeroModel, pills, headlineSegments, body, comparison, primaryAction, secondaryAction,
                 nextStepText, progress)
OXA_JSON_ENCODER(LeakDeepDiveEvidenceSessionRowModel, id, title, subtitle, action)
OXA_JSON_ENCODER(LeakDeepDiveHomeModel, header, hero, evidence, plan, patterns)

OXA_JSON_FIELDS(LeakDeepDiveHeaderModel, selectedFormatText, activeLeakOrdinalText)
void to_json(Json& json, const LeakDeepDiveHeaderModel& value) {
    json::encodeFields(json, value);
    putViewHelp(json, value.helpContent);
    json["contextText"] = value.contextText();
}

OXA_JSON_FIELDS(LeakDeepDiveEvidenceModel, title, primaryAction, sessionRows, emptyMessage)
void to_json(Json& json, const LeakDeepDiveEvidenceModel& value) {
    json::encodeFields(json, value);
    putViewHelp(json, value.helpContent);
}

void to_json(Json& json, const LeakDeepDivePlanStepState& value) { json = std::string(rawValue(value)); }

OXA_JSON_FIELDS(LeakDeepDivePlanStepModel, id, number, title, description, state)
void to_json(Json& json, const LeakDeepDivePlanStepModel& value) {
    json::encodeFields(json, value);
    json["stateLabel"] = LeakDeepDiveCopy::stepStateLabel(value.state);
}

OXA_JSON_FIELDS(LeakDeepDivePlanModel, title, steps, note, primaryAction, learnAction)
void to_json(Json& json, const LeakDeepDivePlanModel& value) {
    json::encodeFields(json, value);
    putViewHelp(json, value.helpContent);
}

OXA_JSON_FIELDS(LeakDeepDivePatternRowModel, id, frequencyText, when, note)
void to_json(Json& json, const LeakDeepDivePatternRowModel& value) {
    json::encodeFields(json, value);
    putViewHelp(json, value.helpContent);
}

OXA_JSON_FIELDS(LeakDeepDivePatternsModel, title, rows, emptyMessage)
void to_json(Json& json, const LeakDeepDivePatternsModel& value) {
    json::encodeFields(json, value);
    putViewHelp(json, value.helpContent);
}

} // namespace oxa
