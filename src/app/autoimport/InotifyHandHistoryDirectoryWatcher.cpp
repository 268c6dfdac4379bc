/*
 * Watches a folder tree on a thread of its own and calls a handler after changes. start() checks
 * the folder, prepares a Running, chooses inotify or polling and launches run(), which waits,
 * reads events or compares listings, and calls the handler; stop() wakes the thread through an
 * eventfd and joins it. Once the thread runs, the watches, the listing and the inotify descriptor
 * are used by it alone and need no lock; the mode is atomic because mode() reads it from outside.
 * Within one start() the switch to polling is never undone.
 */
#include "app/autoimport/InotifyHandHistoryDirectoryWatcher.h"

#include "application/autoimport/HandHistoryDirectoryWatcherError.h"
#include "application/import/HandHistoryDirectoryReadError.h"
#include "support/Log.h"

#include <fmt/format.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace oxa {

namespace {

const std::shared_ptr<spdlog::logger>& logger() {
    static const auto instance = log::category("HandHistoryDirectoryWatcher");
    return instance;
}

// Files created, written and closed, appended to, moved in, deleted or moved out, and folders
// created or moved in: a file that leaves the folder is a change too, after which the scan no
// longer lists it (a file it could not import, say), as the polling fallback sees it. Links
// are not followed, so a link cannot lead the watch out of the folder or round in a loop.
constexpr uint32_t watchMask =
    IN_CREATE | IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_ONLYDIR | IN_DONT_FOLLOW;

// The limit is kept apart from other failures because it leads to polling. A plain failure makes
// start() throw, but is passed over for a sub-folder that appears later.
enum class AddResult { added, limitReached, failed };

// What the polling fallback compares: every item below the folder with its type, size and
// modification time.
using Listing = std::map<std::string, std::tuple<int, uintmax_t, int64_t>>;

// Builds the snapshot that two polls compare. A file growing from 100 to 250 bytes changes its
// entry, and a deleted one loses it. An error ends the walk with what was listed so far; a root
// that cannot be opened gives an empty listing.
Listing listingOf(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    Listing listing;
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        // An item that vanishes or cannot be read meanwhile is listed with what could be read.
        std::error_code statusError, sizeError, timeError;
        // The status is that of the item itself, so a link is listed as a link. Size is asked of
        // regular files alone, as it has no portable meaning for others.
        const fs::file_status status = entry.symlink_status(statusError);
        const uintmax_t size = fs::is_regular_file(status) ? entry.file_size(sizeError) : 0;
        const auto modified = entry.last_write_time(timeError).time_since_epoch().count();
        listing[entry.path().lexically_relative(root).string()] = {static_cast<int>(status.type()),
                                                                   sizeError ? 0 : size,
                                                                   timeError ? 0 : static_cast<int64_t>(modified)};
    }
    return listing;
}

// Trailing zeros are dropped: 3000 ms reads "3 s" and 250 ms reads "0.25 s".
std::string seconds(std::chrono::milliseconds interval) {
    return fmt::format("{:g} s", static_cast<double>(interval.count()) / 1000.0);
}

} // namespace

// The state of one watch, shared with its thread by raw pointer. It must stay at its address and
// outlive the thread, and the thread must be joined before this is destroyed, since destroying a
// joinable std::thread terminates the program.
struct InotifyHandHistoryDirectoryWatcher::Running {
    std::filesystem::path root;
    Handler handler;
    Timing timing;
    int wakeFd = -1;
    int inotifyFd = -1;
    // An event carries a watch descriptor and a name within that folder; this map gives back the
    // folder's path.
    std::map<int, std::filesystem::path> watches;
    std::atomic<Mode> mode{Mode::events};
    Listing listing;
    std::thread thread;

    ~Running() {
        if (inotifyFd >= 0) ::close(inotifyFd);
        if (wakeFd >= 0) ::close(wakeFd);
    }

    // Returns 0 or the errno value. Adding a folder that is already watched yields the same
    // descriptor, so the entry is overwritten, not doubled; a folder renamed within the tree gets
    // its new path this way.
    int addWatch(const std::filesystem::path& folder) {
        const int wd = ::inotify_add_watch(inotifyFd, folder.c_str(), watchMask);
        if (wd < 0) return errno;
        watches[wd] = folder;
        return 0;
    }

