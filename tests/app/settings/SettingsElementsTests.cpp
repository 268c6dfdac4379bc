/*
 * Checks the help label built from a section name and a few of the fixed texts handed to QML by
 * key.
 */
#include "app/settings/SettingsElements.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(SettingsElements, TheScreensFixedTextsForItsQml) {
    EXPECT_EQ(SettingsElements::helpAccessibilityLabel("Memory"), "Help with Memory");
    // An empty name is not special: the prefix keeps its trailing space.
    EXPECT_EQ(SettingsElements::helpAccessibilityLabel(""), "Help with ");
    const QVariantMap copy = SettingsElements::copy();
    EXPECT_EQ(copy.value("title").toString(), "Settings");
    EXPECT_EQ(copy.value("clearMemoryConfirmTitle").toString(), "Clear");
    EXPECT_EQ(copy.value("cancelTitle").toString(), "Cancel");
}

} // namespace
} // namespace oxa
