// Prints the telemetry catalogue as the module the web client keeps at
// apps/desktop/electron/telemetry-catalog.ts:
//
//     oxapoker-telemetry-catalog > apps/desktop/electron/telemetry-catalog.ts

#include "application/telemetry/TelemetryCatalog.h"

#include <cstdio>
#include <cstring>

// Renders the whole module in memory and writes it to standard output, unless the first argument
// asks for help; other arguments are ignored.
int main(int argc, char** argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs("usage: oxapoker-telemetry-catalog > apps/desktop/electron/telemetry-catalog.ts\n"
                   "Prints the telemetry catalogue (events, scopes and property rules) as a TypeScript module.\n",
                   stdout);
        return 0;
    }
    const std::string module = oxa::TelemetryCatalog::renderCatalogModule();
    // With an element size of 1, fwrite returns a byte count, so a short write exits with 1.
    return std::fwrite(module.data(), 1, module.size(), stdout) == module.size() ? 0 : 1;
}