    // Watches a folder and every folder below it. Folders that vanish or cannot be read on the
    // way are left out; only the watch limit stops the walk.
    AddResult addTree(const std::filesystem::path& folder) {
        namespace fs = std::filesystem;
        // The folder is watched before it is walked: a sub-folder created meanwhile is either met
        // by the walk or reported as an event. The other way round it could be missed.
        const int failure = addWatch(folder);
        if (failure == ENOSPC) return AddResult::limitReached;
        if (failure != 0) return AddResult::failed;
        std::error_code error;
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            std::error_code typeError;
            // is_directory() follows links, so links to folders have to be ruled out separately.
            if (!it->is_directory(typeError) || it->is_symlink(typeError)) continue;
            if (addWatch(it->path()) == ENOSPC) return AddResult::limitReached;
        }
        return AddResult::added;
    }

    // Called from start() before the thread exists, or on the thread itself. The descriptor is set
    // to -1 so that wait() leaves it out and the destructor does not close it twice. The listing
    // taken here is the baseline for the first poll.
    void switchToPolling(std::string_view reason) {
        logger()->warn("Watching the hand-history folder {} by comparing its listing every {}: {}.",
                       log::privateValue(root.string()), seconds(timing.pollInterval), reason);
        if (inotifyFd >= 0) ::close(inotifyFd);
        inotifyFd = -1;
        watches.clear();
        listing = listingOf(root);
        mode = Mode::polling;
    }

    // True when a stop was asked for.
    bool wait(int timeoutMilliseconds, bool* inotifyReady) {
        pollfd fds[2] = {{wakeFd, POLLIN, 0}, {inotifyFd, POLLIN, 0}};
        // While polling there is no inotify descriptor, and just the wake descriptor is waited on.
        const nfds_t count = inotifyFd >= 0 ? 2 : 1;
        for (;;) {
            const int ready = ::poll(fds, count, timeoutMilliseconds);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) {
                logger()->error("Hand-history folder watching ended: poll failed ({}).", std::strerror(errno));
                return true;
            }
            // A stop goes before waiting events. On a timeout nothing is ready, and the caller
            // gets false with inotifyReady false.
            if (fds[0].revents != 0) return true;
            if (inotifyReady) *inotifyReady = count == 2 && (fds[1].revents & POLLIN) != 0;
            return false;
        }
    }

    // Reads what inotify has; true when something changed. Watches new folders as they come.
    bool readEvents() {
        // Aligned because the bytes are read in place as inotify_event. A read delivers whole
        // events, never part of one.
        alignas(inotify_event) char buffer[64 * 1024];
        const ssize_t length = ::read(inotifyFd, buffer, sizeof buffer);
        if (length <= 0) return false;
        bool changed = false;
        bool limitReached = false;
        for (char* cursor = buffer; cursor < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(cursor);
            // The name's length includes its padding, so this lands on the next event: a 16-byte
            // header with "a.txt" padded to 16 bytes advances by 32. It comes before the
            // `continue` below, which would otherwise loop for ever.
            cursor += sizeof(inotify_event) + event->len;
            // The kernel has dropped this watch, for instance because the folder was deleted. This
            // is bookkeeping and does not count as a change.
            if (event->mask & IN_IGNORED) {
                watches.erase(event->wd);
                continue;
            }
            // A lost queue still means that something changed.
            changed = true;
            // The whole new tree is added, since it may already have sub-folders by the time the
            // event is read. Files already in it raise no event of their own, but the new folder
            // itself counts as a change.
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)) && event->len > 0) {
                const auto parent = watches.find(event->wd);
                if (parent != watches.end() && addTree(parent->second / event->name) == AddResult::limitReached)
                    limitReached = true;
            }
        }
        // Left until the loop is done, because switching clears the watches that the loop still
        // looks up.
        if (limitReached) switchToPolling("the inotify watch limit is reached");
        return changed;
    }

    void run() {
        using Clock = std::chrono::steady_clock;
        bool pending = false;
        Clock::time_point deadline;
        for (;;) {
            // No timeout: with nothing pending in events mode, the thread sleeps until an event or
            // a stop.
            int timeout = -1;
            if (mode == Mode::polling) {
                timeout = static_cast<int>(timing.pollInterval.count());
            } else if (pending) {
                // Rounded up, so that 0.4 ms left waits 1 ms; rounded down it would be 0 and the
                // loop would spin until the deadline.
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
                timeout = static_cast<int>(std::max<int64_t>(0, left.count()));
            }
            bool inotifyReady = false;
            if (wait(timeout, &inotifyReady)) return;

            if (mode == Mode::polling) {
                Listing now = listingOf(root);
                if (now != listing) {
                    listing = std::move(now);
                    handler();
                }
                continue;
            }
            // The first change fixes the deadline and later ones do not move it: with a latency of
            // 250 ms, changes at 0, 100 and 200 ms give one call at about 250 ms. readEvents() has
            // to come before the `pending` test, since unread events would make each wait return
            // at once.
            if (inotifyReady && readEvents() && !pending) {
                pending = true;
                deadline = Clock::now() + timing.latency;
            }
            // readEvents() may just have switched to polling. The pending change is then delivered
            // at once, because the new baseline listing may already contain it and no later
            // comparison would show it.
            if (pending && (mode == Mode::polling || Clock::now() >= deadline)) {
                pending = false;
                handler();
            }
        }
    }
};

