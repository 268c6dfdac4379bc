// Plays a program that restarts itself for the huge-page heap: prints "start" each time main
// begins (unbuffered, so the line of the image replaced survives), then its arguments and the
// malloc settings it ended with.
#include "support/HugePageHeap.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    (void)!write(STDOUT_FILENO, "start\n", 6);
    oxa::restartWithHugePageHeap(argv);
    for (int i = 1; i < argc; ++i) std::printf("arg %s\n", argv[i]);
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::printf("tunables %s\n", tunables == nullptr ? "(unset)" : tunables);
    return 0;
}
