// Plays a program that sets up its heap as the application does: prints "start" each time main
// begins (unbuffered, so the line of the image replaced survives), then its arguments and the
// malloc settings it ended with. Given "arenas", it counts the malloc pools its threads get
// instead, and given "large-block" it tells whether a large block gets a mapping of its own; with
// "-of-child" it asks that of a child it starts without setting up its own heap, as any program
// the application starts; with "-unset" it answers without setting up the heap at all.
#include "support/HugePageHeap.h"

#include <cstdio>
#include <cstdlib>
#include <latch>
#include <malloc.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The pools after 48 threads each allocated while all of them were alive: glibc gives each new
// thread a pool of its own until its limit.
int arenasOfThreads() {
    constexpr int threads = 48;
    std::latch allocated(threads);
    std::vector<std::thread> running;
    for (int thread = 0; thread < threads; ++thread)
        running.emplace_back([&] {
            void* volatile block = std::malloc(64);
            allocated.arrive_and_wait();
            std::free(block);
        });
    for (std::thread& thread : running) thread.join();
    return oxa::heapArenaCount();
}

// Whether a 5 MB block gets a mapping of its own once an 8 MB one was freed: glibc's own
// threshold rises to the size of a mapped block freed.
const char* largeBlock() {
    void* volatile first = std::malloc(8 << 20);
    std::free(first);
    const size_t mappedBefore = mallinfo2().hblks;
    void* volatile second = std::malloc(5 << 20);
    const bool mapped = mallinfo2().hblks > mappedBefore;
    std::free(second);
    return mapped ? "large block mapped" : "large block pooled";
}

// Runs this program again with `mode`, as any program the application starts.
int runChild(const char* mode) {
    std::fflush(stdout);
    const std::string child = "'/proc/" + std::to_string(getpid()) + "/exe' " + mode;
    return std::system(child.c_str()) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "arenas-unset") {
        std::printf("arenas %d\n", arenasOfThreads());
        return 0;
    }
    if (mode == "large-block-unset") {
        std::printf("%s\n", largeBlock());
        return 0;
    }
    const bool counting = mode.starts_with("arenas") || mode.starts_with("large-block");
    if (!counting) (void)!write(STDOUT_FILENO, "start\n", 6);
    oxa::setUpApplicationHeap(argv);
    if (mode == "arenas") {
        std::printf("arenas %d\n", arenasOfThreads());
        return 0;
    }
    if (mode == "large-block") {
        std::printf("%s\n", largeBlock());
        return 0;
    }
    if (mode == "arenas-of-child") return runChild("arenas-unset");
    if (mode == "large-block-of-child") return runChild("large-block-unset");
    for (int i = 1; i < argc; ++i) std::printf("arg %s\n", argv[i]);
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("tunables %s\n", tunables == nullptr ? "(unset)" : tunables);
    return 0;
}
