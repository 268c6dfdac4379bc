#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace oxa {

class DesktopSettingsSource;

// Whether the player asked the desktop for reduced motion, which every animation of the
// application follows (through `UXMotion`). The desktop's answer is the settings portal's
// "org.freedesktop.appearance" "reduced-motion" where the portal has it, else GNOME's
// "org.gnome.desktop.interface" "enable-animations" turned round; where neither is there,
// animations stay on. Read at start and again on every change the desktop reports. Main thread.
class ReduceMotionSetting final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)

public:
    static constexpr const char* appearanceGroup = "org.freedesktop.appearance";
    static constexpr const char* reducedMotionKey = "reduced-motion";
    static constexpr const char* gnomeInterfaceGroup = "org.gnome.desktop.interface";
    static constexpr const char* enableAnimationsKey = "enable-animations";

    // Reads both settings at once from `source`, which it keeps an eye on; the source outlives it.
    explicit ReduceMotionSetting(DesktopSettingsSource* source, QObject* parent = nullptr);

    // The process's setting, over the source installed before the first engine asks (the
    // settings portal when none is).
    static ReduceMotionSetting* create(QQmlEngine*, QJSEngine*);
    static ReduceMotionSetting& shared();
    static void installSource(std::unique_ptr<DesktopSettingsSource> source);

    bool reduceMotion() const { return reduceMotion_; }

    // The rule: "reduced-motion" 1 (reduce) or another number (no preference) where the desktop
    // has it, else "enable-animations" false or true; on without either.
    static bool reducesMotion(const std::optional<QVariant>& reducedMotion,
                              const std::optional<QVariant>& enableAnimations);

Q_SIGNALS:
    void reduceMotionChanged();

private:
    void settingChanged(const QString& group, const QString& key, const QVariant& value);
    void update();

    QPointer<DesktopSettingsSource> source_;
    std::optional<QVariant> reducedMotion_;
    std::optional<QVariant> enableAnimations_;
    bool reduceMotion_ = false;
};

} // namespace oxa
