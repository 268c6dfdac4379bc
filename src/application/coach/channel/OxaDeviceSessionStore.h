#pragma once

#include "support/Clock.h"
#include "support/Date.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace oxa {

// The installation's device session with the coach service: the id every coach message carries
// and the coach's files are keyed by. Kept across launches in "device-session.json"
// ({"createdAt","id"}, the contract's coding); made on first use or when the file is unusable,
// and replaced on request (the coach rotates it at every scope reset). A write that fails is
// logged and the id holds in memory. Main thread only; reads and writes are synchronous.
class OxaDeviceSessionStore {
public:
    // With a file, loads it; a missing, unreadable or damaged file, or one with an empty id, is
    // replaced by a new session. Without one, the session lives in memory only.
    explicit OxaDeviceSessionStore(std::optional<std::filesystem::path> fileURL,
                                   std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());
    OxaDeviceSessionStore(const OxaDeviceSessionStore&) = delete;
    OxaDeviceSessionStore& operator=(const OxaDeviceSessionStore&) = delete;

    // The application's store: "device-session.json" in the coach's data folder, or none when
    // the folder cannot be had.
    static std::unique_ptr<OxaDeviceSessionStore> makeDefault();

    const std::optional<std::filesystem::path>& fileURL() const { return fileURL_; }
    // A lower-case UUID (one stored in another case is kept as it is).
    const std::string& id() const { return record_.id; }
    Date createdAt() const { return record_.createdAt; }

    // A new session (new id, now), saved; `onChange` hears the new id. Returns it.
    std::string rotate();
    std::function<void(const std::string&)> onChange;

    struct Record {
        Date createdAt;
        std::string id;
    };

private:
    static Record makeRecord(const Clock& clock);
    void save() const;

    std::optional<std::filesystem::path> fileURL_;
    std::shared_ptr<const Clock> clock_;
    Record record_;
};

} // namespace oxa
