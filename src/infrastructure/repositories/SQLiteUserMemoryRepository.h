#pragma once

#include "application/repositories/UserMemoryRepository.h"
#include "infrastructure/database/DatabasePool.h"
#include "support/UserFacingError.h"

namespace oxa {

// A memory whose ownership, identity and format disagree (raised before any write), a stored
// row whose id is not a UUID (raised by the read that selects it), or a write that would bring
// back or replace a memory the player dismissed (raised before anything is written).
class UserMemoryRecordError : public UserFacingError {
public:
    enum class Kind { invalidIdentity, dismissed };

    static UserMemoryRecordError invalidIdentity(const std::string& text) {
        return UserMemoryRecordError(Kind::invalidIdentity, text, "Invalid user memory id '" + text + "'.");
    }
    static UserMemoryRecordError dismissed(const std::string& id) {
        return UserMemoryRecordError(Kind::dismissed, id, "The user memory '" + id + "' was dismissed.");
    }

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }

private:
    UserMemoryRecordError(Kind kind, std::string text, const std::string& description)
        : UserFacingError(description), kind_(kind), text_(std::move(text)) {}

    Kind kind_;
    std::string text_;
};

// The user-memory repository over table "user_memory". Every write checks the memory's
// ownership first and never moves a stored id to another owner; keyed writes supersede the
// active memories of the same owner and key in the same transaction. Only a status change
// touches a dismissed memory: an insert, update or supersede of its id is refused, so a stale
// copy written later cannot undo the player's dismissal.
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
