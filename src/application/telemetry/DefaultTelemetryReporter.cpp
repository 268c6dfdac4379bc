/*
 * Each tracked event is written to the in-app log first and only then offered to the pipeline, so
 * an event the catalogue refuses still leaves a log entry. The pipeline's on/off state follows the
 * privacy store through a subscription made in the constructor and held as a member. Flushing and
 * pending delivery go straight to the pipeline.
 */
#include "application/telemetry/DefaultTelemetryReporter.h"

#include "application/telemetry/TelemetryCatalog.h"
#include "support/Clock.h"
#include "support/NumberText.h"
#include "support/Overloaded.h"
#include "support/Text.h"

#include <fmt/format.h>

namespace oxa {

namespace {

constexpr std::size_t mirroredValueLength = 160;

std::string scalarText(const TelemetryScalar& scalar) {
    return std::visit(Overloaded{[](const std::string& text) { return text; },
                                 [](int64_t number) { return fmt::format("{}", number); },
                                 [](double number) { return number::shortest(number); },
                                 [](bool flag) { return std::string(flag ? "true" : "false"); }},
                      scalar.value);
}

} // namespace

// The log is kept by reference and must outlive the reporter. An empty `now` falls back to the
// system clock.
DefaultTelemetryReporter::DefaultTelemetryReporter(std::shared_ptr<TelemetryPipeline> pipeline,
                                                   PrivacyPreferencesStore& privacy, AppEventLog& log,
                                                   std::function<Date()> now)
    : pipeline_(std::move(pipeline)), log_(log), now_(now ? std::move(now) : [] { return SystemClock().now(); }) {
    // The callback holds the pipeline weakly, so the subscription does not keep it alive. `last`
    // starts empty, so even a first value of false is passed on.
    std::weak_ptr<TelemetryPipeline> weak = pipeline_;
    usageAnalytics_ = privacy.observeUsageAnalyticsEnabled([weak, last = std::optional<bool>()](bool enabled) mutable {
        // Only a changed value reaches the pipeline.
        if (last == enabled) return;
        last = enabled;
        if (const auto pipeline = weak.lock()) pipeline->setEnabled(enabled);
    });
}

std::map<std::string, std::string> DefaultTelemetryReporter::mirrorMetadata(TelemetryEventScope scope,
                                                                            const std::optional<std::string>& requestID,
                                                                            const TelemetryPayload& payload) {
    std::map<std::string, std::string> metadata{{"scope", std::string(rawValue(scope))}};
    if (requestID) metadata.emplace("request_id", *requestID);
    // The prefix keeps property names apart from the fixed keys: a property called "scope" becomes
    // "payload.scope", whereas a bare name would be dropped, since emplace never overwrites.
    for (const auto& [name, scalar] : payload)
        metadata.emplace("payload." + name, text::graphemePrefix(scalarText(scalar), mirroredValueLength));
    return metadata;
}

void DefaultTelemetryReporter::track(const TelemetryEventDescriptor& descriptor) {
    log_.append({Uuid::random(), now_(), AppLogLevel::info, AppLogSource::diagnostics, "telemetry",
                 std::string(rawValue(descriptor.eventName)),
                 mirrorMetadata(descriptor.scope, descriptor.requestID, descriptor.payload)});
    if (TelemetryCatalog::acceptsDescriptor(descriptor)) pipeline_->record(descriptor);
}

// The result is dropped, so callers neither wait for the flush nor learn how it ended.
void DefaultTelemetryReporter::flush() { [[maybe_unused]] auto running = pipeline_->flush(); }

QCoro::Task<void> DefaultTelemetryReporter::deliverPending(std::string accountID,
                                                           std::optional<std::string> accessToken) {
    return pipeline_->deliverPending(std::move(accountID), std::move(accessToken));
}

} // namespace oxa
