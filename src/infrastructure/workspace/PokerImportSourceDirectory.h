#pragma once

#include "domain/identity/PokerImportSource.h"

#include <filesystem>
#include <optional>

namespace oxa::PokerImportSourceStore {

// The hand-history folder of a saved import source: its saved path, or nothing. Linux has no
// persisted folder grants, so a stored bookmark is never resolved; the path is the answer.
// Never throws.
std::optional<std::filesystem::path> directoryURL(const PokerImportSource& source);

} // namespace oxa::PokerImportSourceStore
