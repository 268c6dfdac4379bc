/*
 * Names, parses and checks the quick-voice hotkey. Two tables indexed by the key's enum value hold
 * the display names and the stored names, and most conversions go through them, so the enum order
 * and both tables must change together. Key events arrive as characters or as code names and are
 * mapped to the same enum. The rules at the end decide which keys a platform offers and whether a
 * shortcut has the modifier it needs.
 */
#include "application/coach/voice/OxaQuickVoiceShortcut.h"

#include "support/JsonFields.h"

#include <algorithm>
#include <array>
#include <utility>

namespace oxa {

namespace {
// The position is the enum value: `space` is 0, `a` is 1, `slash` is 27, `digit0` is 31 and `f1`
// is 41. An entry out of place would silently rename keys.
constexpr std::array<std::string_view, 53> keyNames{
    "Space", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
    "R",     "S", "T", "U", "V", "W", "X", "Y", "Z", "/", ".", ",", ";", "0", "1", "2", "3", "4",
    "5",     "6", "7", "8", "9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// Catches a key added to the enum without a change to the table size. It counts on `f12` staying
// the last enumerator: its value 52 plus one gives 53.
static_assert(keyNames.size() == static_cast<std::size_t>(OxaShortcutKey::f12) + 1);

// These texts are what JSON holds, so changing one makes shortcuts already stored under the old
// text unreadable. `functionKeyNumber`, `eventCharacter` and `domCode` also read digits and
// letters out of them.
constexpr std::array<std::string_view, 53> keyRawValues{
    "space",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "slash",
    "period",
    "comma",
    "semicolon",
    "digit0",
    "digit1",
    "digit2",
    "digit3",
    "digit4",
    "digit5",
    "digit6",
    "digit7",
    "digit8",
    "digit9",
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
};
} // namespace

// The index is not checked, so the key must be one of the enumerators. The view points into the
// static table and stays valid.
std::string_view rawValue(OxaShortcutKey key) { return keyRawValues[static_cast<std::size_t>(key)]; }

// Exact, case-sensitive search; the position found is the enum value, so "c" at position 3 gives
// `OxaShortcutKey::c`.
std::optional<OxaShortcutKey> oxaShortcutKeyFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < keyRawValues.size(); ++i)
        if (keyRawValues[i] == raw) return static_cast<OxaShortcutKey>(i);
    return std::nullopt;
}

void to_json(Json& json, const OxaShortcutKey& key) { json = rawValue(key); }

void from_json(const Json& json, OxaShortcutKey& key) {
    const std::string text = json::asString(json);
    const auto parsed = oxaShortcutKeyFromRaw(text);
    // An unknown name is an error rather than a fallback key, and `key` keeps its old value
    // because it is assigned after this check.
    if (!parsed)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "Cannot initialize OxaShortcutKey from invalid String value " + text);
    key = *parsed;
}

std::string OxaQuickVoiceShortcut::telemetryValue() const {
    if (!isEnabled) return "disabled";
    std::string text = displayText();
    // Only the blanks around the plus signs disappear: the space key shows as the word "Space",
    // and no key or modifier name contains a blank.
    std::erase(text, ' ');
    return text;
}

OXA_JSON_CODERS(OxaQuickVoiceShortcut, isEnabled, usesControl, usesOption, usesCommand, usesShift, key)

std::optional<OxaShortcutKey> shortcutKeyFromCharacters(std::string_view characters) {
    // Exactly one byte is accepted, which rules out empty text, several characters and every
    // character outside ASCII, since those take two or more bytes in UTF-8.
    if (characters.size() != 1) return std::nullopt;
    char c = characters.front();
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Needs the letters to stand in alphabetical order without gaps in the enum: 'c' is 2 past
    // 'a', so the result is `a` plus 2.
    if (c >= 'a' && c <= 'z')
        return static_cast<OxaShortcutKey>(static_cast<int>(OxaShortcutKey::a) + (c - 'a'));
    switch (c) {
    case ' ': return OxaShortcutKey::space;
    case '/': return OxaShortcutKey::slash;
    case '.': return OxaShortcutKey::period;
    case ',': return OxaShortcutKey::comma;
    case ';': return OxaShortcutKey::semicolon;
    default: return std::nullopt;
    }
}

