#pragma once

#include "application/session/SessionSnapshotCaching.h"

#include <QString>

#include <optional>

namespace oxa {

// The last signed-in user, kept in the application's settings (the user defaults of this
// platform) as the JSON text of one SessionSnapshot under "com.oxapoker.app.SESSION_SNAPSHOT".
// It is written and read with the service's JSON coders: dates as ISO 8601 with milliseconds, so
// a snapshot reads back to the millisecond, and read back also without fraction, without zone
// (as UTC) or as a plain day. Unreadable data loads as no snapshot and stays until the next save
// or clear.
class UserDefaultsSessionSnapshotCache final : public SessionSnapshotCaching {
public:
    static constexpr const char* key = "com.oxapoker.app.SESSION_SNAPSHOT";

    // The application's own settings.
    UserDefaultsSessionSnapshotCache() = default;
    // A settings file of its own (INI), for tests and tools.
    explicit UserDefaultsSessionSnapshotCache(QString settingsFile);

    std::optional<SessionSnapshot> load() const override;
    void save(const SessionSnapshot& snapshot) override;
    void clear() override;

private:
    std::optional<QString> settingsFile_;
};

} // namespace oxa
