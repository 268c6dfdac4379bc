#include "application/telemetry/TelemetryCatalog.h"

#include "application/academy/AcademyLessonEntrySource.h"
#include "application/academy/AcademyLessonStepKind.h"
#include "application/academy/AcademyLessonTelemetryStepKind.h"
#include "application/coach/contract/OxaErrorCode.h"
#include "application/coach/contract/OxaParticipationChangeTrigger.h"
#include "application/coach/contract/OxaParticipationState.h"
#include "application/coach/channel/OxaTurnKind.h"
#include "application/memory/MemoryDreamTrigger.h"
#include "application/memory/OxaProactiveMomentTrigger.h"
#include "application/navigation/AppTab.h"
#include "application/onboarding/OnboardingIntent.h"
#include "application/onboarding/OnboardingTelemetryStep.h"
#include "application/practice/HUHandWinner.h"
#include "application/practice/PlayPersona.h"
#include "application/telemetry/AuthTelemetryMode.h"
#include "application/telemetry/ImportTelemetrySource.h"
#include "application/telemetry/OxaTelemetryCommandOrigin.h"
#include "application/telemetry/StatedProfileComparisonOutcome.h"
#include "application/telemetry/TelemetryEventDescriptor.h"
#include "application/telemetry/TelemetryImportBlockReason.h"
#include "application/telemetry/TelemetrySettingCategory.h"
#include "application/telemetry/TelemetrySettingKey.h"
#include "application/telemetry/TelemetrySetupContext.h"
#include "domain/account/SessionAuthenticationOrigin.h"

#include <utility>

