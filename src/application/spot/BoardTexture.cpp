/*
 * Names the tags of a board texture in two ways and joins them into readable labels. The raw value
 * tables serve rawValue, the FromRaw lookups and the JSON coders, while the phrase tables hold
 * wording for people, such as "two-tone" for the raw value "twoTone". BoardTexture::label strings
 * together the tags that are known, and BoardTexture::phrase builds on that label. The hash at the
 * end goes through the raw values too, so it covers the same five tags that equality compares.
 */
#include "application/spot/BoardTexture.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"
#include "support/Text.h"

#include <array>

namespace oxa {
namespace {

constexpr raw::Table<BoardWetnessTag, 4> wetnessValues{{
    {BoardWetnessTag::dry, "dry"}, {BoardWetnessTag::neutral, "neutral"},
    {BoardWetnessTag::wet, "wet"}, {BoardWetnessTag::unknown, "unknown"}}};
constexpr raw::Table<BoardPairingTag, 4> pairingValues{{
    {BoardPairingTag::unpaired, "unpaired"}, {BoardPairingTag::paired, "paired"},
    {BoardPairingTag::trips, "trips"}, {BoardPairingTag::unknown, "unknown"}}};
constexpr raw::Table<BoardSuitTextureTag, 4> suitValues{{
    {BoardSuitTextureTag::rainbow, "rainbow"}, {BoardSuitTextureTag::twoTone, "twoTone"},
    {BoardSuitTextureTag::monotone, "monotone"}, {BoardSuitTextureTag::unknown, "unknown"}}};
constexpr raw::Table<BoardHighCardTag, 4> highCardValues{{
    {BoardHighCardTag::aceHigh, "aceHigh"}, {BoardHighCardTag::broadwayHigh, "broadwayHigh"},
    {BoardHighCardTag::low, "low"}, {BoardHighCardTag::unknown, "unknown"}}};
constexpr raw::Table<BoardConnectivityTag, 4> connectivityValues{{
    {BoardConnectivityTag::connected, "connected"}, {BoardConnectivityTag::semiConnected, "semiConnected"},
    {BoardConnectivityTag::disconnected, "disconnected"}, {BoardConnectivityTag::unknown, "unknown"}}};

// The phrase tables are indexed by the enum's numeric value, unlike the raw value tables, which
// name the enumerator beside each text. Their order must match the enums in the header:
// BoardWetnessTag::wet is 2 and picks "wet", unknown is 3 and picks "mixed".
constexpr std::array<std::string_view, 4> wetnessPhrases{"dry", "neutral", "wet", "mixed"};
constexpr std::array<std::string_view, 4> pairingPhrases{"unpaired", "paired", "trips", "mixed pairing"};
constexpr std::array<std::string_view, 4> suitPhrases{"rainbow", "two-tone", "monotone", "mixed suits"};
constexpr std::array<std::string_view, 4> highCardPhrases{"ace-high", "broadway-high", "low-card", "mixed high cards"};
constexpr std::array<std::string_view, 4> connectivityPhrases{"connected", "semi-connected", "disconnected",
                                                              "mixed connectivity"};

} // namespace

std::string_view rawValue(BoardWetnessTag tag) { return raw::valueOf(wetnessValues, tag); }
std::string_view rawValue(BoardPairingTag tag) { return raw::valueOf(pairingValues, tag); }
std::string_view rawValue(BoardSuitTextureTag tag) { return raw::valueOf(suitValues, tag); }
std::string_view rawValue(BoardHighCardTag tag) { return raw::valueOf(highCardValues, tag); }
std::string_view rawValue(BoardConnectivityTag tag) { return raw::valueOf(connectivityValues, tag); }
std::optional<BoardWetnessTag> boardWetnessTagFromRaw(std::string_view text) { return raw::caseOf(wetnessValues, text); }
std::optional<BoardPairingTag> boardPairingTagFromRaw(std::string_view text) { return raw::caseOf(pairingValues, text); }
std::optional<BoardSuitTextureTag> boardSuitTextureTagFromRaw(std::string_view text) {
    return raw::caseOf(suitValues, text);
}
std::optional<BoardHighCardTag> boardHighCardTagFromRaw(std::string_view text) {
    return raw::caseOf(highCardValues, text);
}
std::optional<BoardConnectivityTag> boardConnectivityTagFromRaw(std::string_view text) {
    return raw::caseOf(connectivityValues, text);
}
std::string_view phrase(BoardWetnessTag tag) { return wetnessPhrases[static_cast<size_t>(tag)]; }
std::string_view phrase(BoardPairingTag tag) { return pairingPhrases[static_cast<size_t>(tag)]; }
std::string_view phrase(BoardSuitTextureTag tag) { return suitPhrases[static_cast<size_t>(tag)]; }
std::string_view phrase(BoardHighCardTag tag) { return highCardPhrases[static_cast<size_t>(tag)]; }
std::string_view phrase(BoardConnectivityTag tag) { return connectivityPhrases[static_cast<size_t>(tag)]; }

// Builds the label in the fixed order wetness, pairing, high card, suits, connectivity. For
// example wet, trips, low, twoTone and an unknown connectivity give "Wet trips low-card two-tone".
std::string BoardTexture::label() const {
    std::string text;
    // Puts a space before each word except the first one added, so skipped parts leave no stray
    // spaces.
    const auto add = [&text](std::string_view word) {
        if (word.empty()) return;
        if (!text.empty()) text += ' ';
        text += word;
    };
    // Wetness alone is capitalized, because it comes first when known. Without it the label starts
    // in lower case, as in "paired ace-high".
    if (wetness != BoardWetnessTag::unknown) add(text::capitalizedFirst(rawValue(wetness)));
    // An unpaired board is left out just like an unknown one, so the label mentions pairing when
    // there is a pair or trips to report.
    if (pairing == BoardPairingTag::paired || pairing == BoardPairingTag::trips) add(rawValue(pairing));
    // The oxa:: is needed because the member phrase() hides the free functions of the same name
    // inside this class.
    if (highCard != BoardHighCardTag::unknown) add(oxa::phrase(highCard));
    if (suitTexture != BoardSuitTextureTag::unknown) add(oxa::phrase(suitTexture));
    if (connectivity != BoardConnectivityTag::unknown) add(oxa::phrase(connectivity));
    return text;
}

// A texture with nothing to say gives an empty string instead of a bare " boards". The local
// variable does not get in the way of text::lowercased, since a name before :: is looked up among
// namespaces and types, not variables.
std::string BoardTexture::phrase() const {
    const std::string text = label();
    return text.empty() ? std::string() : text::lowercased(text) + " boards";
}

// The coders use the same tables as rawValue, so a tag has one spelling in both places. A member
// added to BoardTexture also has to be named in the list below to take part in its JSON.
OXA_RAW_VALUE_CODERS(BoardWetnessTag, wetnessValues, "BoardWetnessTag")
OXA_RAW_VALUE_CODERS(BoardPairingTag, pairingValues, "BoardPairingTag")
OXA_RAW_VALUE_CODERS(BoardSuitTextureTag, suitValues, "BoardSuitTextureTag")
OXA_RAW_VALUE_CODERS(BoardHighCardTag, highCardValues, "BoardHighCardTag")
OXA_RAW_VALUE_CODERS(BoardConnectivityTag, connectivityValues, "BoardConnectivityTag")

OXA_JSON_CODERS(BoardTexture, wetness, pairing, suitTexture, highCard, connectivity)

} // namespace oxa

// Mixes the five tags one after another, with the running seed shifted into each step. The
// position of a tag therefore matters: "unknown" as wetness and "unknown" as pairing do not simply
// cancel out, as they would with a plain xor.
size_t std::hash<oxa::BoardTexture>::operator()(const oxa::BoardTexture& texture) const noexcept {
    size_t seed = 0;
    for (const std::string_view part : {oxa::rawValue(texture.wetness), oxa::rawValue(texture.pairing),
                                        oxa::rawValue(texture.suitTexture), oxa::rawValue(texture.highCard),
                                        oxa::rawValue(texture.connectivity)})
        seed ^= std::hash<std::string_view>{}(part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}
