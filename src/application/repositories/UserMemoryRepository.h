#pragma once

#include "domain/identity/AnalysisScope.h"
#include "domain/memory/UserMemory.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// What the coach remembers about the player, stored under hero names and owned by the
// account, one identity and format, or nobody (legacy).
class UserMemoryRepository {
public:
    virtual ~UserMemoryRepository() = default;

    // Every active memory of every hero and owner, most recently updated first.
    virtual std::vector<UserMemory> fetchActiveMemories() = 0;
    // Account memories, plus for an identity scope its scoped memories; never legacy ones.
    virtual void deleteMemoriesInScope(const std::optional<AnalysisScope>& scope) = 0;
    virtual std::vector<UserMemory> fetchActiveMemoriesInScope(const std::optional<AnalysisScope>& scope,
                                                               MemoryCategory category) = 0;
    virtual std::vector<UserMemory> fetchDismissedMemoriesInScope(const std::optional<AnalysisScope>& scope,
                                                                  int64_t limit) = 0;
    virtual void insertMemory(const UserMemory& memory) = 0;
    // Stores a keyed memory, superseding the active memories of the same owner and key.
    virtual void upsertMemoryByKey(const UserMemory& memory) = 0;
    virtual void updateMemory(const UserMemory& memory) = 0;
    virtual void updateMemoryStatus(const Uuid& id, MemoryStatus status, Date date) = 0;
    virtual void supersedeMemory(const Uuid& id, const std::optional<UserMemory>& replacement, Date date) = 0;
    virtual std::vector<UserMemory> fetchActiveMemoriesForHero(const std::string& heroUsername,
                                                               std::optional<MemoryCategory> category) = 0;
    virtual std::vector<UserMemory> fetchDismissedMemoriesForHero(const std::string& heroUsername, int64_t limit) = 0;
    virtual std::optional<UserMemory> fetchActiveMemoryForKey(const std::string& heroUsername,
                                                              const std::string& key) = 0;
    virtual void deleteMemoriesForHero(const std::string& heroUsername) = 0;

    // The hero's active memories of the scope's hero name that apply to the scope; empty
    // without a scope, without asking the database.
    std::vector<UserMemory> activeMemoriesForScope(const std::optional<AnalysisScope>& scope,
                                                   std::optional<MemoryCategory> category);
    std::vector<UserMemory> activeMemoriesForHero(const std::string& heroUsername);
    // The hero's recently dismissed memories that apply to the scope (so possibly fewer
    // than the limit).
    std::vector<UserMemory> dismissedMemoriesForScope(const std::optional<AnalysisScope>& scope, int64_t limit);
};

} // namespace oxa
