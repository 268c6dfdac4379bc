#pragma once

#include "application/telemetry/TelemetryTransporting.h"

#include <QUrl>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace oxa {

// How long a telemetry request may take: it fails when no byte moves for `idle` or when the
// whole exchange passes `total`.
struct TelemetryTransportTimeouts {
    std::chrono::milliseconds idle{60'000};
    std::chrono::milliseconds total{30'000};
};

// Posts telemetry batches to the service: public ones to "telemetry/events/public" without
// credentials, authenticated ones to "telemetry/events" with the bearer token; body
// {"events": [...]} of wire events. Redirects are never followed (their 3xx answer is the
// result), nothing is cached or stored between requests, and the answer's body is never read.
// Lives on the main thread.
class URLSessionTelemetryTransport final : public TelemetryTransporting {
public:
    // `baseURL` is the service's versioned API root (the API base URL followed by "v1/").
    explicit URLSessionTelemetryTransport(QUrl baseURL, TelemetryTransportTimeouts timeouts = {});
    ~URLSessionTelemetryTransport() override;

    QCoro::Task<TelemetryHTTPResult> send(std::vector<QueuedTelemetryEvent> events, TelemetryEventScope scope,
                                          std::optional<std::string> accessToken) override;

    // The request document of a batch; throws JsonEncodingError when it cannot be written.
    static std::string encodeBody(const std::vector<QueuedTelemetryEvent>& events);

private:
    QUrl baseURL_;
    TelemetryTransportTimeouts timeouts_;
    std::unique_ptr<QNetworkAccessManager> session_;
};

} // namespace oxa
