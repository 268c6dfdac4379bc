#pragma once

class QQmlEngine;

// Puts `tableSamples` and `replaySamples` in the engine's root context: table scene models of
// authored tables (two, six and nine seats; showdown, folded, stale and all-in seats; every chip
// palette) and the hand replay's view model over an authored six-seat hand, built by the
// application's own builders.
void installReplaySample(QQmlEngine& engine);
