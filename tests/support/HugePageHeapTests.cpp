#include "support/HugePageHeap.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace oxa {
namespace {

TEST(HugePageHeap, RestartsOnlyWhenTheKernelWaitsToBeAskedAndNoSettingIsThere) {
    struct Case {
        const char* current;
        std::string_view mode;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {nullptr, "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
        {"", "always [madvise] never\n", "glibc.malloc.hugetlb=1"},
        // The user's other settings are kept, ours added behind them.
        {"glibc.malloc.arena_max=2", "always [madvise] never\n", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        // After our restart, and when the user chose otherwise, nothing happens again.
        {"glibc.malloc.hugetlb=1", "always [madvise] never\n", std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", "always [madvise] never\n", std::nullopt},
        // Every mapping gets huge pages already, or none can.
        {nullptr, "[always] madvise never\n", std::nullopt},
        {nullptr, "always madvise [never]\n", std::nullopt},
        // No such file (a kernel without huge pages).
        {nullptr, "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hugePageHeapTunables(c.current, c.mode), c.expected)
            << (c.current ? c.current : "(unset)") << " / " << c.mode;
    }
}

std::string runProbe(const std::string& environment) {
    const std::string command = environment + " '" + oxa::test::hugePageProbePath().string() + "' first 'second one'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string output;
    char buffer[256];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    pclose(pipe);
    return output;
}

// The restart keeps the arguments, happens once, and leaves the user's own choice alone.
TEST(HugePageHeap, ProgramStartsAgainOnceWithItsArguments) {
    std::ifstream modeFile("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string mode{std::istreambuf_iterator<char>(modeFile), std::istreambuf_iterator<char>()};
    const bool restarts = hugePageHeapTunables(nullptr, mode).has_value();
    const std::string arguments = "arg first\narg second one\n";

    EXPECT_EQ(runProbe("env -u GLIBC_TUNABLES"),
              std::string(restarts ? "start\nstart\n" : "start\n") + arguments +
                  (restarts ? "tunables glibc.malloc.hugetlb=1\n" : "tunables (unset)\n"));
    EXPECT_EQ(runProbe("env GLIBC_TUNABLES=glibc.malloc.hugetlb=0"),
              "start\n" + arguments + "tunables glibc.malloc.hugetlb=0\n");
}

TEST(HugePageHeap, SettingsAreThePlayersWhereTheyChoseThem) {
    struct Case {
        const char* tunables;
        const char* variable;
        bool chosen;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},
        {"", "", false},
        {"glibc.malloc.hugetlb=1", nullptr, false},
        {"glibc.malloc.arena_max=2", nullptr, true},
        {"glibc.malloc.hugetlb=1:glibc.malloc.arena_max=4", nullptr, true},
        {"glibc.malloc.arena_max=4:glibc.malloc.hugetlb=1", nullptr, true},
        // Another setting whose name starts the same is not this one.
        {"glibc.malloc.arena_test=2", nullptr, false},
        {"glibc.malloc.arena_maximum=2", nullptr, false},
        {"glibc.malloc.hugetlb=1:glibc.malloc.arena_test=2", nullptr, false},
        // The older spelling of the same setting.
        {nullptr, "3", true},
        {"glibc.malloc.hugetlb=1", "3", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(heapSettingChosen(c.tunables, "glibc.malloc.arena_max", c.variable), c.chosen)
            << (c.tunables ? c.tunables : "(unset)") << " / " << (c.variable ? c.variable : "(unset)");
    }
}

// The pools 48 threads alive at once get: one each up to the limit.
int arenasOf(const std::string& environment, const std::string& mode) {
    const std::string command = environment + " '" + oxa::test::hugePageProbePath().string() + "' " + mode;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    int arenas = -1;
    if (std::fscanf(pipe, "arenas %d", &arenas) != 1) arenas = -1;
    pclose(pipe);
    return arenas;
}

TEST(HugePageHeap, PoolsAreLimitedUnlessThePlayerChoseAndProgramsStartedKeepTheirDefault) {
    // With the huge-page restart where this machine makes one, and without.
    for (const std::string hugePages : {"-u GLIBC_TUNABLES", "GLIBC_TUNABLES=glibc.malloc.hugetlb=0"}) {
        SCOPED_TRACE(hugePages);
        const std::string unchosen = "env -u MALLOC_ARENA_MAX " + hugePages;
        const int byDefault = arenasOf(unchosen, "arenas-unset");
        ASSERT_GT(byDefault, 0);
        EXPECT_EQ(arenasOf(unchosen, "arenas"), std::min(byDefault, heapArenaLimit));
        EXPECT_EQ(arenasOf(unchosen, "arenas-of-child"), byDefault);
        EXPECT_EQ(arenasOf("env " + hugePages + " MALLOC_ARENA_MAX=2", "arenas"), 2);
    }
    EXPECT_EQ(arenasOf("env -u MALLOC_ARENA_MAX GLIBC_TUNABLES=glibc.malloc.arena_max=2", "arenas"), 2);
    EXPECT_EQ(arenasOf("env -u MALLOC_ARENA_MAX GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0", "arenas"), 2);
}

// Whether a 5 MB block gets a mapping of its own once an 8 MB one was freed, which raises
// glibc's own threshold past it.
std::string largeBlockOf(const std::string& environment, const std::string& mode) {
    const std::string command = environment + " '" + oxa::test::hugePageProbePath().string() + "' " + mode;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read ? std::string(line) : std::string();
}

TEST(HugePageHeap, LargeBlocksAreMappedFromAFixedSizeUnlessThePlayerChose) {
    const std::string unchosen = "env -u MALLOC_MMAP_THRESHOLD_ -u GLIBC_TUNABLES";
    EXPECT_EQ(largeBlockOf(unchosen, "large-block-unset"), "large block pooled\n");
    EXPECT_EQ(largeBlockOf(unchosen, "large-block"), "large block mapped\n");
    EXPECT_EQ(largeBlockOf(unchosen, "large-block-of-child"), "large block pooled\n");
    EXPECT_EQ(largeBlockOf("env -u GLIBC_TUNABLES MALLOC_MMAP_THRESHOLD_=16777216", "large-block"), "large block pooled\n");
    EXPECT_EQ(largeBlockOf("env -u MALLOC_MMAP_THRESHOLD_ GLIBC_TUNABLES=glibc.malloc.mmap_threshold=16777216", "large-block"),
              "large block pooled\n");
}

} // namespace
} // namespace oxa
