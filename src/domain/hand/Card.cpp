#include "domain/hand/Card.h"

#include "domain/hand/LenientNumberDecoding.h"
#include "support/JsonFields.h"
#include "support/LabelFolding.h"

namespace oxa {
namespace {

constexpr std::array<std::string_view, 14> rankRawValues{
    "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A", "unknown"};
constexpr std::array<std::string_view, 5> suitRawValues{"s", "h", "d", "c", "unknown"};
constexpr std::array<std::string_view, 5> suitSymbols{"\u2660", "\u2665", "\u2666", "\u2663", "?"};
constexpr std::array<std::string_view, 6> streetRawValues{
    "preflop", "flop", "turn", "river", "showdown", "unknown"};
constexpr std::array<std::string_view, 6> streetDisplayNames{
    "Preflop", "Flop", "Turn", "River", "Showdown", "?"};

template <class E, size_t N>
std::optional<E> caseForRaw(const std::array<std::string_view, N>& raws, std::string_view raw) {
    for (size_t i = 0; i < N; ++i)
        if (raws[i] == raw) return static_cast<E>(i);
    return std::nullopt;
}

Rank readRank(std::string_view text) {
    const std::string label = text::uppercasedTrimmingSpacesTabs(text);
    if (label == "10") return Rank::ten;
    if (label.size() == 1) {
        // The stored raw value "unknown" upper-cases to a word and so falls through below.
        if (auto rank = caseForRaw<Rank>(rankRawValues, label)) return *rank;
    }
    return Rank::unknown;
}

Suit readSuit(std::string_view text) {
    const std::string label = text::lowercasedTrimmingSpacesTabs(text);
    if (label == "s" || label == "\u2660" || label == "spades" || label == "spade") return Suit::spades;
    if (label == "h" || label == "\u2665" || label == "hearts" || label == "heart") return Suit::hearts;
    if (label == "d" || label == "\u2666" || label == "diamonds" || label == "diamond") return Suit::diamonds;
    if (label == "c" || label == "\u2663" || label == "clubs" || label == "club") return Suit::clubs;
    return Suit::unknown;
}

Street readStreet(std::string_view text) {
    if (auto street = caseForRaw<Street>(streetRawValues, text)) return *street;
    // Case variants are accepted; surrounding spaces are not.
    if (auto street = caseForRaw<Street>(streetRawValues, text::lowercasedLabel(text))) return *street;
    return Street::unknown;
}

} // namespace

std::string_view rawValue(Rank rank) { return rankRawValues[static_cast<size_t>(rank)]; }

std::optional<Rank> rankFromRaw(std::string_view raw) { return caseForRaw<Rank>(rankRawValues, raw); }

std::string_view displayText(Rank rank) {
    switch (rank) {
    case Rank::ten: return "10";
    case Rank::unknown: return "?";
    default: return rawValue(rank);
    }
}

std::string_view rawValue(Suit suit) { return suitRawValues[static_cast<size_t>(suit)]; }

std::optional<Suit> suitFromRaw(std::string_view raw) { return caseForRaw<Suit>(suitRawValues, raw); }

std::string_view symbol(Suit suit) { return suitSymbols[static_cast<size_t>(suit)]; }

bool isRed(Suit suit) { return suit == Suit::hearts || suit == Suit::diamonds; }

std::string Card::displayText() const {
    std::string text(rawValue(rank));
    text += symbol(suit);
    return text;
}

std::string cardText(const Card& card) {
    std::string text(card.rank == Rank::unknown ? std::string_view("?") : rawValue(card.rank));
    text += symbol(card.suit);
    return text;
}

std::string_view rawValue(Street street) { return streetRawValues[static_cast<size_t>(street)]; }

std::optional<Street> streetFromRaw(std::string_view raw) { return caseForRaw<Street>(streetRawValues, raw); }

std::string_view displayName(Street street) { return streetDisplayNames[static_cast<size_t>(street)]; }

// Hand vocabularies are read leniently, so their coders are written by hand.
void to_json(Json& json, Rank rank) { json = rawValue(rank); }

void from_json(const Json& json, Rank& rank) { rank = readRank(json::asString(json)); }

// Suits are read leniently too.
void to_json(Json& json, Suit suit) { json = rawValue(suit); }

void from_json(const Json& json, Suit& suit) { suit = readSuit(json::asString(json)); }

OXA_JSON_ENCODER(Card, rank, suit)

// A card with an unreadable rank or suit still reads, so the decoder is written by hand.
void from_json(const Json& json, Card& card) {
    json::requireObject(json);
    // A rank or suit that is missing, null or not text is unknown; the card itself still reads.
    const Json* rank = json::find(json, "rank");
    card.rank = rank && rank->is_string() ? readRank(rank->get_ref<const std::string&>()) : Rank::unknown;
    const Json* suit = json::find(json, "suit");
    card.suit = suit && suit->is_string() ? readSuit(suit->get_ref<const std::string&>()) : Suit::unknown;
}

// Streets are read leniently too.
void to_json(Json& json, Street street) { json = rawValue(street); }

void from_json(const Json& json, Street& street) { street = readStreet(json::asString(json)); }

OXA_JSON_ENCODER(Blinds, small, big)

// Unreadable amounts read as 0, so the decoder is written by hand.
void from_json(const Json& json, Blinds& blinds) {
    json::requireObject(json);
    // Unreadable amounts are 0 ("not known") rather than a failed hand.
    blinds.small = decodeLenientDoubleIfPresent(json, "small").value_or(0);
    blinds.big = decodeLenientDoubleIfPresent(json, "big").value_or(0);
}

} // namespace oxa
