#pragma once

#include "domain/leak/Leak.h"
#include "domain/leak/LeakLifecycle.h"
#include "domain/leak/LeakRetestRecord.h"

#include <variant>

namespace oxa {

// One change an analysis run made to the stored leaks of a scope. Each event holds a full copy
// of the leak after the change. Transient: no equality and no JSON form.
struct LeakEventDetected {
    Leak leak; // the leak as saved for the first time
};

struct LeakEventTransitioned {
    Leak leak;
    LeakLifecycle from;
    LeakLifecycle to;
};

struct LeakEventRetested {
    Leak leak; // already carries the new retest record, no retest fields, fix state awareness
    LeakRetestOutcome outcome;
};

using LeakEvent = std::variant<LeakEventDetected, LeakEventTransitioned, LeakEventRetested>;

} // namespace oxa