std::string_view displayName(OxaShortcutKey key) { return keyNames[static_cast<std::size_t>(key)]; }

std::string eventCharacter(OxaShortcutKey key) {
    if (const auto number = functionKeyNumber(key)) {
        // U+F704 ... U+F70F in UTF-8.
        const char32_t code = 0xF703 + static_cast<char32_t>(*number);
        // Three-byte UTF-8 made of the top 4, middle 6 and low 6 bits. F1 is 0xF704 and becomes
        // the bytes EF 9C 84; F12 is 0xF70F and becomes EF 9C 8F.
        return {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
                static_cast<char>(0x80 | (code & 0x3F))};
    }
    switch (key) {
    case OxaShortcutKey::space: return " ";
    case OxaShortcutKey::slash: return "/";
    case OxaShortcutKey::period: return ".";
    case OxaShortcutKey::comma: return ",";
    case OxaShortcutKey::semicolon: return ";";
    default: break;
    }
    // A letter's raw value is the letter; a digit's ends with the digit.
    return std::string(1, rawValue(key).back());
}

std::optional<int> functionKeyNumber(OxaShortcutKey key) {
    const std::string_view raw = rawValue(key);
    // The length test keeps the letter key "f" from passing as a function key; no other stored
    // name starts with "f".
    if (raw.size() < 2 || raw.front() != 'f') return std::nullopt;
    int number = 0;
    for (const char c : raw.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        // Builds the number digit by digit: "f12" gives 1, then 1 * 10 + 2 = 12.
        number = number * 10 + (c - '0');
    }
    return number;
}

std::string domCode(OxaShortcutKey key) {
    switch (key) {
    case OxaShortcutKey::space: return "Space";
    case OxaShortcutKey::slash: return "Slash";
    case OxaShortcutKey::period: return "Period";
    case OxaShortcutKey::comma: return "Comma";
    case OxaShortcutKey::semicolon: return "Semicolon";
    default: break;
    }
    // Function keys and digits must be handled before the last line, which would otherwise give
    // "KeyF7" or "Digit7" as "Key7". The digit test relies on `digit0` to `digit9` being
    // consecutive in the enum.
    if (functionKeyNumber(key)) return "F" + std::string(rawValue(key).substr(1));
    if (key >= OxaShortcutKey::digit0 && key <= OxaShortcutKey::digit9) return "Digit" + std::string(1, rawValue(key).back());
    return "Key" + std::string(displayName(key));
}

std::optional<OxaShortcutKey> shortcutKeyFromDomCode(std::string_view code) {
    using K = OxaShortcutKey;
    static constexpr std::pair<std::string_view, K> named[] = {
        {"Space", K::space}, {"Slash", K::slash}, {"Period", K::period}, {"Comma", K::comma}, {"Semicolon", K::semicolon}};
    for (const auto& [name, key] : named)
        if (code == name) return key;
    const auto lowered = [](std::string_view text) {
        std::string lower(text);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return lower;
    };
    // The rest is looked up as a stored name: "KeyQ" becomes "q". "Key1" finds nothing, because
    // digits are stored as "digit1".
    if (code.size() == 4 && code.starts_with("Key")) return oxaShortcutKeyFromRaw(lowered(code.substr(3)));
    // These codes differ from the stored names only in case, so "Digit7" becomes "digit7" and "F5"
    // becomes "f5". The length test is just a first sieve: "F13" passes it, but the table has no
    // such name and the result is none.
    if ((code.size() == 6 && code.starts_with("Digit")) || ((code.size() == 2 || code.size() == 3) && code.front() == 'F'))
        return oxaShortcutKeyFromRaw(lowered(code));
    return std::nullopt;
}

