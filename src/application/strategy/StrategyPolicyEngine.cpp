/*
 * Puts one request to a list of providers whose order is their priority: a later provider is asked
 * only when those before it gave no answer, and an empty list gives none.
 */
#include "application/strategy/StrategyPolicyEngine.h"

namespace oxa {

StrategyPolicyEngine::StrategyPolicyEngine(Providers providers) : providers_(std::move(providers)) {}

std::optional<StrategyPolicyResult> StrategyPolicyEngine::recommend(std::string_view leakId, const StrategySpot& spot,
                                                                    const LeakSpec* spec) const {
    const StrategyPolicyRequest request{leakId, spot, spec};
    for (const auto& provider : providers_)
        if (auto answer = provider->recommendation(request)) return answer;
    return std::nullopt;
}

std::string StrategyPolicyEngine::gradingRows(std::string_view leakId, const LeakSpec& spec) const {
    std::string rows;
    for (const auto& provider : providers_) {
        const std::string own = provider->gradingRows(leakId, spec);
        if (own.empty()) continue;
        // Separates non-empty blocks only, so a provider without rows leaves no blank line.
        if (!rows.empty()) rows += '\n';
        rows += own;
    }
    return rows;
}

} // namespace oxa
