#pragma once

#include "application/leakmetric/DecodedStackPositionBucket.h"
#include "application/leakmetric/LeakMetricEngineError.h"
#include "application/leakmetric/PositionTextDecoding.h"
#include "domain/leak/LeakSpec.h"

#include <functional>

namespace oxa {

// Checks, before anything is measured, that a definition's metric configuration holds
// what its metric's evaluator reads. `validate` returns or throws the first failure as
// LeakMetricEngineError::invalidMetricConfiguration; a validator keeps no state.
struct LeakMetricConfigValidator {
    std::function<void(const LeakSpec&)> validate;

    // Accepts every definition.
    static LeakMetricConfigValidator none();
    static LeakMetricConfigValidator street();
    static LeakMetricConfigValidator positions();
    static LeakMetricConfigValidator heroAndOpenerPositions();
    static LeakMetricConfigValidator heroAndOpponentPositions();
    static LeakMetricConfigValidator primaryAndSecondaryPositions();
    static LeakMetricConfigValidator stackPositionBuckets();
    // With `checkPositions`, present positions must decode.
    static LeakMetricConfigValidator maxHeroStack(bool checkPositions);
    static LeakMetricConfigValidator maxHeroStackWithOpeners();
    static LeakMetricConfigValidator heroStackRangeWithPositions();
    static LeakMetricConfigValidator heroStackRange();
};

} // namespace oxa
