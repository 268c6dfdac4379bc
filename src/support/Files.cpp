/*
 * Reads whole files, creates folders and replaces files through POSIX calls, turning failures into
 * FileError with the errno value. Descriptor closes what it holds on each early exit, so a throw
 * leaves nothing open. A replacement runs in a fixed order: make the folder, fill a uniquely named
 * temporary file, set its mode, flush, close, rename, then flush the folder. Until the rename the
 * target keeps its old contents.
 */
#include "support/Files.h"

#include "support/Uuid.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oxa {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Gives up ownership: the destructor then sees -1 and closes nothing, so the caller must close
    // the returned descriptor.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace

FileError::FileError(std::error_code code, std::filesystem::path path, const std::string& action)
    : std::system_error(code, action + " '" + path.string() + "'"), path_(std::move(path)) {}

std::string readWholeFile(const std::filesystem::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw FileError(lastError(), path, "Could not open");
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw FileError(lastError(), path, "Could not read");
    std::string bytes;
    // Only a hint that saves regrowing; the loop reads until end of file whatever size was
    // reported.
    if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(lastError(), path, "Could not read");
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

void createDirectories(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw FileError(error, path, "Could not create the folder");
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    createDirectories(folder);
    // Renaming cannot cross file systems, hence the target's own folder.
    const std::filesystem::path temporary =
        folder / ("." + path.filename().string() + "." + Uuid::random().string() + ".tmp");
    // O_EXCL refuses a name already in use, and 0600 keeps the contents private until the final
    // mode is set.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0) throw FileError(lastError(), temporary, "Could not create");
    auto fail = [&](const char* action) {
        // Taken first, because close and unlink may overwrite errno.
        const std::error_code code = lastError();
        ::close(fd.release());
        ::unlink(temporary.c_str());
        throw FileError(code, path, action);
    };
    // Keep the permissions of an existing file; new files get the user's default mode.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        ::fchmod(fd.get(), existing.st_mode & 07777);
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // a new file 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd.get(), 0666 & ~mask);
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Could not write");
        }
        // A write may take fewer bytes than asked; the next round continues after them.
        written += static_cast<size_t>(n);
    }
    // Flushed before the rename, or a crash could leave the target's name on incomplete data.
    if (::fsync(fd.get()) != 0) fail("Could not flush");
    if (::close(fd.release()) != 0) {
        const std::error_code code = lastError();
        ::unlink(temporary.c_str());
        throw FileError(code, path, "Could not write");
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::error_code code = lastError();
        ::unlink(temporary.c_str());
        throw FileError(code, path, "Could not replace");
    }
    // Make the rename itself durable.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The result is ignored: the new contents are already in place.
    if (dir.get() >= 0) ::fsync(dir.get());
}

} // namespace oxa
