#pragma once

#include "domain/session/Session.h"
#include "domain/session/SessionSource.h"

#include <optional>
#include <vector>

namespace oxa {

// Sessions of the account database. Writes never move a stored session to another owner:
// they fail with PokerIdentityScopeError (ownershipConflict).
class SessionRepository {
public:
    virtual ~SessionRepository() = default;

    // A session already stored under the same owner is left as it is.
    virtual void insertSession(const Session& session) = 0;
    // Update or insert; a session without identity keeps the stored owner.
    virtual void saveSession(const Session& session) = 0;
    // Newest start first.
    virtual std::vector<Session> fetchAllSessions() = 0;
    virtual std::vector<Session> fetchRecentSessions(int limit) = 0;
    virtual int countSessionsBySource(std::optional<SessionSource> source) = 0;
    // Fails with the database layer's record-not-found error when the session is not stored.
    virtual void updateSession(const Session& session) = 0;
};

} // namespace oxa
