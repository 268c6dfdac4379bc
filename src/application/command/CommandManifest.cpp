#include "application/command/CommandManifest.h"

#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/command/AppCommandManifest.h"
#include "support/Log.h"
#include "support/Sha256.h"

namespace oxa {

CommandManifest::CommandManifest(std::string version) : appVersion(std::move(version)) {
    try {
        const OxaManifest manifest = AppCommandManifest::manifest(currentOxaPlatform, appVersion);
        document = OxaCanonicalJSON::data(manifest.jsonValue());
    } catch (const UserFacingError& error) {
        // The coach then receives the hash of no bytes and asks for the manifest again.
        log::category("CommandManifest")->error("The command manifest could not be written: {}", error.description());
        document.clear();
    }
    hash = sha256Hex(document);
}

} // namespace oxa
