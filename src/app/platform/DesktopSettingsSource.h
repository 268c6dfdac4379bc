#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace oxa {

// The desktop's own settings, read by group and key ("org.freedesktop.appearance",
// "reduced-motion"), and told when one changes. Main thread.
class DesktopSettingsSource : public QObject {
    Q_OBJECT

public:
    // Called once, after `read` has returned, on the main thread: the value, or none where the
    // desktop does not have the setting (or has no settings to ask).
    using Answer = std::function<void(std::optional<QVariant>)>;

    using QObject::QObject;
    virtual void read(const QString& group, const QString& key, Answer answer) = 0;

Q_SIGNALS:
    void settingChanged(const QString& group, const QString& key, const QVariant& value);
};

} // namespace oxa
