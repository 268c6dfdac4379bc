#pragma once

#include <filesystem>
#include <functional>

namespace oxa {

// Tells its owner that something changed inside one hand-history folder, never what: the
// owner answers with a scan of the whole folder, in which the folder scanner decides which
// files are new. A watcher is started once, kept while it runs, stopped and dropped.
class HandHistoryDirectoryWatching {
public:
    // Called once per batch of changes, on a thread of the watcher's own.
    using Handler = std::function<void()>;

    virtual ~HandHistoryDirectoryWatching() = default;

    // Begins watching the folder and everything below it; only changes from now on count.
    // Throws HandHistoryDirectoryWatcherError or HandHistoryDirectoryReadError (metadata
    // stage) and is then idle. A running watcher is stopped first. Main thread.
    virtual void start(const std::filesystem::path& directory, Handler handler) = 0;
    // Ends watching; no handler call follows once it returns. Harmless when idle. Main thread.
    virtual void stop() = 0;
};

} // namespace oxa
