#pragma once

#include <filesystem>
#include <variant>

namespace oxa {

// The folder or the single file an import-setup step works on.
struct ImportSetupSource {
    struct Directory {
        std::filesystem::path url;
        friend bool operator==(const Directory&, const Directory&) = default;
    };
    struct SingleFile {
        std::filesystem::path url;
        friend bool operator==(const SingleFile&, const SingleFile&) = default;
    };

    std::variant<Directory, SingleFile> value;

    static ImportSetupSource directory(std::filesystem::path url) { return {Directory{std::move(url)}}; }
    static ImportSetupSource singleFile(std::filesystem::path url) { return {SingleFile{std::move(url)}}; }

    // Classifies what the player picked: an existing folder, or a path that does not exist
    // yet but ends with a separator, is a folder; anything else is a file.
    static ImportSetupSource fromPickedURL(const std::filesystem::path& url);

    const std::filesystem::path& url() const;
    bool isSingleFile() const { return std::holds_alternative<SingleFile>(value); }

    friend bool operator==(const ImportSetupSource&, const ImportSetupSource&) = default;
};

} // namespace oxa
