#pragma once

class QQmlEngine;

// Puts `playSamples` in the engine's root context: the Play library with and without its
// focus card, and practice table screens of authored hands at the hero's decision, while a
// street is being dealt, and after a completed hand with a refused action's notice, built by
// the application's own engine, session and view models.
void installPracticeSample(QQmlEngine& engine);
