/*
 * Turns the settings into the folders to import from automatically, each with its hero name and
 * optional identity, and derives the key that tells them apart. Configured import contexts take
 * precedence over the single account-wide folder.
 */
#include "application/appmodel/AutoImportConfigurations.h"

#include "application/leakanalysis/AnalysisScopeResolver.h"

namespace oxa {

std::string autoImportKey(const std::optional<PokerIdentityID>& identityID) {
    // All configurations without an identity share this one key.
    return identityID ? identityID->rawValue.string() : legacyAutoImportKey;
}

std::string autoImportKey(const HandHistoryAutoImportConfiguration& configuration) {
    return autoImportKey(configuration.pokerIdentity ? std::optional(configuration.pokerIdentity->id) : std::nullopt);
}

std::vector<HandHistoryAutoImportConfiguration> autoImportConfigurations(const AppSettings& settings) {
    std::vector<HandHistoryAutoImportConfiguration> configurations;
    const std::vector<ImportSetupContext> contexts = settings.configuredImportContexts();
    if (!contexts.empty()) {
        for (const ImportSetupContext& context : contexts) {
            if (!context.handHistoryDirectory) continue;
            const auto hero = AnalysisScopeResolver::normalizedHeroUsername(context.heroUsername);
            // A context without a folder or a usable hero name is left out, not reported.
            if (!hero) continue;
            // Normalised by text alone, without touching the disk: "/hands/a/../b" becomes
            // "/hands/b".
            configurations.push_back({*hero, context.handHistoryDirectory->lexically_normal(), context.pokerIdentity});
        }
        // Returns even if every context was skipped, so incomplete contexts do not bring back the
        // account-wide folder.
        return configurations;
    }
    // Identities without any context also rule out that fallback.
    if (!settings.pokerIdentities().empty()) return configurations;
    const auto hero = AnalysisScopeResolver::normalizedHeroUsername(settings.activeHeroUsername());
    const auto& directory = settings.handHistoryDirectory();
    if (hero && directory) configurations.push_back({*hero, directory->lexically_normal(), std::nullopt});
    return configurations;
}

std::string autoImportAccountLabel(const PokerIdentity& identity, const std::string& fallback) {
    return AnalysisScopeResolver::normalizedHeroUsername(identity.label).value_or(fallback);
}

} // namespace oxa
