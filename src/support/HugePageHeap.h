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

// Starts this program again in place (same process id, arguments and descriptors) with the
// setting above when `hugePageHeapTunables` asks for it; returns only when no restart is needed
// or the restart failed, in which case the process goes on with the default heap. Call first in
// main, before any thread starts.
void restartWithHugePageHeap(char** argv);

// Hands the heap's free pages back to the system. glibc keeps memory freed in each thread's
// arena for that arena's later blocks, so what one stage of long work frees on its threads still
// counts in the process's resident memory while the next stage's threads take fresh pages.
void releaseFreeHeapPages();

} // namespace oxa
