/*
 * Carries the main window's frame between the window, the settings and the placement rules of
 * MainWindowFramePolicy. Attaching a window queues a restore, and only after that are its moves
 * and resizes observed; each of them restarts a short timer whose end saves the frame. Closing the
 * window saves at once, and so does detaching while a save is pending. Saving and restoring both
 * ask the policy, so a frame that is too small or off the screens is not stored and a stored one
 * is fitted to the present screens.
 */
#include "app/window/MainWindowFrameController.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

namespace oxa {

MainWindowFrameController::MainWindowFrameController(MainWindowFramePolicy policy, QSettings* settings,
                                                     bool positionsWindows, QObject* parent)
    : QObject(parent), policy_(policy), settings_(settings), positionsWindows_(positionsWindows) {
    pendingSave_.setSingleShot(true);
    pendingSave_.setInterval(saveDelayMs);
    connect(&pendingSave_, &QTimer::timeout, this, [this] {
        if (window_) saveFrame();
    });
}

// A pending save is written here, so the QSettings passed in has to outlive the controller.
MainWindowFrameController::~MainWindowFrameController() { detach(); }

// Matching the start of the name also covers variants such as "wayland-egl". The name is known
// only once the QGuiApplication exists.
bool MainWindowFrameController::platformPositionsWindows() {
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

QSettings& MainWindowFrameController::settings() const {
    if (settings_) return *settings_;
    // Made on first use, because a default QSettings takes the organization and application names
    // that are set at the moment it is constructed.
    if (!ownSettings_) ownSettings_ = std::make_unique<QSettings>();
    return *ownSettings_;
}

void MainWindowFrameController::attach(QWindow* window) {
    if (!window) {
        detach();
        return;
    }
    // Applied even when the same window is attached again; the restore is not repeated in that
    // case.
    window->setMinimumSize(policy_.minimumContentSize.toSize());
    if (window == window_) return;
    detach();
    window_ = window;
    // By the time the queued call runs, the window may be destroyed or replaced, hence the guarded
    // copy compared with window_. Restoring comes before observing so that the restore's own
    // geometry signals do not start the save timer; restoreFrame saves by itself.
    QMetaObject::invokeMethod(
        this,
        [this, attached = QPointer<QWindow>(window)] {
            if (!attached || attached != window_) return;
            restoreFrame();
            observeWindow();
        },
        Qt::QueuedConnection);
}

void MainWindowFrameController::detach() {
    // A move still inside the debounce is saved now: quitting right after moving keeps the move.
    if (pendingSave_.isActive()) {
        // This has to happen before window_ is cleared below, because saveFrame reads the geometry
        // through it.
        pendingSave_.stop();
        saveFrame();
    }
    for (const QMetaObject::Connection& observer : observers_) disconnect(observer);
    observers_.clear();
    if (window_) window_->removeEventFilter(this);
    window_ = nullptr;
}

void MainWindowFrameController::observeWindow() {
    QWindow* window = window_;
    // These four signals share one signature and so fit in one list; screenChanged passes a
    // QScreen and is connected separately.
    for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        observers_.push_back(connect(window, changed, this, &MainWindowFrameController::scheduleSave));
    observers_.push_back(connect(window, &QWindow::screenChanged, this, &MainWindowFrameController::scheduleSave));
    // Closing saves at once, without waiting for the debounce.
    window->installEventFilter(this);
}

bool MainWindowFrameController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close) {
        // With the timer stopped, the close is not followed by a second save. The event itself is
        // passed on, so the window still closes.
        pendingSave_.stop();
        saveFrame();
    }
    return QObject::eventFilter(watched, event);
}

// Starting a running timer restarts it: a drag that reports a move every 16 ms is saved once, 150
// ms after its last move.
void MainWindowFrameController::scheduleSave() { pendingSave_.start(); }

std::vector<QRectF> MainWindowFrameController::visibleFrames() const {
    std::vector<QRectF> frames;
    // The available geometry leaves out areas reserved by panels and docks. With no screens the
    // list is empty, and no frame counts as usable.
    for (const QScreen* screen : QGuiApplication::screens()) frames.emplace_back(screen->availableGeometry());
    return frames;
}

QRectF MainWindowFrameController::preferredVisibleFrame() const {
    if (window_ && window_->screen()) return window_->screen()->availableGeometry();
    if (const QScreen* primary = QGuiApplication::primaryScreen()) return primary->availableGeometry();
    // With no screen at all, an area of the minimum size at the origin keeps the placement
    // arithmetic working.
    return {QPointF(0, 0), policy_.minimumContentSize};
}

void MainWindowFrameController::saveFrame() {
    if (!window_) return;
    // A minimized or full-screen window does not have the size to come back to, so the last saved
    // frame stays. A maximized one is saved like any other.
    if (window_->windowStates() & (Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    QRectF frame = window_->geometry();
    // Without a position of its own, the window is judged where the compositor most likely shows it.
    if (!positionsWindows_) frame.moveTopLeft(preferredVisibleFrame().topLeft());
    // An unusable frame is skipped rather than corrected, which leaves the previous good value in
    // the settings.
    if (!policy_.isUsableFrame(frame, policy_.minimumContentSize, visibleFrames())) return;
    settings().setValue(QString::fromLatin1(frameKey), frame);
}

std::optional<QRectF> MainWindowFrameController::loadSavedFrame() const {
    const QVariant saved = settings().value(QString::fromLatin1(frameKey));
    // A missing value, one of another type or one with an empty size falls through to the legacy
    // key.
    if (saved.canConvert<QRectF>()) {
        const QRectF frame = saved.toRectF();
        if (frame.width() > 0 && frame.height() > 0) return frame;
    }
    const QVariant legacy = settings().value(QString::fromLatin1(legacyAutosaveKey));
    if (!legacy.isValid()) return std::nullopt;
    return parseLegacyAutosaveFrame(legacy.toString());
}

void MainWindowFrameController::restoreFrame() {
    if (!window_) return;
    const std::vector<QRectF> visible = visibleFrames();
    const QRectF preferred = preferredVisibleFrame();
    const QSizeF minimum = policy_.minimumContentSize;
    if (const std::optional<QRectF> saved = loadSavedFrame()) {
        QRectF placedFrom = *saved;
        // The stored position means nothing here, so the frame is fitted as if it lay at the
        // preferred screen's corner, and only its size is used.
        if (!positionsWindows_) placedFrom.moveTopLeft(preferred.topLeft());
        const QRectF frame = policy_.restoredFrame(placedFrom, minimum, visible, preferred);
        if (positionsWindows_)
            window_->setGeometry(frame.toRect());
        else
            window_->resize(frame.size().toSize());
    } else if (!policy_.keepsUnsavedFrame(window_->geometry(), window_->size(), minimum, visible)) {
        // Reached when nothing was saved and the window has no size of its own worth keeping.
        const QRectF frame = centeredFrame(policy_.defaultContentSize(preferred), preferred, minimum);
        if (positionsWindows_)
            window_->setGeometry(frame.toRect());
        else
            window_->resize(frame.size().toSize());
    }
    // Stores the fitted frame under frameKey, so a frame read from the legacy key is found under
    // the current one next time.
    saveFrame();
}

} // namespace oxa
