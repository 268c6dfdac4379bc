#pragma once

class QQmlEngine;

// Puts `onboardingSamples` in the engine's root context: onboarding flows with the
// application's own copy, each brought to one screen by the actions a player takes
// ({introLeaks, introDrills, introCoach, intent, setup, setupRequired, privacy, profile}).
// They reach no account: nothing is stored, tracked or imported.
void installOnboardingSample(QQmlEngine& engine);
