/*
 * Decodes the leak copy resource into defaults and per-leak entries, then looks up deep-dive lines
 * by leak and key, falling back from the leak to the defaults.
 */
#include "application/leakanalysis/LeakCopyRegistry.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(LeakHelpEntry, whatItIs, whyItMatters)
OXA_JSON_CODERS(LeakCopyEntry, deepDive, help)
OXA_JSON_CODERS(LeakCopyFile, version, defaults, leaks)

LeakCopyRegistry LeakCopyRegistry::load(const LeakResourceLoading& loader) {
    // Nothing is caught here, so a failure to load, parse or decode reaches the caller and no
    // partly filled registry is returned.
    LeakCopyFile file = json::decode<LeakCopyFile>(json::parse(loader.loadLeakResource(resourceName)));
    return LeakCopyRegistry{std::move(file.defaults), std::move(file.leaks)};
}

std::vector<std::string> LeakCopyRegistry::deepDiveLines(std::string_view leakId, std::string_view key) const {
    // The leak's own list wins whole, even when it is empty.
    if (const auto entry = leaks.find(leakId); entry != leaks.end() && entry->second.deepDive) {
        // The fallback works per key: a leak whose deepDive lacks this key still gets the default
        // list for it.
        if (const auto list = entry->second.deepDive->find(key); list != entry->second.deepDive->end())
            return list->second;
    }
    if (defaults.deepDive) {
        if (const auto list = defaults.deepDive->find(key); list != defaults.deepDive->end()) return list->second;
    }
    return {};
}

} // namespace oxa
