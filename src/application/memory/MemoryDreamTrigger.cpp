/*
 * Converts triggers to their raw strings and back through one table, so both directions agree; a
 * new trigger needs a row here, a larger table size and an entry in allMemoryDreamTriggers.
 */
#include "application/memory/MemoryDreamTrigger.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<MemoryDreamTrigger, 4> memoryDreamTriggerTable{{
    {MemoryDreamTrigger::afterOxaTurn, "after_oxa_turn"},
    {MemoryDreamTrigger::postImport, "post_import"},
    {MemoryDreamTrigger::postDrill, "post_drill"},
    {MemoryDreamTrigger::idleFallback, "idle_fallback"},
}};
} // namespace

std::string_view rawValue(MemoryDreamTrigger value) { return raw::valueOf(memoryDreamTriggerTable, value); }
std::optional<MemoryDreamTrigger> memoryDreamTriggerFromRaw(std::string_view raw) {
    return raw::caseOf(memoryDreamTriggerTable, raw);
}

} // namespace oxa
