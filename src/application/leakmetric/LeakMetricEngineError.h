/*
 * Declares the error thrown when a leak definition cannot be measured. It carries the readable
 * message in its base class and the case, ids and reason as separate values, so callers can branch
 * on them without parsing text.
 */
#pragma once

#include "support/UserFacingError.h"

#include <string>

namespace oxa {

// Why a leak definition cannot be measured.
class LeakMetricEngineError : public UserFacingError {
public:
    enum class Case { unsupportedMetric, invalidMetricConfiguration };

    // "Leak 'L' references unsupported metric 'M'."
    static LeakMetricEngineError unsupportedMetric(std::string leakId, std::string metricId);
    // "Leak 'L' metric 'M' has invalid configuration: R."
    static LeakMetricEngineError invalidMetricConfiguration(std::string leakId, std::string metricId,
                                                            std::string reason);

    Case errorCase() const { return case_; }
    const std::string& leakId() const { return leakId_; }
    const std::string& metricId() const { return metricId_; }
    const std::string& reason() const { return reason_; } // empty for unsupportedMetric
    const std::string& errorDescription() const { return description(); }

    // The description is left out because the factories derive it entirely from the four values
    // compared here.
    friend bool operator==(const LeakMetricEngineError& a, const LeakMetricEngineError& b) {
        return a.case_ == b.case_ && a.leakId_ == b.leakId_ && a.metricId_ == b.metricId_ && a.reason_ == b.reason_;
    }

private:
    // Private so that errors are created through the factories, which keeps the description in
    // step with the case and the ids.
    LeakMetricEngineError(Case errorCase, std::string leakId, std::string metricId, std::string reason,
                          std::string description);

    Case case_;
    std::string leakId_;
    std::string metricId_;
    std::string reason_;
};

} // namespace oxa
