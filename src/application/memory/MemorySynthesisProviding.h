#pragma once

#include "application/memory/MemoryMutation.h"
#include "application/memory/MemorySynthesisInput.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace oxa {

// Turns a dreaming input into proposed changes, in the order proposed. The coach's adapter
// fails with MemorySynthesisError.
class MemorySynthesisProviding {
public:
    virtual ~MemorySynthesisProviding() = default;
    virtual QCoro::Task<std::vector<MemoryMutation>> synthesize(MemorySynthesisInput input) = 0;
};

} // namespace oxa
