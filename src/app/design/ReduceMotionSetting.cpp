/*
 * Combines two desktop settings into one flag and signals when that flag flips. The constructor
 * subscribes to the source and asks for both values; answers and later changes land in two
 * optionals, and each arrival runs update, which recomputes the flag with reducesMotion. One
 * shared instance serves the QML engines, built on first use over whichever source is installed by
 * then.
 */
#include "app/design/ReduceMotionSetting.h"

#include "app/platform/PortalDesktopSettingsSource.h"

#include <QJSEngine>

namespace oxa {

namespace {

std::unique_ptr<DesktopSettingsSource>& installedSource() {
    static std::unique_ptr<DesktopSettingsSource> source;
    return source;
}

// A value of the right kind, or none: a setting of another type counts as not there.
std::optional<bool> booleanValue(const std::optional<QVariant>& value) {
    // The type is checked first because QVariant would also turn strings and numbers into a bool.
    if (!value || value->typeId() != QMetaType::Bool) return std::nullopt;
    return value->toBool();
}

std::optional<unsigned> numberValue(const std::optional<QVariant>& value) {
    if (!value) return std::nullopt;
    switch (value->typeId()) {
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::Short:
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
        // An Int of -1 becomes 4294967295 here, which reducesMotion reads as no preference.
        return static_cast<unsigned>(value->toULongLong());
    default:
        return std::nullopt;
    }
}

} // namespace

ReduceMotionSetting::ReduceMotionSetting(DesktopSettingsSource* source, QObject* parent)
    : QObject(parent), source_(source) {
    if (!source_) return;
    // Connected before the reads, so a change reported while they are pending is not missed.
    connect(source_, &DesktopSettingsSource::settingChanged, this, &ReduceMotionSetting::settingChanged);
    // Lets a reply that comes after this object is gone return without touching it.
    const QPointer<ReduceMotionSetting> self(this);
    source_->read(QString::fromLatin1(appearanceGroup), QString::fromLatin1(reducedMotionKey),
                  [self](std::optional<QVariant> value) {
                      if (!self) return;
                      self->reducedMotion_ = std::move(value);
                      self->update();
                  });
    source_->read(QString::fromLatin1(gnomeInterfaceGroup), QString::fromLatin1(enableAnimationsKey),
                  [self](std::optional<QVariant> value) {
                      if (!self) return;
                      self->enableAnimations_ = std::move(value);
                      self->update();
                  });
}

ReduceMotionSetting& ReduceMotionSetting::shared() {
    static ReduceMotionSetting* const setting = [] {
        std::unique_ptr<DesktopSettingsSource>& source = installedSource();
        if (!source) source = std::make_unique<PortalDesktopSettingsSource>();
        // Built once: a source installed after this point is not picked up, so installSource has
        // to run before the first call of shared or create.
        return new ReduceMotionSetting(source.get());
    }();
    return *setting;
}

ReduceMotionSetting* ReduceMotionSetting::create(QQmlEngine*, QJSEngine*) {
    ReduceMotionSetting* setting = &shared();
    QJSEngine::setObjectOwnership(setting, QJSEngine::CppOwnership); // the process's, never an engine's
    return setting;
}

void ReduceMotionSetting::installSource(std::unique_ptr<DesktopSettingsSource> source) {
    installedSource() = std::move(source);
}

bool ReduceMotionSetting::reducesMotion(const std::optional<QVariant>& reducedMotion,
                                        const std::optional<QVariant>& enableAnimations) {
    // A number here decides alone: 0 with enable-animations false still gives false. Without a
    // number, enable-animations false gives true.
    if (const auto preference = numberValue(reducedMotion)) return *preference == 1;
    if (const auto enabled = booleanValue(enableAnimations)) return !*enabled;
    return false;
}

void ReduceMotionSetting::settingChanged(const QString& group, const QString& key, const QVariant& value) {
    if (group == QLatin1String(appearanceGroup) && key == QLatin1String(reducedMotionKey))
        reducedMotion_ = value;
    else if (group == QLatin1String(gnomeInterfaceGroup) && key == QLatin1String(enableAnimationsKey))
        enableAnimations_ = value;
    else
        return;
    update();
}

void ReduceMotionSetting::update() {
    const bool reduce = reducesMotion(reducedMotion_, enableAnimations_);
    // A stored value may change without changing the flag; QML hears of flips alone.
    if (reduce == reduceMotion_) return;
    reduceMotion_ = reduce;
    Q_EMIT reduceMotionChanged();
}

} // namespace oxa
