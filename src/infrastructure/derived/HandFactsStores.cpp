/*
 * Opens an account's derived facts store under two fingerprints that tell whether what the file
 * holds still stands. The first hashes the rulebook alone, the second hashes the first together
 * with the leak definitions, the overridden ids, the strategy packs and the build.
 * SQLiteHandFactsStore::open compares both with those in the file: a differing first one has the
 * whole file made anew, a differing second one empties just the kept results and blocks.
 */
#include "infrastructure/derived/HandFactsStores.h"

#include "infrastructure/strategy/BundleStrategyPolicyPackLoader.h"
#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"
#include "support/Json.h"
#include "support/Log.h"
#include "support/Sha256.h"

namespace oxa {
namespace {

// The shipped strategy packs' text, read once per process.
const std::string& strategyPacksFingerprint() {
    // Runs on the first call, and concurrent first callers wait for it; if it throws, the next
    // call tries again.
    static const std::string fingerprint = [] {
        const BundleStrategyPolicyPackLoader loader;
        std::string text;
        for (const std::string& name : shippedStrategyPolicyPackNames()) text += name + "\n" + loader.loadPolicyPack(name);
        return sha256Hex(text);
    }();
    return fingerprint;
}

} // namespace

std::shared_ptr<SQLiteHandFactsStore> makeHandFactsStore(DatabaseHandle account, const LeakSpecRegistry& specRegistry,
                                                         size_t blockSize, size_t deriveBatchSize,
                                                         const std::string& applicationBuild) {
    try {
        const std::string facts = sha256Hex(json::dump(json::encode(specRegistry.rulebook())));
        const std::string results =
            sha256Hex(facts + json::dump(json::encode(LeakSpecFile{1, specRegistry.leaks()})) +
                      json::dump(json::encode(std::vector<std::string>(specRegistry.overriddenIDs().begin(),
                                                                       specRegistry.overriddenIDs().end()))) +
                      strategyPacksFingerprint() + "\nbuild " + applicationBuild);
        return SQLiteHandFactsStore::open(std::move(account),
                                          SQLiteHandFactsStore::Catalogue{specRegistry.rulebook(), facts, results},
                                          blockSize, deriveBatchSize);
    } catch (const std::exception& error) {
        // A failure while fingerprinting ends here just as one while opening does, so callers must
        // expect null.
        log::category("DerivedData")->error("The derived facts of the hands cannot be kept: {}", error.what());
        return nullptr;
    }
}

} // namespace oxa
