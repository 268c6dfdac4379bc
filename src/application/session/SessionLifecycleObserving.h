#pragma once

#include "domain/account/SessionAuthenticationOrigin.h"
#include "domain/account/SessionEndReason.h"
#include "domain/account/SessionErrorReport.h"
#include "domain/account/SessionFailure.h"
#include "domain/account/SessionRefreshOrigin.h"
#include "domain/account/SessionUser.h"

#include <exception>
#include <optional>
#include <string>

namespace oxa {

class SessionLifecycle;

// The one observer of the session lifecycle (the session store), told on the main thread.
class SessionLifecycleObserving {
public:
    virtual ~SessionLifecycleObserving() = default;

    // The readable state (phase, user, last sync time and error) changed.
    virtual void lifecycleDidUpdate(const SessionLifecycle& lifecycle) = 0;
    // A payload was applied; `shouldTrack` says whether it is worth an event.
    virtual void lifecycleDidAuthenticate(const SessionLifecycle& lifecycle, const SessionUser& user,
                                          SessionAuthenticationOrigin origin, bool shouldTrack) = 0;
    // A refresh of the current session failed; the report is there when it is worth one.
    virtual void lifecycleDidFail(const SessionLifecycle& lifecycle, const std::exception& error,
                                  const SessionFailure& failure, SessionRefreshOrigin origin,
                                  const std::optional<SessionErrorReport>& report) = 0;
    // The session ended and the stored credentials are gone.
    virtual void lifecycleDidEnd(const SessionLifecycle& lifecycle, const SessionEndReason& reason,
                                 const std::optional<std::string>& userID) = 0;
    // The refresh-token store could not keep the token, so the session lasts only as long as
    // this run of the application (on Linux: no Secret Service answered, or it refused).
    virtual void lifecycleCouldNotKeepSession(const SessionLifecycle& lifecycle) = 0;
};

} // namespace oxa
