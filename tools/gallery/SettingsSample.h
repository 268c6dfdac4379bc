#pragma once

class QQmlEngine;

// Puts `settingsSample` in the engine's root context: the Settings screen body of a signed-in
// account made in a temporary folder, whose poker accounts, preferences file and coach memories
// are stored for real, so the Settings pages show what an account shows.
void installSettingsSample(QQmlEngine& engine);
