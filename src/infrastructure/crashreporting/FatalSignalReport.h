#pragma once

#include "support/Json.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// A report written when the process dies of a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT) and sent at the next launch.
//
// The signal handler uses async-signal-safe calls only: the file is opened before anything
// goes wrong, and the report is written with write(2) as two lines: "signal <number> <unix
// seconds>", then the scope (release, environment, user, tags, breadcrumbs) that the client
// rendered beforehand into a fixed buffer. The handler then restores the signal's previous
// disposition and raises it again, so the process ends as it would have.
namespace FatalSignalReport {

// The file of the running process, inside the reports folder.
inline constexpr std::string_view currentFileName = "fatal-report";

// Moves a report that an earlier run left aside for upload, opens the file for this run and
// installs the handlers (once per process; a later call only changes the folder).
void install(const std::filesystem::path& folder);

// The scope the handler writes; cut at 64 KiB. Callers serialise their calls.
void updateScope(std::string_view scopeJSON);

// Whether a fatal signal writes anything (the player's consent).
void setArmed(bool armed);

// The reports that earlier runs left, oldest first.
std::vector<std::filesystem::path> pendingReports(const std::filesystem::path& folder);

struct Pending {
    int signal = 0;
    int64_t crashedAtUnixSeconds = 0;
    // None when the scope line is missing or was cut.
    std::optional<Json> scope;
};
// None when the file holds no signal line.
std::optional<Pending> read(const std::filesystem::path& file);

// "SIGSEGV", and its description: "Segmentation fault".
std::string signalName(int signal);
std::string signalDescription(int signal);

} // namespace FatalSignalReport

} // namespace oxa
