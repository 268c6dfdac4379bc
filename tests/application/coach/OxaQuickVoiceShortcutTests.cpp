#include "application/coach/OxaQuickVoiceShortcut.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(OxaQuickVoiceShortcut, DisplayTextInLinuxNames) {
    using K = OxaShortcutKey;
    const struct {
        OxaQuickVoiceShortcut shortcut;
        const char* text;
    } cases[] = {
        {{true, true, true, false, false, K::space}, "Ctrl + Alt + Space"},
        {{true, true, true, true, true, K::k}, "Ctrl + Alt + Super + Shift + K"},
        {{true, false, false, false, false, K::semicolon}, ";"},
        {{true, false, false, false, true, K::f12}, "Shift + F12"},
        {{false, true, false, false, false, K::a}, "Off"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shortcut.displayText(), c.text);
}

TEST(OxaQuickVoiceShortcut, KeysFromCharacters) {
    EXPECT_EQ(shortcutKeyFromCharacters(" "), OxaShortcutKey::space);
    EXPECT_EQ(shortcutKeyFromCharacters("Q"), OxaShortcutKey::q);
    EXPECT_EQ(shortcutKeyFromCharacters(","), OxaShortcutKey::comma);
    for (const char* refused : {"?", "1", "", "ab", "é", "-"}) EXPECT_FALSE(shortcutKeyFromCharacters(refused)) << refused;
}

TEST(OxaQuickVoiceShortcut, JsonRoundTrip) {
    const OxaQuickVoiceShortcut shortcut{true, false, true, false, true, OxaShortcutKey::digit7};
    const Json json = shortcut;
    EXPECT_EQ(json.at("key"), "digit7");
    EXPECT_EQ(json.get<OxaQuickVoiceShortcut>(), shortcut);
    Json broken = json;
    broken["key"] = "seven";
    EXPECT_THROW(broken.get<OxaQuickVoiceShortcut>(), JsonDecodingError);
}

} // namespace
} // namespace oxa
