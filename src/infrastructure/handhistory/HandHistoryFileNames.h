#pragma once

#include <filesystem>
#include <string>

namespace oxa::handhistory_files {

// Dot-files are the poker clients' own bookkeeping, never hand histories.
inline bool isHidden(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

// Hand histories are ".txt" files, whatever the case of the extension.
inline bool hasTxtExtension(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    if (extension.size() != 4 || extension[0] != '.') return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(extension[1]) == 't' && lower(extension[2]) == 'x' && lower(extension[3]) == 't';
}

} // namespace oxa::handhistory_files
