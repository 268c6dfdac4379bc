#pragma once

class QQmlEngine;

// Puts `academySamples` in the engine's root context: the Learn tab's overview models (a new
// learner, a locked chapter open with its reason, a finished path) and the lesson screen's view
// model in each phase and check kind, built by the application's own Academy service over the
// curriculum the local service publishes and a database in a temporary folder.
void installAcademySample(QQmlEngine& engine);
