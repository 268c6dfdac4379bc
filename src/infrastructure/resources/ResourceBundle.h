#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The folder of reference data that ships with the application (leak catalogue, grading
// rulebook, strategy packs, help topics), with one sub-folder per kind of resource.
class ResourceBundle {
public:
    explicit ResourceBundle(std::filesystem::path root);

    // The process's bundle, located once on first use: $OXAPOKER_RESOURCE_DIR when set, else
    // the installed folder "../share/oxapoker" beside the executable, else the source tree's
    // "resources" folder (running from a build tree). Without any of them the application
    // cannot work, so the process stops with a message naming the places looked in.
    static const ResourceBundle& shared();

    const std::filesystem::path& path() const { return root_; }

    // The regular file `name` (complete with its extension) in `folder`, when present.
    std::optional<std::filesystem::path> url(std::string_view name, std::string_view folder) const;
    // The path `url` looks at, as error messages name it.
    std::string searchedPath(std::string_view name, std::string_view folder) const;

private:
    std::filesystem::path root_;
};

} // namespace oxa
