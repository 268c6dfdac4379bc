#pragma once

#include "domain/leak/LeakEvidenceSpot.h"
#include "support/Uuid.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// What a total kept over a leak's evidence spots was made from, so that a later analysis adds to
// it only the spots that new hands brought instead of going over every spot again: the spots as
// a multiset (their number and the sums of two 64-bit hashes of each, which no order changes)
// and the newest hand among them. Hand ids are time-ordered (version 7) where this system made
// them, so the spots of hands stored since are those of later ids; an id of another version
// (adopted from elsewhere) is never taken for a new one. Whether a set is the kept one and those
// spots is told by the sums, so a spot taken for new by mistake, or one that left the evidence,
// only sends the total to be made again from every spot.
class EvidenceSpotsMark {
public:
    using Hash = std::array<uint64_t, 2>;

    // The 64-bit mixer of SplitMix64: every input bit moves every output bit.
    static uint64_t mix(uint64_t value) {
        value ^= value >> 30;
        value *= 0xbf58476d1ce4e5b9ULL;
        value ^= value >> 27;
        value *= 0x94d049bb133111ebULL;
        return value ^ (value >> 31);
    }

    // Builds a spot's hash word by word, two lanes from different seeds.
    class Hasher {
    public:
        void word(uint64_t value) {
            lanes_[0] = mix(lanes_[0] ^ value);
            lanes_[1] = mix(lanes_[1] ^ (value + 0x632be59bd9b4e019ULL));
        }
        void uuid(const Uuid& id) {
            uint64_t words[2];
            static_assert(sizeof(words) == sizeof(Uuid::Bytes));
            std::memcpy(words, id.bytes().data(), sizeof(words));
            word(words[0]);
            word(words[1]);
        }
        void real(const std::optional<double>& value) {
            word(value.has_value());
            if (!value) return;
            uint64_t bits = 0;
            std::memcpy(&bits, &*value, sizeof bits);
            word(bits);
        }
        void text(std::string_view value) {
            word(value.size());
            for (size_t at = 0; at < value.size(); at += sizeof(uint64_t)) {
                uint64_t chunk = 0;
                std::memcpy(&chunk, value.data() + at, std::min(sizeof chunk, value.size() - at));
                word(chunk);
            }
        }
        Hash finish() const { return {mix(lanes_[0] + 1), mix(lanes_[1] + 2)}; }

    private:
        Hash lanes_{0x9e3779b97f4a7c15ULL, 0xd1b54a32d192ed03ULL};
    };

    // The decision a spot stands for: its hand, the hero's action and the kind.
    static Hash decisionHash(const LeakEvidenceSpot& spot) {
        Hasher hasher;
        hasher.uuid(spot.handId);
        hasher.uuid(spot.heroActionId);
        hasher.word(static_cast<uint64_t>(spot.kind));
        return hasher.finish();
    }
    // Every field of a spot.
    static Hash spotHash(const LeakEvidenceSpot& spot) {
        Hasher hasher;
        hasher.uuid(spot.handId);
        hasher.uuid(spot.heroActionId);
        hasher.word(static_cast<uint64_t>(spot.street));
        hasher.word(static_cast<uint64_t>(spot.kind));
        hasher.word(static_cast<uint64_t>(spot.heroActionType));
        hasher.word(static_cast<uint64_t>(spot.heroPosition));
        for (const std::vector<Card>* cards : {&spot.heroCards, &spot.boardCards}) {
            hasher.word(cards->size());
            for (const Card& card : *cards)
                hasher.word(static_cast<uint64_t>(card.rank) << 8 | static_cast<uint64_t>(card.suit));
        }
        hasher.real(spot.potBeforeDecisionBB);
        hasher.word(spot.villainPressure.has_value());
        if (const auto& pressure = spot.villainPressure) {
            hasher.uuid(pressure->actionId);
            hasher.text(pressure->playerName);
            hasher.word(static_cast<uint64_t>(pressure->actionType));
            hasher.real(pressure->amountBB);
            hasher.real(pressure->potBeforeActionBB);
        }
        return hasher.finish();
    }

