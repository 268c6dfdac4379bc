#pragma once

class QQmlEngine;

// Puts `adminSamples` in the engine's root context: admin console view models over a canned
// admin service, each in the state one gallery page shows (`users`: a selected user with a
// timeline; `usersFailed`: the 30-day window with a refused change; `feedback`: the queue;
// `curriculum`: a live version, a draft with its diff and an archived one; `setup`: no live
// version, with a refused upload).
void installAdminSample(QQmlEngine& engine);
