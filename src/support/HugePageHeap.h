#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The malloc setting that asks glibc to mark its heaps and large blocks for transparent huge
// pages. On the virtual machines players run us on, every fresh 4 kB page costs a trap into the
// hypervisor; large analyses touch hundreds of thousands of them, and huge pages cut that about
// four times. glibc reads the setting only when a process starts.
inline constexpr std::string_view hugePageHeapTunable = "glibc.malloc.hugetlb=1";

// The GLIBC_TUNABLES value to start again with, given the current one (null when unset) and the
// text of /sys/kernel/mm/transparent_hugepage/enabled; nothing when the process should go on as
// it is: huge pages are off or already given to every mapping, or a malloc huge-page setting is
// already there (ours after the restart, or the user's own, which wins).
std::optional<std::string> hugePageHeapTunables(const char* current, std::string_view hugePageMode);

// The most pools (arenas) malloc keeps for the process's threads. glibc gives each new thread a
// pool of its own, up to eight per core, and keeps what a thread frees in its pool for that
// pool's later blocks: when work started threads of its own per file, 37 pools let the resident
// set of twenty new files at a million hands climb to 1.6 GB. Work now splits on the shared
// workers, so the pools are about the threads alive at once (25 over that day on eight cores), and
// the twenty files stay at 579-748 MB after each with a 1.07 GB peak; a cap of eight made threads
// wait on each other's pools, the first import at a million hands 3 s slower. Thirty-two leaves
// every thread a pool of its own on the machines measured and still bounds the pools on larger
// ones (bench/HISTORY.md).
inline constexpr int heapArenaLimit = 32;

// The size from which malloc gives a block a mapping of its own, handed back to the system when
// the block is freed. glibc raises it each time such a block is freed, up to 32 MB, so that the
// analysis's texts and lists of several megabytes, once freed, stay in the pools. Fixed at 4 MB,
// twenty new files at a million hands kept the resident set at 577-717 MB after each file and
// the peak at 1.10-1.11 GB, against up to 937 MB and 1.29 GB; measured again beside the shared
// workers it costs the import more page faults (350-520 thousand against 25-40 thousand) but no
// time (bench/HISTORY.md).
inline constexpr int heapMapThreshold = 4 * 1024 * 1024;

// Whether the player chose a malloc setting themselves, given GLIBC_TUNABLES and the setting's
// older variable (each null when unset): an entry `tunable=…` in the first, or the second set.
// Theirs wins.
bool heapSettingChosen(const char* tunables, std::string_view tunable, const char* variable);

// Sets up the heap the application runs in, on every machine. First, when
// `hugePageHeapTunables` asks for it, starts this program again in place (same process id,
// arguments and descriptors) with the huge-page setting; if that restart fails the process goes
// on with the default heap. Then limits malloc's pools to `heapArenaLimit` and fixes its mapping
// threshold at `heapMapThreshold`, each unless the player chose it: calls, not environment
// settings, so that the programs this one starts keep their own defaults. Call first in main,
// before any thread starts.
void setUpApplicationHeap(char** argv);

// The pools malloc has made in this process so far (none where the count cannot be read): what
// the benchmarks and the tests see of the limit.
int heapArenaCount();

// Hands the heap's free pages back to the system. glibc keeps memory freed in each thread's
// arena for that arena's later blocks, so what one stage of long work frees on its threads still
// counts in the process's resident memory while the next stage's threads take fresh pages.
void releaseFreeHeapPages();

} // namespace oxa
