#pragma once

#include "application/repositories/PlayerRepository.h"
#include "infrastructure/database/DatabasePool.h"
#include "support/Clock.h"

#include <memory>

namespace oxa {

// The player rows of one account database, one per (screen name, site).
class SQLitePlayerRepository final : public PlayerRepository {
public:
    // The clock dates a newly saved player.
    explicit SQLitePlayerRepository(DatabaseHandle writer, std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>())
        : writer(std::move(writer)), clock(std::move(clock)) {}

    DatabaseHandle writer;
    std::shared_ptr<const Clock> clock;

    void savePlayer(const std::string& username, const std::string& site) override;
    void addHandsPlayed(const std::string& username, const std::string& site, int count, Date lastSeen) override;
    void updateLastSeen(const std::string& username, const std::string& site, Date lastSeen) override;
};

} // namespace oxa
