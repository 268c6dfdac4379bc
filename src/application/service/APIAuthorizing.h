#pragma once

#include "application/service/APIClientError.h"
#include "application/service/APIResponse.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <string>

namespace oxa {

// What the API client needs of the signed-in session: each authorised call runs inside
// withAuthorization, which owns the access token and the staleness rules. The session lifecycle
// implements it; the client holds it weakly, so it never keeps the session alive.
class APIAuthorizing {
public:
    // One exchange with the given access token; fails with the client's APIClientError.
    using Operation = std::function<QCoro::Task<APIResponse>(std::string accessToken)>;

    virtual ~APIAuthorizing() = default;

    // Runs `operation` for the session that is current now:
    // - no current session, or no access token even after a refresh: throws unauthorizedError
    //   without running it;
    // - the operation fails with an APIClientError api whose status is 401 and
    //   retryOnUnauthorized is set: refreshes the token (joining a refresh in flight) and runs
    //   it exactly once more; no token after the refresh throws unauthorizedError, a second
    //   failure passes on unchanged;
    // - any other failure passes on unchanged;
    // - a result that arrives after the session ended or changed user is dropped and
    //   unauthorizedError thrown, so an old account's answer never reaches the new account.
    virtual QCoro::Task<APIResponse> withAuthorization(bool retryOnUnauthorized, APIClientError unauthorizedError,
                                                       Operation operation) = 0;
};

} // namespace oxa
