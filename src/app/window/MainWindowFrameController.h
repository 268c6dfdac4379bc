#pragma once

#include "app/window/MainWindowFramePolicy.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <optional>
#include <vector>

class QSettings;


namespace oxa {

// Gives the main window a sensible size on first launch, restores the size and place the player
// left it in onto the screens that exist now, keeps it at least the content's minimum and saves
// its frame (debounced, and at once when it closes) in the app's settings.
//
// The frame is the window's own area, without the decorations that the window manager draws:
// their size is known only after the window manager shows the window, and a frame saved with
// them and restored without them would creep a little at every launch. Where the platform does
// not let an application read or choose where its window lies (Wayland), only the size is
// saved and restored, and the compositor places the window.
//
// Main thread only. Only one window is attached at a time.
class MainWindowFrameController : public QObject {
    Q_OBJECT

public:
    static constexpr const char* frameKey = "OXAPoker.MainWindow.Frame.v1";
    static constexpr const char* legacyAutosaveKey = "NSWindow Frame OXAPoker.MainWindow";
    static constexpr int saveDelayMs = 150;

    // `settings` is the app's settings (not owned); none means the default QSettings.
    explicit MainWindowFrameController(MainWindowFramePolicy policy = {}, QSettings* settings = nullptr,
                                       bool positionsWindows = platformPositionsWindows(), QObject* parent = nullptr);
    ~MainWindowFrameController() override;

    // Whether this platform lets an application place its windows (not on Wayland).
    static bool platformPositionsWindows();

    // Sets the minimum size and, for a newly attached window, restores its frame on the next
    // turn of the event loop and starts saving it; none detaches.
    void attach(QWindow* window);
    // Saves a frame whose save is still pending, then stops following the window.
    void detach();
    void restoreFrame();
    void scheduleSave();
    void saveFrame();
    std::optional<QRectF> loadSavedFrame() const;

    QWindow* window() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void observeWindow();
    std::vector<QRectF> visibleFrames() const;
    QRectF preferredVisibleFrame() const;
    QSettings& settings() const;

    MainWindowFramePolicy policy_;
    QSettings* settings_;
    mutable std::unique_ptr<QSettings> ownSettings_;
    bool positionsWindows_;
    QPointer<QWindow> window_;
    std::vector<QMetaObject::Connection> observers_;
    QTimer pendingSave_;
};

} // namespace oxa
