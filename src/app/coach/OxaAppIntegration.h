#pragma once

#ifndef Q_MOC_RUN
#include "app/coach/OxaAppToolServer.h"
#include "app/coach/OxaQuickVoiceShortcutMonitor.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "app/commandcenter/AppSnapshotSource.h"
#include "application/coach/perception/OxaAppScopeSources.h"
#include "application/coach/layer/OxaLayerModel.h"
#include "application/coach/layer/OxaLayerReference.h"
#include "application/telemetry/TelemetryReporting.h"
#endif

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace oxa {

class SessionStore;

// Live subscriptions kept together so that they end together: emptying the set cancels each.
class OxaCancellables {
public:
    OxaCancellables() = default;
    OxaCancellables(const OxaCancellables&) = delete;
    OxaCancellables& operator=(const OxaCancellables&) = delete;
    ~OxaCancellables() { cancelAll(); }

    void add(QMetaObject::Connection connection);
    void add(std::function<void()> cancel) { cancels_.push_back(std::move(cancel)); }
    void cancelAll();
    bool isEmpty() const { return cancels_.empty(); }

private:
    std::vector<std::function<void()>> cancels_;
};

// Which narrated activities ended between two readings of the open ones (lesson, drill, replay,
// practice play, session review, by their identifiers): a closed or replaced activity ended; a
// first appearance or the same one again ended nothing.
class OxaActivityEndings {
public:
    using Identifiers = std::array<std::optional<std::string>, 5>;

    explicit OxaActivityEndings(Identifiers current = {}) : seen_(std::move(current)) {}
    // The identifiers of the activities that ended, in slot order.
    std::vector<std::string> update(const Identifiers& now);

private:
    Identifiers seen_;
};

// Which of the open narrated activities (lesson, drill, practice hand) already speak to the
// coach: each is handed the narrator once, the first time the route shows it; a replaced
// activity is a new object and is handed it again.
class OxaActivityNarrators {
public:
    void attach(AppActivities& activities, const AppRoute& route, const std::weak_ptr<OxaActivityNarrating>& narrator);

private:
    QPointer<QObject> lesson_;
    QPointer<QObject> drill_;
    QPointer<QObject> play_;
};

// The coach of one signed-in account, put together: the layer over its channel environment,
// tool server, manifest, settings adapters, voice and files, handed to the app model, the
// command center and memory dreaming, with the application's signals wired to it. The account
// context makes it right after the command center and the snapshot source and calls
// `tearDown` before it drops or replaces the account; every closure handed out holds its
// targets weakly and does nothing (or gives its stated default) once they are gone. Main thread.
class OxaAppIntegration final : public QObject {
public:
    using Configuration = std::function<void(OxaLayerDependencies&)>;
    static constexpr size_t recentChatLimit = 20;

    // Throws the decoding error of the command manifest, the only failure.
    OxaAppIntegration(std::shared_ptr<AppCommandCenter> commands, std::shared_ptr<AppSnapshotSource> snapshotSource,
                      SessionStore& sessionStore, std::shared_ptr<TelemetryReporting> telemetryReporter,
                      std::shared_ptr<OxaLayerReference> layerReference, std::optional<std::filesystem::path> coachDirectory,
                      QUrl apiRoot, Configuration configure = nullptr);
    ~OxaAppIntegration() override;

    // "device-session.json", "operations.json", "transcript.json" and "greeting.json" in the
    // directory, which is made first (a failure to make it is ignored); none without one.
    static std::optional<std::array<std::filesystem::path, 4>> coachFileURLs(
        const std::optional<std::filesystem::path>& directory);

    const std::shared_ptr<OxaLayerModel>& layer() const { return layer_; }
    const std::shared_ptr<OxaAppToolServer>& toolServer() const { return toolServer_; }
    const std::shared_ptr<OxaAppScopeSources>& scopeSources() const { return scopeSources_; }
    AppCommandCenter& commands() const { return *commands_; }
    OxaQuickVoiceShortcutMonitor& quickVoice() { return quickVoice_; }
    bool isTornDown() const { return isTornDown_; }

    // Undoes every hand-off: subscriptions end, the hotkey stops, the scope is reset as signed
    // out (the app model's memory inputs with it), the center gets silent no-op coach controls
    // and the app model forgets the layer. Runs once.
    void tearDown();

private:
    void handOff();
    void wire();
    void wireLayerEvents();
    void wireCommandDispatched();
    void wireStores();
    void wireActivities();
    void restartQuickVoice(const OxaQuickVoiceShortcut& shortcut);

    std::shared_ptr<OxaLayerModel> layer_;
    std::shared_ptr<OxaAppToolServer> toolServer_;
    std::shared_ptr<OxaAppScopeSources> scopeSources_;
    std::shared_ptr<AppCommandCenter> commands_;
    std::shared_ptr<TelemetryReporting> telemetryReporter_;
    OxaCancellables cancellables_;
    OxaQuickVoiceShortcutMonitor quickVoice_;

    std::shared_ptr<AppSnapshotSource> snapshotSource_;
    std::shared_ptr<OxaLayerReference> layerReference_;
    bool isTornDown_ = false;
};

} // namespace oxa
