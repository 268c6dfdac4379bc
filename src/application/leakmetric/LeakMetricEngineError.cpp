/*
 * Builds the two kinds of engine error. Each factory composes the full message from its parts and
 * passes both to the private constructor, which hands the message to the base class and keeps the
 * parts for callers to inspect.
 */
#include "application/leakmetric/LeakMetricEngineError.h"

namespace oxa {

LeakMetricEngineError::LeakMetricEngineError(Case errorCase, std::string leakId, std::string metricId,
                                             std::string reason, std::string description)
    : UserFacingError(std::move(description)),
      case_(errorCase),
      leakId_(std::move(leakId)),
      metricId_(std::move(metricId)),
      reason_(std::move(reason)) {}

LeakMetricEngineError LeakMetricEngineError::unsupportedMetric(std::string leakId, std::string metricId) {
    // The message is composed before the ids are moved into the error; the other way round it
    // could be built from emptied strings.
    std::string description = "Leak '" + leakId + "' references unsupported metric '" + metricId + "'.";
    return LeakMetricEngineError(Case::unsupportedMetric, std::move(leakId), std::move(metricId), {},
                                 std::move(description));
}

LeakMetricEngineError LeakMetricEngineError::invalidMetricConfiguration(std::string leakId, std::string metricId,
                                                                        std::string reason) {
    // The full stop is added here, so a reason is passed without one.
    std::string description =
        "Leak '" + leakId + "' metric '" + metricId + "' has invalid configuration: " + reason + ".";
    return LeakMetricEngineError(Case::invalidMetricConfiguration, std::move(leakId), std::move(metricId),
                                 std::move(reason), std::move(description));
}

} // namespace oxa
