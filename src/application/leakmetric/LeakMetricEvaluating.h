#pragma once

#include "application/analysis/LeakOpportunity.h"
#include "application/leakmetric/LeakMetricResult.h"
#include "domain/leak/LeakSpec.h"

namespace oxa {

// Measures one metric. An evaluator is an immutable value (it may hold configuration given
// when built, never state between calls) and never throws: the engine has validated the
// definition's configuration before it calls `evaluate`.
class LeakMetricEvaluating {
public:
    virtual ~LeakMetricEvaluating() = default;
    virtual LeakMetricResult evaluate(const LeakSpec& spec, const LeakAnalysisSnapshot& snapshot) const = 0;
};

} // namespace oxa
