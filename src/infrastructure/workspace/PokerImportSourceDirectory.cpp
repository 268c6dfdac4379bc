/*
 * Turns a source's optional path text into an optional path, without checking that the folder
 * exists.
 */
#include "infrastructure/workspace/PokerImportSourceDirectory.h"

namespace oxa::PokerImportSourceStore {

std::optional<std::filesystem::path> directoryURL(const PokerImportSource& source) {
    if (source.directoryPath) return std::filesystem::path(*source.directoryPath);
    return std::nullopt;
}

} // namespace oxa::PokerImportSourceStore
