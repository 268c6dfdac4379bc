#pragma once

#include "application/profilescreen/PlayerProfileScreenModel.h"
#include "domain/profile/PlayerProfileReport.h"
#include "support/Date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The style read card at the top of the profile page: pills on how fresh and how well founded
// the read is, a three-part headline and a body. Pure apart from the current time it is given.
struct PlayerProfileHeroPresenter {
    std::optional<HelpTooltipContent> helpContent;

    PlayerProfileHeroModel present(const PlayerProfileReport& report, Date now) const;
    // "updated", "sample" and, from two revisions on, "revisions".
    static std::vector<PlayerProfileHeroPillModel> pills(const PlayerProfileSnapshot& snapshot, int64_t revisionCount,
                                                         Date now);
    // The title in lower case behind "a " or "an "; "a player" for an empty title.
    static std::string styleNounPhrase(std::string_view title);
};

} // namespace oxa
