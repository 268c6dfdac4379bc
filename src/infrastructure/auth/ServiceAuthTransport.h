#pragma once

#include "infrastructure/auth/HostedAuthRequest.h"
#include "infrastructure/service/APIClient.h"

#include <QCoro/QCoroTask>

namespace oxa {

// The transport the application gives the hosted auth client: every account request goes
// through the API client, so it shares its address, headers, time-out, access token, single
// retry after a 401, error mapping and JSON reader. Every failure is an APIClientError; an
// answer of the wrong shape is its "The server returned an unreadable response.".
class ServiceAuthTransport {
public:
    explicit ServiceAuthTransport(APIClient& apiClient) : apiClient_(&apiClient) {}

    template <class T>
    QCoro::Task<T> send(HostedAuthRequest request) {
        QCoro::Task<T> sending =
            request.body ? apiClient_->sendDecoding<T>(request.path, request.method, *request.body,
                                                       request.requiresAuth, request.retryOnUnauthorized)
                         : apiClient_->sendDecoding<T>(request.path, request.method, request.requiresAuth,
                                                       request.retryOnUnauthorized);
        co_return co_await sending;
    }

private:
    APIClient* apiClient_;
};

} // namespace oxa
