#pragma once

#include "support/OxaPlatform.h"
#include "support/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// What a key event carries for the key with modifiers ignored (UTF-8): " ", "/", ".", ",", ";",
// the digit, the lower-case letter; a function key the single character U+F703 plus its number.
std::string eventCharacter(OxaShortcutKey key);
// 1 to 12 for the function keys, none for every other key.
std::optional<int> functionKeyNumber(OxaShortcutKey key);
// The key's code name in keyboard events ("Space", "KeyA", "Digit7", "F12").
std::string domCode(OxaShortcutKey key);
// The reverse of `domCode`, case-sensitive; none for any other code.
std::optional<OxaShortcutKey> shortcutKeyFromDomCode(std::string_view code);

// The case name: "space", "a", "slash", "digit0", "f1".
std::string_view rawValue(OxaShortcutKey key);
std::optional<OxaShortcutKey> oxaShortcutKeyFromRaw(std::string_view raw);
void to_json(Json& json, const OxaShortcutKey& key);
void from_json(const Json& json, OxaShortcutKey& key);

// The modifier keys a shortcut can hold, in this order; never stored on their own.
enum class OxaShortcutModifier { control, option, command, shift };

inline constexpr std::array<OxaShortcutModifier, 4> allShortcutModifiers{
    OxaShortcutModifier::control, OxaShortcutModifier::option, OxaShortcutModifier::command,
    OxaShortcutModifier::shift};

// "control", "option", "command", "shift".
std::string_view rawValue(OxaShortcutModifier modifier);
// The key's name on a platform: "Control", "Option", "Command", "Shift" on macOS; "Ctrl", "Alt",
// "Win", "Shift" on Windows; on Linux "Ctrl", "Alt", "Super", "Shift" (Command is the Super key).
std::string_view title(OxaShortcutModifier modifier, OxaPlatform platform);
// The macOS name.
std::string_view title(OxaShortcutModifier modifier);

// The quick-voice (push-to-talk) hotkey. The modifier switches keep the contract's names; on
// this platform Control is Ctrl, Option is Alt and Command is the Super key.
struct OxaQuickVoiceShortcut {
    bool isEnabled = false;
    bool usesControl = false;
    bool usesOption = false;
    bool usesCommand = false;
    bool usesShift = false;
    OxaShortcutKey key = OxaShortcutKey::space;

    // At least one of the four modifiers is held.
    bool hasAnyModifier() const { return usesControl || usesOption || usesCommand || usesShift; }
    bool includes(OxaShortcutModifier modifier) const;
    void toggle(OxaShortcutModifier modifier);

    // "Off" when not enabled; otherwise the modifiers' names in use in the platform's order
    // (Windows: Win, Ctrl, Alt, Shift; elsewhere Control, Option, Command, Shift), then the key,
    // joined by " + ".
    std::string displayText(OxaPlatform platform) const;
    // This platform's: "Ctrl + Alt + Space".
    std::string displayText() const { return displayText(currentOxaPlatform); }
    // "Off" when not enabled; otherwise the modifier symbols in use (⌃ ⌥ ⌘ ⇧, in that order) and
    // the key's name with nothing between: "⌃⌥Space".
    std::string symbolText() const;
    // "disabled" when not enabled; otherwise this platform's display text without its blanks
    // ("Ctrl+Alt+Space": the Linux key words stand for the modifier symbols).
    std::string telemetryValue() const;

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

// Which shortcuts the player may keep, with the texts that say why not.
namespace OxaQuickVoiceShortcutRule {

// Shown to the player when a shortcut is refused.
struct Rejection {
    std::string title;
    std::string message;
    friend bool operator==(const Rejection&, const Rejection&) = default;
};

// Windows: all 53 keys in order; macOS, and Linux whose recorder reads keys from the characters
// they type as macOS's does: without the digits and the function keys (31 keys).
std::vector<OxaShortcutKey> supportedKeys(OxaPlatform platform);
bool supports(OxaShortcutKey key, OxaPlatform platform);
// What the recorder says of a key it cannot use.
std::string_view unsupportedKeyMessage(OxaPlatform platform);
// An enabled shortcut without any modifier is refused; a disabled one never is.
std::optional<Rejection> rejection(const OxaQuickVoiceShortcut& shortcut);
// The warning under the settings' shortcut for an enabled shortcut without any modifier.
std::optional<std::string> modifierWarning(const OxaQuickVoiceShortcut& shortcut);

} // namespace OxaQuickVoiceShortcutRule

} // namespace oxa
