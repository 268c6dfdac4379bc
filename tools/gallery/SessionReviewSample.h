#pragma once

class QQmlEngine;

// Puts `sessionReviewSamples` in the engine's root context: session review page models of one
// authored cash session of fourteen hands (three marked, one of them twice, and a highlighted
// hand), loading, loaded, failed with the scope sentence, and loaded with no hands.
void installSessionReviewSample(QQmlEngine& engine);
