#pragma once

#include "application/repositories/UserMemoryRepository.h"
#include "domain/memory/UserMemory.h"
#include "domain/profile/StatedPlayerProfile.h"
#include "support/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The answers the player gave about themselves, as facts the coach remembers: one account
// memory per answered question, keyed so that a later answer supersedes the earlier one.
namespace StatedProfileMemory {

inline constexpr double seedConfidence = 0.9;

// Level, goal, weakness, motivation, tilt and tone, each only when answered; `now` is every
// memory's creation, update and confirmation date.
std::vector<UserMemory> memories(const StatedPlayerProfile& profile, const std::string& heroUsername, Date now);
// Stores the memories one by one, going on after a failed write; true when every write
// succeeded (also when there was nothing to write). Never throws.
bool seed(const StatedPlayerProfile& profile, const std::optional<std::string>& heroUsername,
          UserMemoryRepository& repository, Date now);

} // namespace StatedProfileMemory

} // namespace oxa
