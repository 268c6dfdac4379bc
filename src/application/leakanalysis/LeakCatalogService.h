#pragma once

#include "application/leakanalysis/LeakCopyRegistry.h"
#include "application/leakanalysis/LeakCopyService.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "domain/grading/GradingRulebook.h"
#include "domain/leak/LeakSpec.h"
#include "domain/profile/PlayerProfileContext.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

struct LeakPrioritizer;

// Answers a leak id with the leak's link to the player profile, or none.
using LeakProfileLinkProvider = std::function<std::optional<PlayerProfileLeakLink>(std::string_view leakId)>;

// The one way the rest of the application reads the leak catalogue: definitions, names,
// copy and profile links. Built once per account after both registries loaded; copied by value.
class LeakCatalogService {
public:
    LeakCatalogService(LeakSpecRegistry specRegistry, LeakCopyRegistry copyRegistry);

    const LeakSpecRegistry& specRegistry() const { return specRegistry_; }
    const LeakCopyRegistry& copyRegistry() const { return copyService_.registry; }
    const LeakCopyService& copyService() const { return copyService_; }
    const GradingRulebook& rulebook() const { return specRegistry_.rulebook(); }

    // Any status; none for an id the catalogue does not hold.
    std::optional<LeakSpec> spec(std::string_view leakId) const;
    // The id itself when the catalogue no longer holds the leak, so stored leaks still show.
    std::string displayName(std::string_view leakId) const;
    std::vector<LeakSpec> implementedSpecs() const;
    std::optional<PlayerProfileLeakLink> profileLink(std::string_view leakId) const;
    // A provider holding its own copy of this service, for the leak prioritizer.
    LeakProfileLinkProvider profileLinkProvider() const;
    // The one prioritizer the application shares, linked through profileLinkProvider()
    // (include application/profile/LeakPrioritizer.h to use it).
    LeakPrioritizer leakPrioritizer() const;

private:
    LeakSpecRegistry specRegistry_;
    LeakCopyService copyService_;
};

} // namespace oxa
