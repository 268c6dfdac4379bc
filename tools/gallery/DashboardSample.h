#pragma once

class QQmlEngine;

// Puts `dashboardSamples` in the engine's root context: the dashboard home page's content in
// its empty, forming and populated states ({empty, forming, populated}), composed by the
// dashboard's own presenters over the shipped leak catalogue and authored snapshots.
void installDashboardSample(QQmlEngine& engine);
