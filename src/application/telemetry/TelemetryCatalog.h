#pragma once

#include "application/telemetry/TelemetryEventName.h"
#include "application/telemetry/TelemetryEventScope.h"
#include "application/telemetry/TelemetryValueRule.h"
#include "support/Json.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

struct TelemetryEventDescriptor;

// The scope every instance of an event must have and the properties it may carry. No property
// is required; a name missing from the map is not allowed.
struct TelemetryEventDefinition {
    TelemetryEventScope scope = TelemetryEventScope::publicScope;
    std::map<std::string, TelemetryValueRule> properties;

    friend bool operator==(const TelemetryEventDefinition&, const TelemetryEventDefinition&) = default;
};

// The one statement of what each usage event may carry.
namespace TelemetryCatalog {

// Where the rendered module is meant to be stored, relative to the web client's repository.
inline constexpr std::string_view exportPath = "apps/desktop/electron/telemetry-catalog";
inline constexpr std::string_view exportExtension = ".ts";

// The definition of the event; every event has one.
TelemetryEventDefinition eventDefinition(TelemetryEventName name);

// True when every entry of the payload is a declared property of the event whose rule accepts
// the value. An empty payload is accepted for every event.
bool accepts(TelemetryEventName name, const std::map<std::string, OxaJSONValue>& payload);

// True when the descriptor's scope is the event's and its payload is accepted.
bool acceptsDescriptor(const TelemetryEventDescriptor& descriptor);

// {"name": raw event name, "payload": the payload} for an accepted payload, else none.
std::optional<Json> envelope(TelemetryEventName name, const std::map<std::string, OxaJSONValue>& payload);

// The whole catalogue as a module text: a generated copy for the web client.
std::string renderCatalogModule();

} // namespace TelemetryCatalog

// The choice lists of the catalogue: the raw values of each enumeration, in its order.
namespace TelemetryChoiceLists {
const std::vector<std::string>& authTelemetryMode();
const std::vector<std::string>& sessionAuthenticationOrigin();
const std::vector<std::string>& onboardingTelemetryStep();
const std::vector<std::string>& onboardingIntent();
const std::vector<std::string>& statedProfileComparisonOutcome();
const std::vector<std::string>& memoryDreamTrigger();
const std::vector<std::string>& appTab();
const std::vector<std::string>& telemetrySetupContext();
const std::vector<std::string>& importTelemetrySource();
const std::vector<std::string>& telemetryImportBlockReason();
const std::vector<std::string>& telemetrySettingCategory();
const std::vector<std::string>& telemetrySettingKey();
const std::vector<std::string>& academyLessonEntrySource();
const std::vector<std::string>& academyLessonStepKind();
const std::vector<std::string>& academyLessonTelemetryStepKind();
const std::vector<std::string>& playPersona();
const std::vector<std::string>& huHandWinner();
const std::vector<std::string>& oxaTurnKind();
const std::vector<std::string>& oxaParticipationState();
// The coach's twelve error codes and then "dropped".
const std::vector<std::string>& oxaErrorCodeOrDropped();
const std::vector<std::string>& oxaParticipationChangeTrigger();
const std::vector<std::string>& oxaProactiveMomentTrigger();
const std::vector<std::string>& oxaTelemetryCommandOrigin();
} // namespace TelemetryChoiceLists

} // namespace oxa
