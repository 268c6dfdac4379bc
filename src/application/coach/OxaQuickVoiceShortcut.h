#pragma once

#include "support/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The keys the coach's quick-voice hotkey can use.
enum class OxaShortcutKey {
    space, a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
    slash, period, comma, semicolon,
    digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
};

// The key typed characters name, after lower-casing: " " is space, "a" to "z" the letters,
// "/", ".", ",", ";" the punctuation keys; anything else names no key. Digits and function
// keys are never produced from characters.
std::optional<OxaShortcutKey> shortcutKeyFromCharacters(std::string_view characters);

// "Space", "/", ".", ",", ";", the letter in upper case, the digit, "F1" to "F12".
std::string_view displayName(OxaShortcutKey key);

// The case name: "space", "a", "slash", "digit0", "f1".
std::string_view rawValue(OxaShortcutKey key);
std::optional<OxaShortcutKey> oxaShortcutKeyFromRaw(std::string_view raw);
void to_json(Json& json, const OxaShortcutKey& key);
void from_json(const Json& json, OxaShortcutKey& key);

// The quick-voice (push-to-talk) hotkey. The modifier switches keep the contract's names; on
// this platform Control is Ctrl, Option is Alt and Command is the Super key.
struct OxaQuickVoiceShortcut {
    bool isEnabled = false;
    bool usesControl = false;
    bool usesOption = false;
    bool usesCommand = false;
    bool usesShift = false;
    OxaShortcutKey key = OxaShortcutKey::space;

    // "Off" when not enabled; otherwise the modifiers in use in the order Ctrl, Alt, Super,
    // Shift, then the key, joined by " + " ("Ctrl + Alt + Space").
    std::string displayText() const;
    // "disabled" when not enabled; otherwise the display text without its blanks
    // ("Ctrl+Alt+Space").
    std::string telemetryText() const;

    // Enabled, Ctrl and Alt held, key Space: the shortcut of a new coach draft and of a new
    // account's preferences.
    static OxaQuickVoiceShortcut defaultShortcut() {
        return {.isEnabled = true, .usesControl = true, .usesOption = true, .usesCommand = false,
                .usesShift = false, .key = OxaShortcutKey::space};
    }

    friend bool operator==(const OxaQuickVoiceShortcut&, const OxaQuickVoiceShortcut&) = default;
};

// {"isEnabled", "usesControl", "usesOption", "usesCommand", "usesShift", "key"}.
void to_json(Json& json, const OxaQuickVoiceShortcut& shortcut);
void from_json(const Json& json, OxaQuickVoiceShortcut& shortcut);

} // namespace oxa