    static bool isTimeOrdered(const Uuid& id) { return (id.bytes()[6] >> 4) == 7; }

    void add(const Hash& hash, const Uuid& handId) {
        sums_[0] += hash[0];
        sums_[1] += hash[1];
        ++count_;
        if (isTimeOrdered(handId) && (!newest_ || *newest_ < handId)) newest_ = handId;
    }
    uint64_t count() const { return count_; }
    const std::optional<Uuid>& newestHand() const { return newest_; }
    // Whether a spot of this hand came after every spot marked here.
    bool isNewer(const Uuid& handId) const { return isTimeOrdered(handId) && (!newest_ || *newest_ < handId); }

    // The mark of `spots` under `hash`, and where a mark kept for an earlier set is known, the
    // positions of the spots it lacks: those of newer hands, when the rest is exactly the kept
    // set. None when the rest is not.
    template <typename SpotHash>
    static EvidenceSpotsMark of(const std::vector<LeakEvidenceSpot>& spots, SpotHash&& hash,
                                const std::optional<EvidenceSpotsMark>& kept = std::nullopt,
                                std::optional<std::vector<size_t>>* added = nullptr) {
        EvidenceSpotsMark whole;
        EvidenceSpotsMark newer;
        std::vector<size_t> positions;
        for (size_t at = 0; at < spots.size(); ++at) {
            const Hash spotHash = hash(spots[at]);
            whole.add(spotHash, spots[at].handId);
            if (kept && kept->isNewer(spots[at].handId)) {
                newer.add(spotHash, spots[at].handId);
                positions.push_back(at);
            }
        }
        if (added) {
            added->reset();
            if (kept && whole.count_ - newer.count_ == kept->count_ && whole.sums_[0] - newer.sums_[0] == kept->sums_[0] &&
                whole.sums_[1] - newer.sums_[1] == kept->sums_[1])
                *added = std::move(positions);
        }
        return whole;
    }

    // "<count> <sum> <sum> <newest hand or ->", the sums in hexadecimal.
    std::string text() const {
        return std::to_string(count_) + ' ' + hex(sums_[0]) + ' ' + hex(sums_[1]) + ' ' +
               (newest_ ? newest_->string() : std::string("-"));
    }
    // The mark a text begins with, and the rest after the space that ends it; none when the text
    // does not begin with one.
    static std::optional<EvidenceSpotsMark> fromText(std::string_view text, std::string_view* rest = nullptr) {
        EvidenceSpotsMark mark;
        const auto field = [&text]() -> std::optional<std::string_view> {
            const size_t space = text.find(' ');
            const std::string_view value = text.substr(0, space);
            text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
            if (value.empty()) return std::nullopt;
            return value;
        };
        const auto number = [](std::optional<std::string_view> value, uint64_t& into, int base) {
            if (!value) return false;
            const auto [stop, error] = std::from_chars(value->data(), value->data() + value->size(), into, base);
            return error == std::errc() && stop == value->data() + value->size();
        };
        if (!number(field(), mark.count_, 10) || !number(field(), mark.sums_[0], 16) ||
            !number(field(), mark.sums_[1], 16))
            return std::nullopt;
        const std::optional<std::string_view> newest = field();
        if (!newest) return std::nullopt;
        if (*newest != "-") {
            mark.newest_ = Uuid::parse(*newest);
            if (!mark.newest_ || !isTimeOrdered(*mark.newest_)) return std::nullopt;
        }
        if (rest) *rest = text;
        return mark;
    }

    friend bool operator==(const EvidenceSpotsMark&, const EvidenceSpotsMark&) = default;

private:
    static std::string hex(uint64_t value) {
        char digits[16];
        const auto [stop, error] = std::to_chars(digits, digits + sizeof digits, value, 16);
        return std::string(digits, stop);
    }

    uint64_t count_ = 0;
    std::array<uint64_t, 2> sums_{0, 0};
    std::optional<Uuid> newest_;
};

} // namespace oxa
