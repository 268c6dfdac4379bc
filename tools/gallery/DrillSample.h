#pragma once

class QQmlEngine;

// Puts `drillSamples` in the engine's root context: the drill screen's view model over an
// authored three-question drill in each state the gallery shows (a question with its table and
// its hint revealed, a right and a wrong answer, paused, the summary), and the drill page's two
// status cards; built by the application's own controller, presenter and table models.
void installDrillSample(QQmlEngine& engine);
