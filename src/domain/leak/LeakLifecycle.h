#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// The lifecycle the analysis assigns to a leak.
enum class LeakLifecycle { new_, recurring, improving, resolved };

std::string_view rawValue(LeakLifecycle lifecycle);
std::optional<LeakLifecycle> leakLifecycleFromRaw(std::string_view raw);
std::string_view displayName(LeakLifecycle lifecycle);
void to_json(Json& json, const LeakLifecycle& lifecycle);
void from_json(const Json& json, LeakLifecycle& lifecycle);

// Whether a retest is running.
enum class LeakFixState { awareness, awaitingRetest };

std::string_view rawValue(LeakFixState state);
std::optional<LeakFixState> leakFixStateFromRaw(std::string_view raw);
std::string_view displayName(LeakFixState state);
void to_json(Json& json, const LeakFixState& state);
void from_json(const Json& json, LeakFixState& state);

// Lifecycle, fix state and training folded into one status for the leak screens; derived,
// never stored, so it has no JSON form.
enum class LeakDisplayStatus { new_, recurring, training, awaitingRetest, improving, resolved };

std::string_view rawValue(LeakDisplayStatus status);
std::optional<LeakDisplayStatus> leakDisplayStatusFromRaw(std::string_view raw);
std::string_view displayName(LeakDisplayStatus status);

// The main next step the leak screens offer.
enum class LeakPrimaryAction { review, train, awaitRetest };

std::string_view rawValue(LeakPrimaryAction action);
std::optional<LeakPrimaryAction> leakPrimaryActionFromRaw(std::string_view raw);
std::string_view displayName(LeakPrimaryAction action);
void to_json(Json& json, const LeakPrimaryAction& action);
void from_json(const Json& json, LeakPrimaryAction& action);

} // namespace oxa
