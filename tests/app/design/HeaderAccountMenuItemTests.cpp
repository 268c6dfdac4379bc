/*
 * Checks which entries the account menu has and in what order, their titles and icons, and the
 * maps that QML receives through UXVocabulary. An item is a tab, the help center or sign out, and
 * the free functions id, title and icon answer for whichever of these it holds.
 */
#include "app/design/HeaderAccountMenuItem.h"
#include "app/design/UXVocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace oxa {
namespace {

// Keeps the order of the items, so the comparisons below check the order of the menu as well as
// its content.
std::vector<std::string> ids(const std::vector<HeaderAccountMenuItem>& items) {
    std::vector<std::string> result;
    for (const auto& item : items) result.push_back(id(item));
    return result;
}

TEST(HeaderAccountMenuItem, AdministratorsAloneGetTheAdminEntry) {
    EXPECT_EQ(ids(headerAccountMenuItems(false)), (std::vector<std::string>{"settings", "helpCenter", "signOut"}));
    EXPECT_EQ(ids(headerAccountMenuItems(true)), (std::vector<std::string>{"settings", "admin", "helpCenter", "signOut"}));
    for (const bool isAdmin : {false, true}) {
        const auto entries = ids(headerAccountMenuItems(isAdmin));
        // A set drops duplicates, so equal sizes mean that no id occurs twice.
        EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()).size(), entries.size());
    }
}

// Any tab can be wrapped as an item, so tabs that the menu does not list, such as dashboard and
// play, need a title and an icon too.
TEST(HeaderAccountMenuItem, TitlesAndIconsOfEveryEntry) {
    const struct {
        HeaderAccountMenuItem item;
        const char *title, *icon;
    } cases[] = {
        {HeaderAccountMenuTab{AppTab::dashboard}, "Dashboard", "layout-dashboard"},
        {HeaderAccountMenuTab{AppTab::academy}, "Academy", "graduation-cap"},
        {HeaderAccountMenuTab{AppTab::play}, "Play against OXA", "spade"},
        {HeaderAccountMenuTab{AppTab::profile}, "My Profile", "user-round"},
        {HeaderAccountMenuTab{AppTab::admin}, "Admin", "users"},
        {HeaderAccountMenuTab{AppTab::settings}, "Settings", "sliders-horizontal"},
        {HeaderAccountMenuHelpCenter{}, "Help Center", "circle-help"},
        {HeaderAccountMenuSignOut{}, "Sign out", "power-off"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(title(c.item), c.title);
        EXPECT_EQ(rawValue(icon(c.item)), c.icon) << c.title;
    }
}

TEST(HeaderAccountMenuItem, TheMenuAsQmlReadsIt) {
    UXVocabulary vocabulary;
    const QVariantList entries = vocabulary.accountMenuItems(false);
    ASSERT_EQ(entries.size(), 3);
    const QVariantMap settings = entries[0].toMap();
    EXPECT_EQ(settings["tab"].toString(), "settings");
    EXPECT_EQ(settings["title"].toString(), "Settings");
    EXPECT_FALSE(settings["isDestructive"].toBool());
    const QVariantMap signOut = entries[2].toMap();
    // Signing out opens no tab, so its tab reads as an empty string.
    EXPECT_EQ(signOut["tab"].toString(), "");
    EXPECT_TRUE(signOut["isDestructive"].toBool());
    EXPECT_EQ(vocabulary.tabTitle("profile"), "My Profile");
    // Tab names are matched with their case, and a name that does not match gives an empty title.
    EXPECT_EQ(vocabulary.tabTitle("Profile"), "");
    EXPECT_EQ(vocabulary.scrollForMore(1), "Scroll for 1 more");
    EXPECT_EQ(vocabulary.overflowAccessibilityLabel(1, "leaks"), "1 more leaks in this list");
}

} // namespace
} // namespace oxa
