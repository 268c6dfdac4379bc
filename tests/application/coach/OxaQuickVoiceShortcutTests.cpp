/*
 * Pins how a quick voice shortcut is named, parsed, checked and stored, largely through tables of
 * literal inputs and expected texts. The shortcut is an aggregate of an on/off flag, four modifier
 * flags and a key, so the table rows depend on the order of those members. Keys are converted
 * between the enum, typed characters and DOM code names, and OxaQuickVoiceShortcutRule decides
 * which keys a platform may record and whether a shortcut has enough modifiers.
 */
#include "application/coach/voice/OxaQuickVoiceShortcut.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(OxaQuickVoiceShortcut, DisplayTextInLinuxNames) {
    using K = OxaShortcutKey;
    // The five flags are on/off, Control, Option, Command and Shift, in that order. {true, false,
    // false, false, true, K::f12} therefore reads "Shift + F12", and a false first flag gives
    // "Off" whatever modifiers follow.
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
    // "1" is refused although the enum has digit keys, so digits cannot be reached through typed
    // characters. The empty string and "ab" show that the text must hold one character, no fewer
    // and no more.
    for (const char* refused : {"?", "1", "", "ab", "é", "-"}) EXPECT_FALSE(shortcutKeyFromCharacters(refused)) << refused;
}

TEST(OxaQuickVoiceShortcut, NamesOnEachPlatformAndInSymbols) {
    using K = OxaShortcutKey;
    // Modifier order depends on the output. With Control and Command both set, macOS and telemetry
    // put Control first, while Windows puts Win first. Telemetry takes no platform: it writes
    // Super for Command on every system and "disabled" where the display texts say "Off".
    const struct {
        OxaQuickVoiceShortcut shortcut;
        const char* macos;
        const char* windows;
        const char* symbols;
        const char* telemetry;
    } cases[] = {
        {OxaQuickVoiceShortcut::defaultShortcut(), "Control + Option + Space", "Ctrl + Alt + Space",
         "\u2303\u2325Space", "Ctrl+Alt+Space"},
        {{true, false, false, true, true, K::f5}, "Command + Shift + F5", "Win + Shift + F5", "\u2318\u21E7F5",
         "Super+Shift+F5"},
        {{true, true, false, true, false, K::k}, "Control + Command + K", "Win + Ctrl + K", "\u2303\u2318K",
         "Ctrl+Super+K"},
        {{true, false, false, false, false, K::space}, "Space", "Space", "Space", "Space"},
        {{false, true, true, false, false, K::a}, "Off", "Off", "Off", "disabled"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.shortcut.displayText(OxaPlatform::macos), c.macos);
        EXPECT_EQ(c.shortcut.displayText(OxaPlatform::windows), c.windows);
        EXPECT_EQ(c.shortcut.symbolText(), c.symbols);
        EXPECT_EQ(c.shortcut.telemetryValue(), c.telemetry);
    }
    // Called without a platform, title gives the macOS word, whereas displayText() without one
    // gives the Linux names.
    EXPECT_EQ(title(OxaShortcutModifier::option), "Option");
    EXPECT_EQ(title(OxaShortcutModifier::command, OxaPlatform::linux), "Super");
}

TEST(OxaQuickVoiceShortcut, ModifiersToggleAndAnyOneCounts) {
    OxaQuickVoiceShortcut shortcut{true, false, false, false, false, OxaShortcutKey::a};
    EXPECT_FALSE(shortcut.hasAnyModifier());
    for (const OxaShortcutModifier modifier : allShortcutModifiers) {
        // A fresh copy for each modifier means hasAnyModifier can only be true because of that one
        // flag. Comparing with the untouched original after the second toggle also shows that no
        // other member was altered.
        OxaQuickVoiceShortcut one = shortcut;
        one.toggle(modifier);
        EXPECT_TRUE(one.includes(modifier)) << rawValue(modifier);
        EXPECT_TRUE(one.hasAnyModifier()) << rawValue(modifier);
        one.toggle(modifier);
        EXPECT_EQ(one, shortcut) << "toggled twice: " << rawValue(modifier);
    }
}

