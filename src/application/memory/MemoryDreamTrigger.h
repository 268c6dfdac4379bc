#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// Why a memory dreaming pass ran.
enum class MemoryDreamTrigger { afterOxaTurn, postImport, postDrill, idleFallback };

inline constexpr std::array<MemoryDreamTrigger, 4> allMemoryDreamTriggers{
    MemoryDreamTrigger::afterOxaTurn, MemoryDreamTrigger::postImport, MemoryDreamTrigger::postDrill,
    MemoryDreamTrigger::idleFallback};

// "after_oxa_turn", "post_import", "post_drill", "idle_fallback"; matched exactly.
std::string_view rawValue(MemoryDreamTrigger value);
std::optional<MemoryDreamTrigger> memoryDreamTriggerFromRaw(std::string_view raw);

} // namespace oxa
