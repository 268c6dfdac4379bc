#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace oxa::bench {

// Copies a state a benchmark starts from (a file, or a folder with what it holds). With
// OXA_BENCH_LINK_STATES=1 the files are hard-linked instead, for a disk without room for a copy
// of a million-hand account: the run then changes the state it linked, which must be made again
// (or is taken as already opened) by the next run.
inline void copyBenchState(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    const char* link = std::getenv("OXA_BENCH_LINK_STATES");
    const bool linked = link != nullptr && std::string_view(link) == "1";
    fs::copy(from, to, fs::copy_options::recursive | (linked ? fs::copy_options::create_hard_links : fs::copy_options::none));
}

} // namespace oxa::bench