TEST(OxaShortcutKey, EventCharactersAndCodeNames) {
    using K = OxaShortcutKey;
    // Function keys have no printable character, so they use code points counted up from U+F704
    // for F1: F10 lies nine further at U+F70D and F12 eleven further at U+F70F. functionNumber
    // stays empty for the other keys.
    const struct {
        K key;
        const char* character;
        const char* code;
        std::optional<int> functionNumber;
    } cases[] = {
        {K::space, " ", "Space", std::nullopt},   {K::a, "a", "KeyA", std::nullopt},
        {K::z, "z", "KeyZ", std::nullopt},        {K::semicolon, ";", "Semicolon", std::nullopt},
        {K::slash, "/", "Slash", std::nullopt},   {K::digit0, "0", "Digit0", std::nullopt},
        {K::digit9, "9", "Digit9", std::nullopt}, {K::f1, "\uF704", "F1", 1},
        {K::f10, "\uF70D", "F10", 10},             {K::f12, "\uF70F", "F12", 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eventCharacter(c.key), c.character) << rawValue(c.key);
        EXPECT_EQ(domCode(c.key), c.code) << rawValue(c.key);
        EXPECT_EQ(shortcutKeyFromDomCode(c.code), c.key) << c.code;
        EXPECT_EQ(functionKeyNumber(c.key), c.functionNumber) << rawValue(c.key);
    }
    // The whole name has to match. Case counts ("space"), one letter must follow Key and one digit
    // must follow Digit, and function keys stop at F12.
    for (const char* unknown : {"Key1", "F13", "F", "space", "KeyAB", "Digit", "Digit10", "Minus", ""})
        EXPECT_EQ(shortcutKeyFromDomCode(unknown), std::nullopt) << unknown;
    EXPECT_EQ(displayName(K::digit0), "0");
    EXPECT_EQ(displayName(K::f10), "F10");
}

TEST(OxaQuickVoiceShortcutRule, KeysTheRecorderMayUseAndShortcutsItRefuses) {
    const auto mac = OxaQuickVoiceShortcutRule::supportedKeys(OxaPlatform::macos);
    // 31 is 26 letters, Space and the four marks / . , ; while Windows adds ten digits and twelve
    // function keys, 31 + 22 = 53. The assertion ends the test on a wrong size, so the indexing
    // below cannot run past a shorter list.
    ASSERT_EQ(mac.size(), 31u);
    EXPECT_EQ(mac[0], OxaShortcutKey::space);
    EXPECT_EQ(mac[1], OxaShortcutKey::a);
    EXPECT_EQ(mac.back(), OxaShortcutKey::semicolon);
    EXPECT_EQ(OxaQuickVoiceShortcutRule::supportedKeys(OxaPlatform::windows).size(), 53u);
    EXPECT_EQ(OxaQuickVoiceShortcutRule::supportedKeys(OxaPlatform::linux), mac)
        << "the recorder reads keys from the characters they type";
    EXPECT_FALSE(OxaQuickVoiceShortcutRule::supports(OxaShortcutKey::f5, OxaPlatform::linux));
    EXPECT_TRUE(OxaQuickVoiceShortcutRule::supports(OxaShortcutKey::f5, OxaPlatform::windows));
    EXPECT_EQ(OxaQuickVoiceShortcutRule::unsupportedKeyMessage(OxaPlatform::linux),
              "Use letters, Space, or / . , ; with any modifiers you want.");
    EXPECT_EQ(OxaQuickVoiceShortcutRule::unsupportedKeyMessage(OxaPlatform::windows),
              "Use letters, digits, F1\u2013F12, Space, or / . , ; with any modifiers you want.");

    using Rejection = OxaQuickVoiceShortcutRule::Rejection;
    const struct {
        const char* name;
        OxaQuickVoiceShortcut shortcut;
        // Empty means the shortcut is accepted, or for the warning that there is nothing to say.
        std::optional<Rejection> rejection;
        std::optional<std::string> warning;
    } cases[] = {
        {"no modifier", {true, false, false, false, false, OxaShortcutKey::k},
         Rejection{"Shortcut needs a modifier", "Choose at least one modifier key for quick voice."},
         "Add at least one modifier so the shortcut won't fire while typing."},
        {"disabled without a modifier", {false, false, false, false, false, OxaShortcutKey::k}, std::nullopt,
         std::nullopt},
        {"Shift alone", {true, false, false, false, true, OxaShortcutKey::a}, std::nullopt, std::nullopt},
        {"the default", OxaQuickVoiceShortcut::defaultShortcut(), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // A shortcut that is switched off needs no modifier, and Shift alone is enough for one
        // that is on.
        EXPECT_EQ(OxaQuickVoiceShortcutRule::rejection(c.shortcut), c.rejection) << c.name;
        EXPECT_EQ(OxaQuickVoiceShortcutRule::modifierWarning(c.shortcut), c.warning) << c.name;
    }
}

TEST(OxaQuickVoiceShortcut, JsonRoundTrip) {
    const OxaQuickVoiceShortcut shortcut{true, false, true, false, true, OxaShortcutKey::digit7};
    const Json json = shortcut;
    // The key is stored under its enum name, not as the character "7". Renaming an enumerator's
    // raw value would therefore make stored shortcuts unreadable, since an unknown key throws
    // below instead of falling back to a default.
    EXPECT_EQ(json.at("key"), "digit7");
    EXPECT_EQ(json.get<OxaQuickVoiceShortcut>(), shortcut);
    Json broken = json;
    broken["key"] = "seven";
    EXPECT_THROW(broken.get<OxaQuickVoiceShortcut>(), JsonDecodingError);
}

} // namespace
} // namespace oxa
