#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace oxa {

// A file-system failure with the path it concerns; `code` keeps the errno meaning so callers
// can tell a missing file from a refused one.
class FileError : public std::system_error {
public:
    FileError(std::error_code code, std::filesystem::path path, const std::string& action);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Reads the whole file. Throws FileError.
std::string readWholeFile(const std::filesystem::path& path);

// Replaces the file's contents atomically: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over the target. The folder
// is created when missing. Throws FileError; the target is left untouched on failure.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Creates the folder and its parents when missing. Throws FileError.
void createDirectories(const std::filesystem::path& path);

} // namespace oxa
