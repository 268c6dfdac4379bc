/*
 * Describes a poker board by five independent tags: wetness, pairing, suits, high card and
 * connectivity. Each tag type has a raw value with a lookup back from text, a phrase for readers
 * and JSON coders, and BoardTexture combines one of each. Equality and a std::hash specialization
 * let a texture serve as a key in unordered containers.
 */
#pragma once

#include "support/Json.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// In these five enums the order of the values matters, because phrase() uses the number as an
// index into a table of four. A new or moved value needs the same change in that table, and in the
// raw value table a matching entry.
enum class BoardWetnessTag { dry, neutral, wet, unknown };
enum class BoardPairingTag { unpaired, paired, trips, unknown };
enum class BoardSuitTextureTag { rainbow, twoTone, monotone, unknown };
enum class BoardHighCardTag { aceHigh, broadwayHigh, low, unknown };
enum class BoardConnectivityTag { connected, semiConnected, disconnected, unknown };

std::string_view rawValue(BoardWetnessTag tag);
std::string_view rawValue(BoardPairingTag tag);
std::string_view rawValue(BoardSuitTextureTag tag);
std::string_view rawValue(BoardHighCardTag tag);
std::string_view rawValue(BoardConnectivityTag tag);
// The lookups from text return nullopt when no tag has that raw value. The text "unknown" is
// itself a raw value and gives the unknown tag.
std::optional<BoardWetnessTag> boardWetnessTagFromRaw(std::string_view raw);
std::optional<BoardPairingTag> boardPairingTagFromRaw(std::string_view raw);
std::optional<BoardSuitTextureTag> boardSuitTextureTagFromRaw(std::string_view raw);
std::optional<BoardHighCardTag> boardHighCardTagFromRaw(std::string_view raw);
std::optional<BoardConnectivityTag> boardConnectivityTagFromRaw(std::string_view raw);
// Unknown has a phrase too, such as "mixed suits", but BoardTexture::label skips unknown tags
// before asking for one.
std::string_view phrase(BoardWetnessTag tag);
std::string_view phrase(BoardPairingTag tag);
std::string_view phrase(BoardSuitTextureTag tag);
std::string_view phrase(BoardHighCardTag tag);
std::string_view phrase(BoardConnectivityTag tag);
void to_json(Json& json, const BoardWetnessTag& tag);
void from_json(const Json& json, BoardWetnessTag& tag);
void to_json(Json& json, const BoardPairingTag& tag);
void from_json(const Json& json, BoardPairingTag& tag);
void to_json(Json& json, const BoardSuitTextureTag& tag);
void from_json(const Json& json, BoardSuitTextureTag& tag);
void to_json(Json& json, const BoardHighCardTag& tag);
void from_json(const Json& json, BoardHighCardTag& tag);
void to_json(Json& json, const BoardConnectivityTag& tag);
void from_json(const Json& json, BoardConnectivityTag& tag);

// The texture of a board of three or more known cards.
struct BoardTexture {
    // Every tag starts as unknown, so a default texture has an empty label and an empty phrase.
    BoardWetnessTag wetness = BoardWetnessTag::unknown;
    BoardPairingTag pairing = BoardPairingTag::unknown;
    BoardSuitTextureTag suitTexture = BoardSuitTextureTag::unknown;
    BoardHighCardTag highCard = BoardHighCardTag::unknown;
    BoardConnectivityTag connectivity = BoardConnectivityTag::unknown;

    // "Dry ace-high rainbow disconnected"; the parts that say nothing are left out.
    std::string label() const;
    // "dry ace-high rainbow disconnected boards", empty when the label is.
    std::string phrase() const;

    // Compares all five tags, unknown included. The hash must depend on nothing beyond these
    // members, or equal textures could land in different buckets.
    friend bool operator==(const BoardTexture&, const BoardTexture&) = default;
};

void to_json(Json& json, const BoardTexture& texture);
void from_json(const Json& json, BoardTexture& texture);

} // namespace oxa

template <>
struct std::hash<oxa::BoardTexture> {
    size_t operator()(const oxa::BoardTexture& texture) const noexcept;
};
