/*
 * Keeps one session snapshot as JSON bytes in QSettings. Each operation opens its own settings
 * object, so nothing is held between calls, and coding failures are logged here instead of
 * reaching the caller.
 */
#include "infrastructure/session/UserDefaultsSessionSnapshotCache.h"

#include "infrastructure/service/ServiceJSONDecoder.h"
#include "infrastructure/service/ServiceJSONEncoder.h"
#include "support/Log.h"

#include <QByteArray>
#include <QSettings>

#include <memory>

namespace oxa {
namespace {

std::unique_ptr<QSettings> openSettings(const std::optional<QString>& file) {
    if (file) return std::make_unique<QSettings>(*file, QSettings::IniFormat);
    // The default QSettings takes its location from the application's organisation and application
    // names, which must be set beforehand.
    return std::make_unique<QSettings>();
}

} // namespace

UserDefaultsSessionSnapshotCache::UserDefaultsSessionSnapshotCache(QString settingsFile)
    : settingsFile_(std::move(settingsFile)) {}

std::optional<SessionSnapshot> UserDefaultsSessionSnapshotCache::load() const {
    const QVariant stored = openSettings(settingsFile_)->value(key);
    // The type is tested before converting, because toByteArray would also accept a string or
    // number that save never wrote.
    if (!stored.isValid() || stored.typeId() != QMetaType::QByteArray) return std::nullopt;
    const QByteArray data = stored.toByteArray();
    try {
        return makeServiceJSONDecoder().decode<SessionSnapshot>(
            std::string_view(data.constData(), static_cast<size_t>(data.size())));
    } catch (const std::exception&) {
        // The reason would quote the stored text, which names the player.
        log::category("SessionSnapshot")->warn("The cached session snapshot cannot be read; it counts as none");
        return std::nullopt;
    }
}

void UserDefaultsSessionSnapshotCache::save(const SessionSnapshot& snapshot) {
    std::string text;
    try {
        // Encoding precedes opening the settings, so a snapshot that cannot be encoded leaves the
        // stored one untouched.
        text = makeServiceJSONEncoder().encode(snapshot);
    } catch (const std::exception& error) {
        log::category("SessionSnapshot")->warn("The session snapshot cannot be written: {}", error.what());
        return;
    }
    const auto settings = openSettings(settingsFile_);
    settings->setValue(key, QByteArray::fromStdString(text));
    // Writes the change out now instead of leaving it to a later flush.
    settings->sync();
}

void UserDefaultsSessionSnapshotCache::clear() {
    const auto settings = openSettings(settingsFile_);
    settings->remove(key);
    settings->sync();
}

} // namespace oxa
