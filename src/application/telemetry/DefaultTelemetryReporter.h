#pragma once

#include "application/eventlog/AppEventLog.h"
#include "application/privacy/PrivacyPreferencesStore.h"
#include "application/telemetry/TelemetryPipeline.h"
#include "application/telemetry/TelemetryReporting.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace oxa {

// The reporter the application uses: it mirrors every tracked event into the in-app log,
// whatever the privacy switches say, hands what the catalogue accepts to the pipeline, and
// keeps the pipeline's switch in step with the player's usage-analytics switch.
class DefaultTelemetryReporter final : public TelemetryReporting {
public:
    // Subscribes to the switch, which tells its current value at once: the pipeline is
    // switched on or off before this returns.
    DefaultTelemetryReporter(std::shared_ptr<TelemetryPipeline> pipeline, PrivacyPreferencesStore& privacy,
                             AppEventLog& log = AppEventLog::shared(), std::function<Date()> now = {});

    void track(const TelemetryEventDescriptor& descriptor) override;
    void flush() override;
    QCoro::Task<void> deliverPending(std::string accountID, std::optional<std::string> accessToken) override;

    // The log entry's metadata: "scope", "request_id" when given (whole), and "payload." plus
    // each property name with the value's text cut to 160 user-perceived characters.
    static std::map<std::string, std::string> mirrorMetadata(TelemetryEventScope scope,
                                                             const std::optional<std::string>& requestID,
                                                             const TelemetryPayload& payload);

private:
    std::shared_ptr<TelemetryPipeline> pipeline_;
    AppEventLog& log_;
    std::function<Date()> now_;
    Subscription usageAnalytics_;
};

} // namespace oxa
