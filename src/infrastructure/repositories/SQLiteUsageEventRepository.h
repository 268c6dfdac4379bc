#pragma once

#include "application/repositories/UsageEventRepository.h"
#include "infrastructure/database/DatabasePool.h"

namespace oxa {

// The local usage log over table "usage_event". Reading never fails on a damaged id or
// kind: the log is informational.
class SQLiteUsageEventRepository final : public UsageEventRepository {
public:
    explicit SQLiteUsageEventRepository(DatabaseHandle writer) : writer(std::move(writer)) {}

    void recordUsageEvent(const UsageEvent& event) override;
    std::vector<UsageEvent> fetchUsageEvents(std::optional<UsageEventKind> kind) override;
    int64_t countUsageEvents(UsageEventKind kind) override;

    DatabaseHandle writer;
};

} // namespace oxa
