#pragma once

class QQmlEngine;

// Puts `deepDiveSamples` in the engine's root context: the dashboard's leak deep-dive page
// loading, in error, finished with a two-row marker chart, for a leak that came back, and with
// empty evidence and patterns, built by the page's own presenters over the shipped leak
// catalogue and an authored snapshot.
void installLeakDeepDiveSample(QQmlEngine& engine);
