#pragma once

#include <filesystem>

namespace oxa {

// The folder of the process-wide reporting files ("telemetry-queue.json",
// "privacy-preferences.json", "installation.json"): "OXAPoker/Observability" in the user's data
// folder ($XDG_DATA_HOME, by default ~/.local/share), or, when that cannot be had, below the
// user's own temporary folder ($XDG_RUNTIME_DIR, else the system's). Never fails; creates
// nothing below the data folder: each store makes the folders when it first writes.
std::filesystem::path observabilityFolder();

} // namespace oxa