namespace oxa {

namespace TelemetryChoiceLists {

namespace {
// The raw values of all cases, in order; built once, on first use, safely from any thread.
template <class Cases>
std::vector<std::string> rawValues(const Cases& cases) {
    std::vector<std::string> out;
    for (const auto value : cases) out.emplace_back(rawValue(value));
    return out;
}
} // namespace

#define OXA_CHOICE_LIST(function, cases)                                                                     \
    const std::vector<std::string>& function() {                                                             \
        static const std::vector<std::string> list = rawValues(cases);                                      \
        return list;                                                                                         \
    }

OXA_CHOICE_LIST(authTelemetryMode, allAuthTelemetryModes)
OXA_CHOICE_LIST(sessionAuthenticationOrigin, allSessionAuthenticationOrigins)
OXA_CHOICE_LIST(onboardingTelemetryStep, allOnboardingTelemetrySteps)
OXA_CHOICE_LIST(onboardingIntent, allOnboardingIntents)
OXA_CHOICE_LIST(statedProfileComparisonOutcome, allStatedProfileComparisonOutcomes)
OXA_CHOICE_LIST(memoryDreamTrigger, allMemoryDreamTriggers)
OXA_CHOICE_LIST(appTab, allAppTabs)
OXA_CHOICE_LIST(telemetrySetupContext, allTelemetrySetupContexts)
OXA_CHOICE_LIST(importTelemetrySource, allImportTelemetrySources)
OXA_CHOICE_LIST(telemetryImportBlockReason, allTelemetryImportBlockReasons)
OXA_CHOICE_LIST(telemetrySettingCategory, allTelemetrySettingCategories)
OXA_CHOICE_LIST(telemetrySettingKey, allTelemetrySettingKeys)
OXA_CHOICE_LIST(academyLessonEntrySource, allAcademyLessonEntrySources)
OXA_CHOICE_LIST(academyLessonStepKind, allAcademyLessonStepKinds)
OXA_CHOICE_LIST(academyLessonTelemetryStepKind, allAcademyLessonTelemetryStepKinds)
OXA_CHOICE_LIST(playPersona, allPlayPersonas)
OXA_CHOICE_LIST(huHandWinner, allHUHandWinners)
OXA_CHOICE_LIST(oxaTurnKind, allOxaTurnKinds)
OXA_CHOICE_LIST(oxaParticipationState, allOxaParticipationStates)
OXA_CHOICE_LIST(oxaParticipationChangeTrigger, allOxaParticipationChangeTriggers)
OXA_CHOICE_LIST(oxaProactiveMomentTrigger, allOxaProactiveMomentTriggers)
OXA_CHOICE_LIST(oxaTelemetryCommandOrigin, allOxaTelemetryCommandOrigins)

#undef OXA_CHOICE_LIST

const std::vector<std::string>& oxaErrorCodeOrDropped() {
    static const std::vector<std::string> list = [] {
        auto codes = rawValues(allOxaErrorCodes);
        codes.emplace_back("dropped");
        return codes;
    }();
    return list;
}

} // namespace TelemetryChoiceLists

namespace TelemetryCatalog {

namespace {

using Kind = TelemetryValueRule::Kind;
using Properties = std::map<std::string, TelemetryValueRule>;
namespace Lists = TelemetryChoiceLists;

const TelemetryValueRule count = TelemetryValueRule::of(Kind::count);
const TelemetryValueRule identifier = TelemetryValueRule::of(Kind::identifier);
const TelemetryValueRule boolean = TelemetryValueRule::of(Kind::boolean);
const TelemetryValueRule percent = TelemetryValueRule::of(Kind::percent);
const TelemetryValueRule label = TelemetryValueRule::of(Kind::label);

TelemetryValueRule choice(const std::vector<std::string>& list) { return TelemetryValueRule::choice(list); }

TelemetryEventDefinition publicEvent(Properties properties = {}) {
    return {TelemetryEventScope::publicScope, std::move(properties)};
}
TelemetryEventDefinition authenticatedEvent(Properties properties = {}) {
    return {TelemetryEventScope::authenticated, std::move(properties)};
}

Properties errorProperties() { return {{"error_code", identifier}, {"request_id", identifier}}; }
Properties setupProperties() { return {{"context", choice(Lists::telemetrySetupContext())}}; }

} // namespace

TelemetryEventDefinition eventDefinition(TelemetryEventName name) {
    using N = TelemetryEventName;
    switch (name) {
    case N::appOpened:
    case N::appBecameActive:
    case N::appTerminatedCleanly: return publicEvent();
    case N::appStartupTimed:
        return publicEvent({{"app_ready_ms", count},
                            {"engine_ready_ms", count},
                            {"session_ready_ms", count},
                            {"dashboard_ready_ms", count}});
    case N::authSubmit:
    case N::authSuccess: return publicEvent({{"mode", choice(Lists::authTelemetryMode())}});
    case N::authFailure: {
        auto properties = errorProperties();
        properties.emplace("mode", choice(Lists::authTelemetryMode()));
        return publicEvent(std::move(properties));
    }
    case N::sessionRestoreFailed:
    case N::sessionRefreshFailed: return publicEvent(errorProperties());
    case N::sessionAuthenticated:
        return authenticatedEvent({{"origin", choice(Lists::sessionAuthenticationOrigin())}});
    case N::signedOut:
    case N::onboardingStarted: return authenticatedEvent();
    case N::onboardingStepViewed:
    case N::onboardingStepCompleted:
    case N::onboardingDeferred: return authenticatedEvent({{"step", choice(Lists::onboardingTelemetryStep())}});
    // The completed event carries the chosen intent under "step".
    case N::onboardingCompleted: return authenticatedEvent({{"step", choice(Lists::onboardingIntent())}});
    case N::onboardingStoryViewed: return authenticatedEvent({{"page_index", count}});
    case N::onboardingIntentSelected: return authenticatedEvent({{"intent", choice(Lists::onboardingIntent())}});
    case N::statedProfileAnswered: return authenticatedEvent({{"field", identifier}});
    case N::statedProfileCompleted: return authenticatedEvent({{"answered_count", count}});
    case N::statedProfileDeferred: return authenticatedEvent();
    case N::statedProfileComparisonShown:
        return authenticatedEvent({{"outcome", choice(Lists::statedProfileComparisonOutcome())}});
    case N::memoryDreamStarted: return authenticatedEvent({{"trigger", choice(Lists::memoryDreamTrigger())}});
    case N::memoryDreamCompleted:
        return authenticatedEvent({{"trigger", choice(Lists::memoryDreamTrigger())},
                                   {"proposed", count},
                                   {"added", count},
                                   {"updated", count},
                                   {"confirmed", count},
                                   {"skipped", count}});
    case N::tabOpened: return authenticatedEvent({{"tab", choice(Lists::appTab())}});
    case N::heroSet:
    case N::heroChanged:
    case N::heroCleared:
    case N::handHistoryDirectoryPickerOpened:
    case N::handHistoryDirectorySelected:
    case N::handHistoryDirectorySelectionCancelled:
    case N::importFilePickerOpened:
    case N::importFileSelected:
    case N::importFileSelectionCancelled: return authenticatedEvent(setupProperties());
    case N::importScanStarted: return authenticatedEvent({{"source", choice(Lists::importTelemetrySource())}});
    case N::importScanBlocked:
        return authenticatedEvent({{"source", choice(Lists::importTelemetrySource())},
                                   {"reason", choice(Lists::telemetryImportBlockReason())}});
    case N::importScanCompleted:
        return authenticatedEvent({{"source", choice(Lists::importTelemetrySource())},
                                   {"scanned_files", count},
                                   {"imported_files", count},
                                   {"hands_imported", count},
                                   {"duplicates_skipped", count},
                                   {"failed_files", count},
                                   {"skipped_files", count},
                                   {"unchanged_files", count},
                                   {"rejected_hands", count}});
    case N::importScanFailed: {
        auto properties = errorProperties();
        properties.emplace("source", choice(Lists::importTelemetrySource()));
        return authenticatedEvent(std::move(properties));
    }
    case N::settingChanged:
        return authenticatedEvent({{"category", choice(Lists::telemetrySettingCategory())},
                                   {"setting_key", choice(Lists::telemetrySettingKey())},
                                   {"value", TelemetryValueRule::anyOf({boolean, label})}});
    case N::leakOpened:
    case N::drillStarted: return authenticatedEvent({{"leak_id", identifier}});
    case N::drillCompleted: return authenticatedEvent({{"leak_id", identifier}, {"accuracy_pct", percent}});
    case N::drillAbandoned:
        return authenticatedEvent({{"leak_id", identifier}, {"answered_count", count}, {"total_count", count}});
    case N::academyLessonStarted:
        return authenticatedEvent({{"lesson_id", identifier}, {"source", choice(Lists::academyLessonEntrySource())}});
    case N::academyLessonResumed:
        return authenticatedEvent({{"lesson_id", identifier},
                                   {"source", choice(Lists::academyLessonEntrySource())},
                                   {"answered_count", count},
                                   {"step_kind", choice(Lists::academyLessonStepKind())}});
    case N::academyLessonStepViewed:
        return authenticatedEvent({{"lesson_id", identifier},
                                   {"step_id", identifier},
                                   {"step_kind", choice(Lists::academyLessonTelemetryStepKind())}});
    case N::academyCheckRetried:
        return authenticatedEvent({{"lesson_id", identifier}, {"check_id", identifier}, {"answered_count", count}});
    case N::academyLessonAbandoned:
        return authenticatedEvent({{"lesson_id", identifier},
                                   {"answered_count", count},
                                   {"step_kind", choice(Lists::academyLessonStepKind())}});
    case N::academyLessonCompleted:
        return authenticatedEvent({{"lesson_id", identifier}, {"answered_count", count}, {"correct_count", count}});
    case N::playSessionStarted:
        return authenticatedEvent({{"persona", choice(Lists::playPersona())}, {"focus_leak_id", identifier}});
    case N::playHandCompleted:
        return authenticatedEvent({{"persona", choice(Lists::playPersona())},
                                   {"focus_leak_id", identifier},
                                   {"hand_number", count},
                                   {"outcome", choice(Lists::huHandWinner())},
                                   {"reached_showdown", boolean}});
    case N::playSessionEnded:
        return authenticatedEvent({{"persona", choice(Lists::playPersona())},
                                   {"focus_leak_id", identifier},
                                   {"completed_hands", count},
                                   {"abandoned_hand", boolean}});
    case N::helpOpened: return authenticatedEvent({{"topic_id", identifier}});
    case N::oxaMessageSent:
        return authenticatedEvent({{"kind", choice(Lists::oxaTurnKind())},
                                   {"participation", choice(Lists::oxaParticipationState())}});
    case N::oxaReplyReceived:
        return authenticatedEvent({{"participation", choice(Lists::oxaParticipationState())},
                                   {"duration_ms", count},
                                   {"error_code", choice(Lists::oxaErrorCodeOrDropped())}});
    case N::oxaCommandPerformed:
        return authenticatedEvent({{"command", identifier},
                                   {"succeeded", boolean},
                                   {"origin", choice(Lists::oxaTelemetryCommandOrigin())}});
    case N::oxaHighlightShown: return authenticatedEvent({{"count", count}});
    case N::oxaParticipationChanged:
        return authenticatedEvent({{"from", choice(Lists::oxaParticipationState())},
                                   {"to", choice(Lists::oxaParticipationState())},
                                   {"trigger", choice(Lists::oxaParticipationChangeTrigger())}});
    case N::oxaLiveStarted: return authenticatedEvent();
    case N::oxaLiveEnded: return authenticatedEvent({{"reason", identifier}, {"seconds", count}});
    case N::oxaProactiveShown:
        return authenticatedEvent({{"trigger", choice(Lists::oxaProactiveMomentTrigger())}});
    }
    return publicEvent();
}

bool accepts(TelemetryEventName name, const std::map<std::string, OxaJSONValue>& payload) {
    const auto definition = eventDefinition(name);
    for (const auto& [property, value] : payload) {
        const auto rule = definition.properties.find(property);
        if (rule == definition.properties.end() || !rule->second.accepts(value)) return false;
    }
    return true;
}

bool acceptsDescriptor(const TelemetryEventDescriptor& descriptor) {
    if (eventDefinition(descriptor.eventName).scope != descriptor.scope) return false;
    std::map<std::string, OxaJSONValue> payload;
    for (const auto& [property, scalar] : descriptor.payload) payload.emplace(property, scalar.jsonValue());
    return accepts(descriptor.eventName, payload);
}

std::optional<Json> envelope(TelemetryEventName name, const std::map<std::string, OxaJSONValue>& payload) {
    if (!accepts(name, payload)) return std::nullopt;
    Json object = Json::object();
    for (const auto& [property, value] : payload) object[property] = Json(value);
    return Json{{"name", std::string(rawValue(name))}, {"payload", std::move(object)}};
}

namespace {

// The text as one JSON string literal; two quotes when it cannot be written.
std::string jsonStringLiteral(const std::string& text) {
    try {
        return json::dump(Json(text));
    } catch (const std::exception&) {
        return "\"\"";
    }
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) out += ", ";
        out += part;
    }
    return out;
}

std::string renderRule(const TelemetryValueRule& rule) {
    std::vector<std::string> parts;
    switch (rule.kind) {
    case Kind::choice:
        for (const auto& text : rule.choices) parts.push_back(jsonStringLiteral(text));
        return "{ choice: [" + joined(parts) + "] }";
    case Kind::anyOf:
        for (const auto& inner : rule.rules) parts.push_back(renderRule(inner));
        return "{ anyOf: [" + joined(parts) + "] }";
    case Kind::count: return "'count'";
    case Kind::identifier: return "'identifier'";
    case Kind::boolean: return "'boolean'";
    case Kind::percent: return "'percent'";
    case Kind::label: return "'label'";
    }
    return {};
}

std::string renderProperties(const Properties& properties) {
    if (properties.empty()) return "{}";
    std::vector<std::string> entries;
    // The map keeps its names in ascending order of their text.
    for (const auto& [name, rule] : properties) entries.push_back(jsonStringLiteral(name) + ": " + renderRule(rule));
    return "{ " + joined(entries) + " }";
}

} // namespace

std::string renderCatalogModule() {
    std::string text = "// Generated from PokerApplication's TelemetryCatalog: do not edit. Regenerate with\n"
                       "// `oxapoker-telemetry-catalog > " +
                       std::string(exportPath) + std::string(exportExtension) +
                       "` (tools/telemetrycatalog in the OXAPoker repository).\n"
                       "export const telemetryCatalog = {\n";
    for (const auto name : allTelemetryEventNames()) {
        const auto definition = eventDefinition(name);
        text += "  " + jsonStringLiteral(std::string(rawValue(name))) +
                ": { scope: " + jsonStringLiteral(std::string(rawValue(definition.scope))) +
                ", properties: " + renderProperties(definition.properties) + " },\n";
    }
    text += "} as const;\n";
    return text;
}

} // namespace TelemetryCatalog

} // namespace oxa
