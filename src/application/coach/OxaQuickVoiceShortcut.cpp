#include "application/coach/OxaQuickVoiceShortcut.h"

#include "support/JsonFields.h"

#include <array>
#include <utility>

namespace oxa {

namespace {
constexpr std::array<std::string_view, 53> keyNames{
    "Space", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
    "R",     "S", "T", "U", "V", "W", "X", "Y", "Z", "/", ".", ",", ";", "0", "1", "2", "3", "4",
    "5",     "6", "7", "8", "9", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
static_assert(keyNames.size() == static_cast<std::size_t>(OxaShortcutKey::f12) + 1);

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

std::string_view rawValue(OxaShortcutKey key) { return keyRawValues[static_cast<std::size_t>(key)]; }

std::optional<OxaShortcutKey> oxaShortcutKeyFromRaw(std::string_view raw) {
    for (std::size_t i = 0; i < keyRawValues.size(); ++i)
        if (keyRawValues[i] == raw) return static_cast<OxaShortcutKey>(i);
    return std::nullopt;
}

void to_json(Json& json, const OxaShortcutKey& key) { json = rawValue(key); }

void from_json(const Json& json, OxaShortcutKey& key) {
    const std::string text = json::asString(json);
    const auto parsed = oxaShortcutKeyFromRaw(text);
    if (!parsed)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "Cannot initialize OxaShortcutKey from invalid String value " + text);
    key = *parsed;
}

std::string OxaQuickVoiceShortcut::telemetryText() const {
    if (!isEnabled) return "disabled";
    std::string text = displayText();
    std::erase(text, ' ');
    return text;
}

OXA_JSON_CODERS(OxaQuickVoiceShortcut, isEnabled, usesControl, usesOption, usesCommand, usesShift, key)

std::optional<OxaShortcutKey> shortcutKeyFromCharacters(std::string_view characters) {
    if (characters.size() != 1) return std::nullopt;
    char c = characters.front();
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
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

std::string OxaQuickVoiceShortcut::displayText() const {
    if (!isEnabled) return "Off";
    std::string text;
    const auto add = [&text](std::string_view part) {
        if (!text.empty()) text += " + ";
        text += part;
    };
    if (usesControl) add("Ctrl");
    if (usesOption) add("Alt");
    if (usesCommand) add("Super");
    if (usesShift) add("Shift");
    add(displayName(key));
    return text;
}

} // namespace oxa
