#pragma once

class QQmlEngine;

// Puts `drillSamples` in the engine's root context: the drill screen's view model over an
// authored three-question drill in each state the gallery shows (a question with its table and
// its hint revealed, a right and a wrong answer, paused, the summary), and the drill page's two
// status cards; built by the application's own controller, presenter and table models. And a
// drill of an account of its own, made, graded and narrated by the application's services: its
// first question answered as the hero played it ("answeredAsPlayed", with the coach's verdict
// line "answeredAsPlayedLine").
void installDrillSample(QQmlEngine& engine);
