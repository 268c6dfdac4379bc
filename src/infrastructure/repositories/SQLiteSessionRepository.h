#pragma once

#include "application/repositories/SessionRepository.h"
#include "infrastructure/database/DatabasePool.h"

namespace oxa {

// The sessions of one account database; every session of the database is a candidate for
// the reads, and every write first checks the owner of the stored row with the same id.
class SQLiteSessionRepository final : public SessionRepository {
public:
    explicit SQLiteSessionRepository(DatabaseHandle writer) : writer(std::move(writer)) {}

    DatabaseHandle writer;

    void insertSession(const Session& session) override;
    void saveSession(const Session& session) override;
    std::vector<Session> fetchAllSessions() override;
    std::vector<Session> fetchRecentSessions(int limit) override;
    int countSessionsBySource(std::optional<SessionSource> source) override;
    void updateSession(const Session& session) override;
};

} // namespace oxa
