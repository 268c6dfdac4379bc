/*
 * Checks the text names of the icons, the icons chosen for leaks, and the mapping from roles in
 * the interface to icons and tones. Names are looked up exactly, and a lookup without a match
 * gives an empty result, not a default icon.
 */
#include "application/presentation/PresentationIcon.h"
#include "application/presentation/PresentationIconRoles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace oxa {
namespace {

TEST(PresentationIcon, NamesRoundTripExactly) {
    // The set reveals two icons that share a name, since its size would then fall below the
    // expected count.
    std::set<std::string> names;
    for (const PresentationIcon icon : allPresentationIcons()) {
        const std::string_view name = rawValue(icon);
        EXPECT_EQ(presentationIconFromRaw(name), icon) << name;
        names.emplace(name);
    }
    // This count has to change whenever an icon is added or removed.
    EXPECT_EQ(names.size(), 106u);
    // These names do not follow from splitting at capitals alone: a digit gets its own hyphen, and
    // CW stays together as "cw".
    EXPECT_EQ(rawValue(PresentationIcon::chartNoAxesColumn), "chart-no-axes-column");
    EXPECT_EQ(rawValue(PresentationIcon::trash2), "trash-2");
    EXPECT_EQ(rawValue(PresentationIcon::refreshCW), "refresh-cw");
    EXPECT_EQ(rawValue(PresentationIcon::rotateCCW), "rotate-ccw");
    EXPECT_EQ(rawValue(PresentationIcon::userRoundSearch), "user-round-search");
    EXPECT_EQ(rawValue(PresentationIcon::x), "x");
    EXPECT_FALSE(presentationIconFromRaw("Refresh-cw"));
    EXPECT_FALSE(presentationIconFromRaw("refreshCW"));
}

TEST(PresentationIconography, LeakIcons) {
    // Both limping leaks share one icon although their ids have different prefixes.
    EXPECT_EQ(PresentationIconography::leakIcon("mtt.deep_stack_open_limping"), PresentationIcon::footprints);
    EXPECT_EQ(PresentationIconography::leakIcon("preflop.limping_preflop"), PresentationIcon::footprints);
    EXPECT_EQ(PresentationIconography::leakIcon("preflop.call_3bet_too_often"), PresentationIcon::repeat2);
    EXPECT_FALSE(PresentationIconography::leakIcon("preflop.unknown_leak"));
}

TEST(PresentationIconRoles, MapToTheirIcons) {
    EXPECT_EQ(icon(SettingsIconRole::revealInFinder), PresentationIcon::folderSearch);
    EXPECT_EQ(icon(SettingsIconRole::sendFeedback), PresentationIcon::messageSquare);
    // Goes through two mappings: the help section gives a role, and the role gives the icon.
    EXPECT_EQ(icon(helpSectionIconRole(HelpSectionID::liveTables)), PresentationIcon::scanLine);
    EXPECT_EQ(icon(GameFormatIconRole::tournament), PresentationIcon::trophy);
    EXPECT_EQ(tone(PlayOpponentIconRole::rock), PresentationIconTileTone::information);
    EXPECT_EQ(pokerActionIcon(ActionType::call), PresentationIcon::handCoins);
    // Posting an ante has no icon, so callers must handle an empty result.
    EXPECT_FALSE(pokerActionIcon(ActionType::postAnte));
    EXPECT_EQ(presentationIconTileToneFromRaw("information"), PresentationIconTileTone::information);
    EXPECT_FALSE(presentationIconTileToneFromRaw("Info"));
}

} // namespace
} // namespace oxa
