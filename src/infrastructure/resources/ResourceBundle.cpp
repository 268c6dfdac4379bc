#include "infrastructure/resources/ResourceBundle.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace oxa {
namespace {

std::filesystem::path executableFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

ResourceBundle locateBundle() {
    std::vector<std::filesystem::path> candidates;
    if (const char* overridden = std::getenv("OXAPOKER_RESOURCE_DIR"); overridden && *overridden)
        candidates.emplace_back(overridden);
    if (const auto folder = executableFolder(); !folder.empty())
        candidates.push_back(folder.parent_path() / "share" / "oxapoker");
#ifdef OXA_SOURCE_RESOURCE_DIR
    candidates.emplace_back(OXA_SOURCE_RESOURCE_DIR);
#endif
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error))
            return ResourceBundle(std::filesystem::weakly_canonical(candidate, error));
    }
    std::string searched;
    for (const auto& candidate : candidates) {
        if (!searched.empty()) searched += ", ";
        searched += candidate.string();
    }
    std::fprintf(stderr, "OXAPoker cannot find its resource folder. Searched: %s.\n", searched.c_str());
    std::exit(EXIT_FAILURE);
}

} // namespace

ResourceBundle::ResourceBundle(std::filesystem::path root) : root_(std::move(root)) {}

const ResourceBundle& ResourceBundle::shared() {
    static const ResourceBundle bundle = locateBundle();
    return bundle;
}

std::optional<std::filesystem::path> ResourceBundle::url(std::string_view name, std::string_view folder) const {
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
        return std::nullopt;
    const std::filesystem::path candidate = root_ / std::string(folder) / std::string(name);
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    return std::nullopt;
}

std::string ResourceBundle::searchedPath(std::string_view name, std::string_view folder) const {
    return root_.string() + "/" + std::string(folder) + "/" + std::string(name);
}

} // namespace oxa
