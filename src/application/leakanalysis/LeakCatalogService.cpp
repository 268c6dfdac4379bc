/*
 * Answers catalogue questions by leak id from the spec registry and hands out profile links,
 * either directly or through a provider that the leak prioritizer can keep.
 */
#include "application/leakanalysis/LeakCatalogService.h"

#include "application/profile/LeakPrioritizer.h"

namespace oxa {

LeakCatalogService::LeakCatalogService(LeakSpecRegistry specRegistry, LeakCopyRegistry copyRegistry)
    : specRegistry_(std::move(specRegistry)), copyService_{std::move(copyRegistry)} {}

std::optional<LeakSpec> LeakCatalogService::spec(std::string_view leakId) const { return specRegistry_.spec(leakId); }

std::string LeakCatalogService::displayName(std::string_view leakId) const {
    const auto found = specRegistry_.byId().find(std::string(leakId));
    // An id missing from the registry, say "old_leak", comes back as "old_leak" instead of an
    // empty name.
    return found == specRegistry_.byId().end() ? std::string(leakId) : found->second.displayName;
}

std::vector<LeakSpec> LeakCatalogService::implementedSpecs() const { return specRegistry_.implementedSpecs(); }

std::optional<PlayerProfileLeakLink> LeakCatalogService::profileLink(std::string_view leakId) const {
    const auto found = specRegistry_.byId().find(std::string(leakId));
    // Two cases give no link: an unknown id, and a known leak whose spec carries no profile
    // metadata.
    if (found == specRegistry_.byId().end() || !found->second.profile) return std::nullopt;
    const LeakProfileMetadata& profile = *found->second.profile;
    return PlayerProfileLeakLink{profile.dimensionID, profile.gapDirection, profile.failureModeID};
}

LeakProfileLinkProvider LeakCatalogService::profileLinkProvider() const {
    // Capturing a copy rather than `this` lets the provider outlive the service; each provider
    // therefore carries its own catalogue.
    return [catalog = *this](std::string_view leakId) { return catalog.profileLink(leakId); };
}

// Each call builds a new prioritizer around a new provider.
LeakPrioritizer LeakCatalogService::leakPrioritizer() const { return LeakPrioritizer{profileLinkProvider()}; }

} // namespace oxa