std::string_view rawValue(OxaShortcutModifier modifier) {
    switch (modifier) {
    case OxaShortcutModifier::control: return "control";
    case OxaShortcutModifier::option: return "option";
    case OxaShortcutModifier::command: return "command";
    case OxaShortcutModifier::shift: return "shift";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new modifier is not handled.
    return "control";
}

std::string_view title(OxaShortcutModifier modifier, OxaPlatform platform) {
    switch (modifier) {
    case OxaShortcutModifier::control: return platform == OxaPlatform::macos ? "Control" : "Ctrl";
    case OxaShortcutModifier::option: return platform == OxaPlatform::macos ? "Option" : "Alt";
    case OxaShortcutModifier::command:
        return platform == OxaPlatform::macos ? "Command" : platform == OxaPlatform::windows ? "Win" : "Super";
    case OxaShortcutModifier::shift: return "Shift";
    }
    return "Shift";
}

std::string_view title(OxaShortcutModifier modifier) { return title(modifier, OxaPlatform::macos); }

bool OxaQuickVoiceShortcut::includes(OxaShortcutModifier modifier) const {
    switch (modifier) {
    case OxaShortcutModifier::control: return usesControl;
    case OxaShortcutModifier::option: return usesOption;
    case OxaShortcutModifier::command: return usesCommand;
    case OxaShortcutModifier::shift: return usesShift;
    }
    return false;
}

void OxaQuickVoiceShortcut::toggle(OxaShortcutModifier modifier) {
    switch (modifier) {
    case OxaShortcutModifier::control: usesControl = !usesControl; break;
    case OxaShortcutModifier::option: usesOption = !usesOption; break;
    case OxaShortcutModifier::command: usesCommand = !usesCommand; break;
    case OxaShortcutModifier::shift: usesShift = !usesShift; break;
    }
}

std::string OxaQuickVoiceShortcut::displayText(OxaPlatform platform) const {
    if (!isEnabled) return "Off";
    using M = OxaShortcutModifier;
    static constexpr std::array<M, 4> windowsOrder{M::command, M::control, M::option, M::shift};
    std::string text;
    // Only the order differs by platform. Control and Command together read "Win + Ctrl + Space"
    // on Windows and "Ctrl + Super + Space" on Linux.
    for (const M modifier : platform == OxaPlatform::windows ? windowsOrder : allShortcutModifiers) {
        if (!includes(modifier)) continue;
        text += title(modifier, platform);
        // The separator follows each modifier, never the key, so a shortcut without modifiers is
        // just the key's name.
        text += " + ";
    }
    return text + std::string(displayName(key));
}

std::string OxaQuickVoiceShortcut::symbolText() const {
    if (!isEnabled) return "Off";
    std::string text;
    if (usesControl) text += "\u2303";
    if (usesOption) text += "\u2325";
    if (usesCommand) text += "\u2318";
    if (usesShift) text += "\u21E7";
    return text + std::string(displayName(key));
}

namespace OxaQuickVoiceShortcutRule {

std::vector<OxaShortcutKey> supportedKeys(OxaPlatform platform) {
    std::vector<OxaShortcutKey> keys;
    for (std::size_t index = 0; index < keyRawValues.size(); ++index) {
        const auto key = static_cast<OxaShortcutKey>(index);
        // Relies on the digits and function keys being the last group in the enum. A key inserted
        // after `digit0` would be left out on macOS and Linux.
        const bool digitOrFunction = key >= OxaShortcutKey::digit0;
        if (platform == OxaPlatform::windows || !digitOrFunction) keys.push_back(key);
    }
    return keys;
}

// Asks the list itself, so the answer cannot drift from what `supportedKeys` offers.
bool supports(OxaShortcutKey key, OxaPlatform platform) {
    const std::vector<OxaShortcutKey> keys = supportedKeys(platform);
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The texts spell out the result of `supportedKeys` by hand and need changing along with it.
std::string_view unsupportedKeyMessage(OxaPlatform platform) {
    if (platform == OxaPlatform::windows)
        return "Use letters, digits, F1\u2013F12, Space, or / . , ; with any modifiers you want.";
    return "Use letters, Space, or / . , ; with any modifiers you want.";
}

std::optional<Rejection> rejection(const OxaQuickVoiceShortcut& shortcut) {
    if (!shortcut.isEnabled || shortcut.hasAnyModifier()) return std::nullopt;
    return Rejection{"Shortcut needs a modifier", "Choose at least one modifier key for quick voice."};
}

// Uses the same condition as `rejection`, so the warning appears for just those shortcuts that
// would be refused.
std::optional<std::string> modifierWarning(const OxaQuickVoiceShortcut& shortcut) {
    if (!shortcut.isEnabled || shortcut.hasAnyModifier()) return std::nullopt;
    return "Add at least one modifier so the shortcut won't fire while typing.";
}

} // namespace OxaQuickVoiceShortcutRule

} // namespace oxa
