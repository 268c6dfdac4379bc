#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// What raised a proactive coach moment.
enum class OxaProactiveMomentTrigger { importComplete, drillComplete, lessonIdle, retestReady };

inline constexpr std::array<OxaProactiveMomentTrigger, 4> allOxaProactiveMomentTriggers{
    OxaProactiveMomentTrigger::importComplete, OxaProactiveMomentTrigger::drillComplete,
    OxaProactiveMomentTrigger::lessonIdle, OxaProactiveMomentTrigger::retestReady};

// "import_complete", "drill_complete", "lesson_idle", "retest_ready"; matched exactly.
std::string_view rawValue(OxaProactiveMomentTrigger value);
std::optional<OxaProactiveMomentTrigger> oxaProactiveMomentTriggerFromRaw(std::string_view raw);

} // namespace oxa
