/*
 * Turns stored user memories into the two things a coach scope start carries about them: a row per
 * memory, and a preferences record whose values are looked up by key in the whole list. Nothing is
 * kept between calls.
 */
#include "application/coach/perception/OxaMemoryGrounding.h"

#include <algorithm>
#include <optional>

namespace oxa::OxaMemoryGrounding {

namespace {
std::optional<std::string> firstKeyedValue(const std::vector<UserMemory>& memories, std::string_view key) {
    const auto found = std::find_if(memories.begin(), memories.end(),
                                    [key](const UserMemory& memory) { return memory.key == key; });
    // The search stops at the first match, so a later memory with the same key is not used as a
    // fallback. A missing key and a match without a value look the same to the caller.
    return found == memories.end() ? std::nullopt : found->structuredValue;
}
} // namespace

OxaScopeMemory row(const UserMemory& memory) {
    // The row itself keeps the first 400 characters and clamps the confidence.
    return OxaScopeMemory(std::string(rawValue(memory.category)), memory.key, memory.content, memory.confidence,
                          std::string(rawValue(memory.provenance.source)));
}

OxaScopePreferences preferences(const std::vector<UserMemory>& memories, const std::string& language) {
    return {firstKeyedValue(memories, UserMemory::Keys::experienceLevel), firstKeyedValue(memories, UserMemory::Keys::coachTone),
            language};
}

} // namespace oxa::OxaMemoryGrounding
