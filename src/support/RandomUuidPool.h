#pragma once

#include "support/Uuid.h"

namespace oxa {

// A random version-4 UUID like Uuid::random(), from the same kernel random source, but drawn
// from a per-thread buffer refilled a few kilobytes at a time: parsers give every action of
// every hand a new id, and one system call per id would dominate their cost.
Uuid pooledRandomUuid();

} // namespace oxa