InotifyHandHistoryDirectoryWatcher::InotifyHandHistoryDirectoryWatcher() : InotifyHandHistoryDirectoryWatcher(Timing{}) {}

InotifyHandHistoryDirectoryWatcher::InotifyHandHistoryDirectoryWatcher(Timing timing) : timing_(timing) {}

InotifyHandHistoryDirectoryWatcher::~InotifyHandHistoryDirectoryWatcher() { stop(); }

bool InotifyHandHistoryDirectoryWatcher::isWithoutChangeEvents(long fileSystemType) {
    // Reduced to 32 bits because the type is a signed long: a sign-extended 0xFFFFFFFFFF534D42
    // becomes 0xFF534D42 and matches.
    switch (static_cast<unsigned long>(fileSystemType) & 0xFFFFFFFFUL) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE
    case 0x01021997UL: // 9P
    case 0x00C36400UL: // Ceph
    case 0x5346414FUL: // AFS
    case 0x73757245UL: // Coda
    case 0x564CUL:     // NCP
        return true;
    default:
        return false;
    }
}

// An earlier watch is ended first, so it is gone even if this call throws. The new state reaches
// running_ after its thread has started; on a throw before that, the local pointer frees it and
// closes its descriptors.
void InotifyHandHistoryDirectoryWatcher::start(const std::filesystem::path& directory, Handler handler) {
    stop();

    // The item itself: a link to a folder is not a folder here.
    struct stat attributes {};
    if (::lstat(directory.c_str(), &attributes) != 0)
        throw HandHistoryDirectoryReadError(HandHistoryDirectoryReadError::Stage::metadata,
                                            std::error_code(errno, std::generic_category()));
    if (!S_ISDIR(attributes.st_mode))
        throw HandHistoryDirectoryWatcherError(HandHistoryDirectoryWatcherError::Case::directoryRequired);

    auto running = std::make_unique<Running>();
    running->root = directory;
    running->handler = std::move(handler);
    running->timing = timing_;
    running->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (running->wakeFd < 0)
        throw HandHistoryDirectoryWatcherError(HandHistoryDirectoryWatcherError::Case::streamCreationFailed);

    struct statfs fileSystem {};
    // If the file system cannot be queried, inotify is tried.
    const bool eventless = ::statfs(directory.c_str(), &fileSystem) == 0 && isWithoutChangeEvents(fileSystem.f_type);
    if (timing_.alwaysPoll) {
        running->switchToPolling("polling was asked for");
    } else if (eventless) {
        running->switchToPolling("its file system does not report changes");
    } else {
        running->inotifyFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (running->inotifyFd < 0 && errno == EMFILE) {
            running->switchToPolling("the inotify instance limit is reached");
        } else if (running->inotifyFd < 0) {
            throw HandHistoryDirectoryWatcherError(HandHistoryDirectoryWatcherError::Case::streamCreationFailed);
        } else {
            switch (running->addTree(directory)) {
            case AddResult::added:
                break;
            case AddResult::limitReached:
                running->switchToPolling("the inotify watch limit is reached");
                break;
            // This concerns the root folder alone; sub-folders that cannot be watched are left out
            // by addTree().
            case AddResult::failed:
                throw HandHistoryDirectoryWatcherError(HandHistoryDirectoryWatcherError::Case::streamStartFailed);
            }
        }
    }

    try {
        running->thread = std::thread([state = running.get()] { state->run(); });
    } catch (const std::system_error&) {
        throw HandHistoryDirectoryWatcherError(HandHistoryDirectoryWatcherError::Case::streamStartFailed);
    }
    // Moving the pointer leaves the object where it is, so the thread's raw pointer stays valid.
    running_ = std::move(running);
}

// Does nothing while idle, so repeated calls are allowed. It waits for a handler call in progress
// and must not be made from the handler, as a thread cannot join itself.
void InotifyHandHistoryDirectoryWatcher::stop() {
    if (!running_) return;
    // The counter is never read back, so the wake descriptor stays readable and the stop is seen
    // even if the thread is busy when it is written.
    const uint64_t one = 1;
    // Adding one to a fresh event counter cannot fail.
    [[maybe_unused]] const ssize_t written = ::write(running_->wakeFd, &one, sizeof one);
    if (running_->thread.joinable()) running_->thread.join();
    // No handler call can follow: the thread that makes them has ended.
    running_.reset();
}

// The mode is atomic but running_ is not, so this must not overlap with start() or stop() on
// another thread.
std::optional<InotifyHandHistoryDirectoryWatcher::Mode> InotifyHandHistoryDirectoryWatcher::mode() const {
    if (!running_) return std::nullopt;
    return running_->mode.load();
}

} // namespace oxa
