#pragma once

#include "application/repositories/UserMemoryRepository.h"
#include "infrastructure/database/DatabasePool.h"
#include "support/UserFacingError.h"

namespace oxa {

// A memory whose ownership, identity and format disagree (raised before any write), or a
// stored row whose id is not a UUID (raised by the read that selects it).
class UserMemoryRecordError : public UserFacingError {
public:
    enum class Kind { invalidIdentity };

    static UserMemoryRecordError invalidIdentity(const std::string& text) { return UserMemoryRecordError(text); }

    Kind kind() const { return Kind::invalidIdentity; }
    const std::string& text() const { return text_; }

private:
    explicit UserMemoryRecordError(std::string text)
        : UserFacingError("Invalid user memory id '" + text + "'."), text_(std::move(text)) {}

    std::string text_;
};

// The user-memory repository over table "user_memory". Every write checks the memory's
// ownership first and never moves a stored id to another owner; keyed writes supersede the
// active memories of the same owner and key in the same transaction.
class SQLiteUserMemoryRepository final : public UserMemoryRepository {
public:
    explicit SQLiteUserMemoryRepository(DatabaseHandle writer) : writer(std::move(writer)) {}

    std::vector<UserMemory> fetchActiveMemories() override;
    void deleteMemoriesInScope(const std::optional<AnalysisScope>& scope) override;
    std::vector<UserMemory> fetchActiveMemoriesInScope(const std::optional<AnalysisScope>& scope,
                                                       MemoryCategory category) override;
    std::vector<UserMemory> fetchDismissedMemoriesInScope(const std::optional<AnalysisScope>& scope,
                                                          int64_t limit) override;
    void insertMemory(const UserMemory& memory) override;
    void upsertMemoryByKey(const UserMemory& memory) override;
    void updateMemory(const UserMemory& memory) override;
    void updateMemoryStatus(const Uuid& id, MemoryStatus status, Date date) override;
    void supersedeMemory(const Uuid& id, const std::optional<UserMemory>& replacement, Date date) override;
    std::vector<UserMemory> fetchActiveMemoriesForHero(const std::string& heroUsername,
                                                       std::optional<MemoryCategory> category) override;
    std::vector<UserMemory> fetchDismissedMemoriesForHero(const std::string& heroUsername, int64_t limit) override;
    std::optional<UserMemory> fetchActiveMemoryForKey(const std::string& heroUsername, const std::string& key) override;
    void deleteMemoriesForHero(const std::string& heroUsername) override;

    DatabaseHandle writer;
};

} // namespace oxa
