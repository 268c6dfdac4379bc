/*
 * Builds a scope start from up to five optional providers, asking for the preferences first and
 * for the personal material only when the activity is not delivery only.
 */
#include "application/coach/perception/OxaScopeStartSources.h"

namespace oxa {

OxaScopeStart OxaScopeStartSources::makeScopeStart(bool deliveryOnly) const {
    std::optional<OxaScopePreferences> preferred = preferences ? preferences->preferences() : std::nullopt;
    if (deliveryOnly) return OxaScopeStart(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::move(preferred));
    // Stays none when there is no provider, while a provider without rows gives an empty list, so
    // the two cases remain distinct.
    std::optional<std::vector<OxaScopeMemory>> rows;
    if (memories) rows = memories->memoryRows();
    std::optional<std::vector<std::string>> recent;
    if (observations) recent = observations->observations();
    std::optional<OxaJSONValue> profile = profileSummary ? profileSummary->profileSummary() : std::nullopt;
    std::optional<OxaJSONValue> learned = learning ? learning->learning() : std::nullopt;
    return OxaScopeStart(std::move(rows), std::move(recent), std::move(profile), std::move(learned),
                         std::move(preferred));
}

} // namespace oxa
