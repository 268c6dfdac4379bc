#pragma once

#include "application/autoimport/HandHistoryDirectoryWatching.h"

#include <chrono>
#include <memory>
#include <optional>

namespace oxa {

// The folder watcher over inotify. It watches the folder and every folder below it, and
// picks up sub-folders as they appear; files created, written and closed, appended to or
// moved in count as changes. Changes are coalesced: one handler call per latency window,
// on the watcher's own thread.
//
// Where inotify cannot see every change (a network or FUSE file system) or the per-user limit
// of watches or instances is reached, the watcher compares the folder's listing at an interval
// instead, and says so once in the log.
class InotifyHandHistoryDirectoryWatcher final : public HandHistoryDirectoryWatching {
public:
    enum class Mode {
        events,  // inotify tells of changes
        polling, // the listing is compared at an interval
    };

    struct Timing {
        std::chrono::milliseconds latency{250};
        std::chrono::milliseconds pollInterval{3000};
        // Always compare listings; for tests of the fallback.
        bool alwaysPoll = false;
    };

    InotifyHandHistoryDirectoryWatcher();
    explicit InotifyHandHistoryDirectoryWatcher(Timing timing);
    ~InotifyHandHistoryDirectoryWatcher() override;

    void start(const std::filesystem::path& directory, Handler handler) override;
    void stop() override;

    // How the folder is watched; none while idle. The watch can fall back to polling while it
    // runs, when a new sub-folder finds the watch limit reached.
    std::optional<Mode> mode() const;

    // Network and FUSE file systems, whose changes made elsewhere inotify never sees.
    static bool isWithoutChangeEvents(long fileSystemType);

private:
    struct Running;

    Timing timing_;
    std::unique_ptr<Running> running_;
};

} // namespace oxa
