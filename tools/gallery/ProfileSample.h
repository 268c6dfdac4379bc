#pragma once

class QQmlEngine;

// Puts `profileSamples` in the engine's root context: the profile page's content in its
// loading, empty, error, forming, mixed and complete states, built by the profile's own
// presenters over the shipped leak catalogue and an authored report.
void installProfileSample(QQmlEngine& engine);
