#pragma once

#include "application/coach/contract/OxaScopeStart.h"
#include "domain/memory/UserMemory.h"

#include <string>
#include <vector>

namespace oxa {

// Remembered facts as the coach receives them when a conversation scope starts: one row per
// fact, and the player's stated experience level and preferred tone as coach preferences.
namespace OxaMemoryGrounding {

// The fact's category, key, first 400 characters, confidence clamped to 0...1 and source.
OxaScopeMemory row(const UserMemory& memory);
// The structured values of the first "experience_level" and the first "coach_tone" memory in
// list order (none when that first one has no value), with the language.
OxaScopePreferences preferences(const std::vector<UserMemory>& memories, const std::string& language);

} // namespace OxaMemoryGrounding

} // namespace oxa
