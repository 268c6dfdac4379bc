#pragma once

// The smallest values of the hand model: ranks, suits, cards, streets and blinds.
// Their JSON forms are stored in the hand database. Reading is forgiving: a word that names
// no case reads as `unknown` instead of failing; only a value of the wrong JSON type fails.

#include "support/Json.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

enum class Rank { two, three, four, five, six, seven, eight, nine, ten, jack, queen, king, ace, unknown };

// The 13 real ranks, lowest first; `unknown` is not among them. Rank order is the index here.
inline constexpr std::array<Rank, 13> allRanks{
    Rank::two, Rank::three, Rank::four, Rank::five, Rank::six, Rank::seven, Rank::eight,
    Rank::nine, Rank::ten, Rank::jack, Rank::queen, Rank::king, Rank::ace};

// The rank's place in `allRanks`: two is 0, ace is 12.
inline constexpr int rankOrder(Rank rank) { return static_cast<int>(rank); }

std::string_view rawValue(Rank rank);
// Exact, case-sensitive match of a raw value ("2"…"9", "T", "J", "Q", "K", "A", "unknown").
std::optional<Rank> rankFromRaw(std::string_view raw);
// The rank as a drawn card face shows it: "10" for ten, "?" for unknown, the raw value
// otherwise. Texts write a ten "T" (`cardText`).
std::string_view displayText(Rank rank);

enum class Suit { spades, hearts, diamonds, clubs, unknown };

std::string_view rawValue(Suit suit);
std::optional<Suit> suitFromRaw(std::string_view raw);
// The suit character (U+2660, U+2665, U+2666, U+2663), "?" for unknown.
std::string_view symbol(Suit suit);
bool isRed(Suit suit);

struct Card {
    Rank rank = Rank::unknown;
    Suit suit = Suit::unknown;

    // The rank's raw value followed by the suit's symbol ("A♠", "T♥", "unknown?").
    std::string displayText() const;
    bool isUnknown() const { return rank == Rank::unknown || suit == Suit::unknown; }

    friend bool operator==(const Card&, const Card&) = default;
};

// A card as every text writes it: the rank's symbol, "T" for a ten and "?" for an unknown
// rank, then the suit's symbol ("A♠", "T♥", "?♣", "??"). One text never writes a ten two
// ways; only a drawn face shows "10".
std::string cardText(const Card& card);

enum class Street { preflop, flop, turn, river, showdown, unknown };

std::string_view rawValue(Street street);
std::optional<Street> streetFromRaw(std::string_view raw);
// "Preflop", "Flop", "Turn", "River", "Showdown"; "?" for unknown.
std::string_view displayName(Street street);

// Small and big blind in the table's unit; 0 means not known. Deliberately without equality.
struct Blinds {
    double small = 0;
    double big = 0;
};

void to_json(Json& json, Rank rank);
void from_json(const Json& json, Rank& rank);
void to_json(Json& json, Suit suit);
void from_json(const Json& json, Suit& suit);
void to_json(Json& json, const Card& card);
void from_json(const Json& json, Card& card);
void to_json(Json& json, Street street);
void from_json(const Json& json, Street& street);
void to_json(Json& json, const Blinds& blinds);
void from_json(const Json& json, Blinds& blinds);

} // namespace oxa

template <>
struct std::hash<oxa::Card> {
    size_t operator()(const oxa::Card& card) const noexcept {
        return static_cast<size_t>(card.rank) * 8 + static_cast<size_t>(card.suit);
    }
};
