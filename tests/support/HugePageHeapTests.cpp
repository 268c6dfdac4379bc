#include "support/HugePageHeap.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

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

} // namespace
} // namespace oxa
