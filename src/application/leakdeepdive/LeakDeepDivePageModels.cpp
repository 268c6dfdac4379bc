/*
 * Turns the deep-dive page's models into the JSON the views read. Most encoders come from macros
 * that list a model's fields by name, so a field added to a struct must be listed here as well to
 * reach the views. The action kind and the plan step have encoders written by hand: the one holds
 * a variant, the other adds a label that is not a field of its own.
 */
#include "application/leakdeepdive/LeakDeepDivePageModels.h"

#include "application/leakdeepdive/LeakDeepDiveCopy.h"
#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {
// "Cash" with "Leak 2 of 5" gives "Cash · Leak 2 of 5"; without an ordinal the separator goes too.
std::string LeakDeepDiveHeaderModel::contextText() const {
    if (!activeLeakOrdinalText) return selectedFormatText;
    return selectedFormatText + " · " + *activeLeakOrdinalText;
}

// Names for data, kept apart from the labels a player reads: active is "active" here and "Current"
// in stepStateLabel.
std::string_view rawValue(LeakDeepDivePlanStepState state) {
    switch (state) {
    case LeakDeepDivePlanStepState::done: return "done";
    case LeakDeepDivePlanStepState::active: return "active";
    case LeakDeepDivePlanStepState::queued: return "queued";
    case LeakDeepDivePlanStepState::skipped: return "skipped";
    }
    return "queued";
}

// A tagged union: the kind names the case, and only its own keys follow.
void to_json(Json& json, const LeakDeepDiveActionKind& value) {
    // Replaces whatever the target held, so no payload key of another kind can stay behind.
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
        // AwaitRetest is the one case left. A case added to the variant without a branch above
        // would be written as "awaitRetest" too.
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

// Help travels in its view form, which carries the topic the "Learn more" link opens.
OXA_JSON_VIEW_FORMS(LeakDeepDiveHeaderModel)
OXA_JSON_ENCODER(LeakDeepDiveHeaderModel, selectedFormatText, activeLeakOrdinalText, helpContent, contextText)
OXA_JSON_VIEW_FORMS(LeakDeepDiveEvidenceModel)
OXA_JSON_ENCODER(LeakDeepDiveEvidenceModel, title, primaryAction, sessionRows, emptyMessage, helpContent)

OXA_RAW_VALUE_ENCODER(LeakDeepDivePlanStepState)

// The state's label comes from the page's copy.
OXA_JSON_FIELDS(LeakDeepDivePlanStepModel, id, number, title, description, state)
void to_json(Json& json, const LeakDeepDivePlanStepModel& value) {
    json::encodeFields(json, value);
    json["stateLabel"] = LeakDeepDiveCopy::stepStateLabel(value.state);
}

OXA_JSON_VIEW_FORMS(LeakDeepDivePlanModel)
OXA_JSON_ENCODER(LeakDeepDivePlanModel, title, steps, note, primaryAction, learnAction, helpContent)
OXA_JSON_VIEW_FORMS(LeakDeepDivePatternRowModel)
OXA_JSON_ENCODER(LeakDeepDivePatternRowModel, id, frequencyText, when, note, helpContent)
OXA_JSON_VIEW_FORMS(LeakDeepDivePatternsModel)
OXA_JSON_ENCODER(LeakDeepDivePatternsModel, title, rows, emptyMessage, helpContent)

} // namespace oxa
