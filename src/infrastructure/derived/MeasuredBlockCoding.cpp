/*
 * Turns counted blocks and profile blocks into bytes and back. A counted block holds observation
 * sums, range statistics and one optional tally per definition, followed by a checksum. Decoding
 * checks the checksum, reads the counts and notes only where each side's spots lie;
 * CodedBlockEvidence shares the bytes and reads those spots when asked. The values carry no names
 * or tags, so each write function and its read function must keep the same fields in the same
 * order.
 */
#include "infrastructure/derived/HandFactsCoding.h"

#include "application/leakmetric/LeakMetricEvidence.h"
#include "infrastructure/derived/HandFactsByteCoding.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace oxa::hand_facts_coding {

// --- what detection counted over a block

namespace {

// The order here is the one readSpot follows. The villain's pressure is preceded by a flag, which
// readSpot takes by hand instead of through `optional` so that it can fill the spot in place.
void writeSpot(Writer& out, const LeakEvidenceSpot& spot) {
    out.uuid(spot.handId);
    out.uuid(spot.heroActionId);
    writeSpotDecision(out, spot);
    out.optional(spot.villainPressure, [&](const LeakVillainPressure& pressure) {
        out.uuid(pressure.actionId);
        out.text(pressure.playerName);
        out.enumeration(pressure.actionType);
        out.optional(pressure.amountBB, [&](double value) { out.real(value); });
        out.optional(pressure.potBeforeActionBB, [&](double value) { out.real(value); });
    });
}
// Reads a spot over `spot`, in place: a list of hundreds of thousands of spots is read without
// making each one apart and moving it into its place.
void readSpot(Reader& in, LeakEvidenceSpot& spot) {
    spot.handId = in.uuid();
    spot.heroActionId = in.uuid();
    readSpotDecision(in, spot);
    if (!in.flag()) {
        // The spot may hold the pressure of an earlier read, which would otherwise stay attached
        // to this hand.
        spot.villainPressure.reset();
        return;
    }
    // An existing pressure is reused along with its name's storage; every field of it is
    // overwritten below.
    LeakVillainPressure& pressure = spot.villainPressure ? *spot.villainPressure : spot.villainPressure.emplace();
    pressure.actionId = in.uuid();
    pressure.playerName.assign(in.segment());
    pressure.actionType = in.enumeration(ActionType::unknown);
    pressure.amountBB = in.optional([&] { return in.real(); });
    pressure.potBeforeActionBB = in.optional([&] { return in.real(); });
}

// A side's spots are written as one segment after their counts, so that a reader adding up
// blocks skips them and reads them only for the side a result takes.
void writeSide(Writer& out, const std::optional<std::vector<LeakEvidenceSpot>>& spots, int64_t total,
               int64_t distinct) {
    // The flag says whether a segment follows the two counts. A side without a list keeps the
    // totals it was given, so its counts survive even though its spots do not.
    out.flag(spots.has_value());
    if (!spots) {
        out.number(total);
        out.number(distinct);
        return;
    }
    // For a listed side both counts come from the list itself and the passed totals are ignored,
    // because CodedBlockEvidence later reads exactly this many spots from the segment.
    out.number(static_cast<int64_t>(spots->size()));
    out.number(LeakMetricEvidence::distinctCount(*spots));
    Writer segment;
    for (const LeakEvidenceSpot& spot : *spots) writeSpot(segment, spot);
    out.text(segment.bytes);
}

// Where a listed side's spots lie. The offset counts from the start of the block's content, which
// is also the start of the stored string, so it can be applied to that string directly.
struct SideSegment {
    size_t offset = 0;
    size_t size = 0;
    int64_t count = 0;
};

// Reads a side as its counts, as a dropped side reads; where its spots lie when it listed them.
std::optional<SideSegment> readSide(Reader& in, int64_t& total, int64_t& distinct, bool& dropped) {
    const bool listed = in.flag();
    total = in.number();
    distinct = in.number();
    // Set even when the side was listed: the tally itself holds no spots after decoding, and this
    // is what sends sideSpots to the block's evidence.
    dropped = true;
    if (!listed) return std::nullopt;
    // Checked here because the count later sizes a vector. A total of 3 with 4 distinct fails,
    // while 3 with 3 passes.
    if (total < 0 || distinct < 0 || distinct > total) Reader::fail();
    SideSegment side;
    side.count = total;
    const std::string_view bytes = in.segment();
    side.size = bytes.size();
    // The reader now stands just past the segment, so its start is found by going back its length:
    // a segment of 40 bytes that ends at 100 starts at 60.
    side.offset = in.at() - bytes.size();
    return side;
}

// The listed spots of a side of a tally that may hold them elsewhere.
std::optional<std::vector<LeakEvidenceSpot>> sideSpots(const MeasuredBlock& block, size_t definition,
                                                       const LeakMetricTally& tally, bool events) {
    // Spots still in the tally are taken from there, others from the evidence, so a decoded block
    // can be encoded again with its lists. With neither, the result is none and writeSide writes
    // the counts alone.
    if (!(events ? tally.eventsDropped : tally.nonEventsDropped)) return events ? tally.events : tally.nonEvents;
    if (!block.evidence) return std::nullopt;
    return block.evidence->spots(definition, events);
}

// `definition` is the tally's index in the block, needed to find its spots in the evidence. Events
// go before non-events, as readTally expects.
void writeTally(Writer& out, const MeasuredBlock& block, size_t definition, const LeakMetricTally& tally) {
    for (const int64_t count : {tally.denominator, tally.candidates, tally.eligible, tally.decisions, tally.supported,
                                tally.secondarySample, tally.secondaryEvents, tally.primaryEvents})
        out.number(count);
    writeSide(out, sideSpots(block, definition, tally, true), tally.eventTotal, tally.distinctEvents);
    writeSide(out, sideSpots(block, definition, tally, false), tally.nonEventTotal, tally.distinctNonEvents);
    out.list(tally.exclusions, [&](const LeakMetricExclusionCount& exclusion) {
        out.text(exclusion.reason);
        out.number(exclusion.count);
    });
}

// The spots of a decoded block, read from its bytes when a result takes them.
class CodedBlockEvidence final : public BlockEvidence {
public:
    using Sides = std::pair<std::optional<SideSegment>, std::optional<SideSegment>>; // events, non-events

    // `sides` must have one entry for each tally of the block, absent ones included, and its
    // offsets must refer to `bytes`.
    CodedBlockEvidence(std::shared_ptr<const std::string> bytes, std::vector<Sides> sides)
        : bytes_(std::move(bytes)), sides_(std::move(sides)) {}

    // None means that the definition is out of range or the side was not listed; a side listed
    // without spots gives an empty vector instead. Each call decodes the segment afresh.
    std::optional<std::vector<LeakEvidenceSpot>> spots(size_t definition, bool events) const override {
        if (definition >= sides_.size()) return std::nullopt;
        const std::optional<SideSegment>& side = events ? sides_[definition].first : sides_[definition].second;
        if (!side) return std::nullopt;
        std::vector<LeakEvidenceSpot> spots(static_cast<size_t>(side->count));
        read(*side, spots.data());
        return spots;
    }

    // Answers from the noted count without touching the bytes, so a caller can make room before
    // readSpots.
    std::optional<size_t> spotCount(size_t definition, bool events) const override {
        if (definition >= sides_.size()) return std::nullopt;
        const std::optional<SideSegment>& side = events ? sides_[definition].first : sides_[definition].second;
        if (!side) return std::nullopt;
        return static_cast<size_t>(side->count);
    }

    // `into` must have room for as many spots as spotCount gives. Where that gives none, nothing
    // is written and the caller's spots stay as they were.
    void readSpots(size_t definition, bool events, LeakEvidenceSpot* into) const override {
        if (definition >= sides_.size()) return;
        const std::optional<SideSegment>& side = events ? sides_[definition].first : sides_[definition].second;
        if (side) read(*side, into);
    }

private:
    void read(const SideSegment& side, LeakEvidenceSpot* into) const {
        Reader in(std::string_view(*bytes_).substr(side.offset, side.size));
        for (int64_t index = 0; index < side.count; ++index) readSpot(in, into[index]);
        // The spots must use up the segment exactly; bytes left over mean that count and contents
        // disagree.
        if (!in.atEnd()) Reader::fail();
    }

    // Shared ownership keeps the bytes alive for as long as spots may still be asked for.
    std::shared_ptr<const std::string> bytes_;
    std::vector<Sides> sides_;
};

// Fills the tally's counts and puts the places of its spots in `sides`, since the tally has no
// room for them.
LeakMetricTally readTally(Reader& in, CodedBlockEvidence::Sides& sides) {
    LeakMetricTally tally;
    for (int64_t* count : {&tally.denominator, &tally.candidates, &tally.eligible, &tally.decisions, &tally.supported,
                           &tally.secondarySample, &tally.secondaryEvents, &tally.primaryEvents})
        *count = in.number();
    sides.first = readSide(in, tally.eventTotal, tally.distinctEvents, tally.eventsDropped);
    sides.second = readSide(in, tally.nonEventTotal, tally.distinctNonEvents, tally.nonEventsDropped);
    tally.exclusions = in.list([&] {
        LeakMetricExclusionCount exclusion;
        exclusion.reason = in.text();
        exclusion.count = in.number();
        return exclusion;
    });
    return tally;
}

// FNV-1a over the block's bytes: a block whose bytes were damaged is counted again rather than
// read, since its spots are read only later, when nothing can be counted again any more.
uint64_t checksum(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ULL;
    for (const char byte : bytes) {
        // Without the cast, a `char` that is signed would be widened with its sign, and a byte of
        // 0x80 or above would flip the upper bits of the hash too.
        hash ^= static_cast<uint8_t>(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// The counts are all of one type, so a swap made here but not in readStatsSum would decode without
// an error into wrong figures.
void writeStatsSum(Writer& out, const StatsService::StatsSum& sum) {
    const PlayerStatOpportunityCounts& counts = sum.counts;
    for (const int64_t count :
         {counts.totalHands, counts.preflopDecisionHands, counts.vpipHands, counts.pfrHands, counts.threeBetHands,
          counts.threeBetOpportunities, counts.cbetHands, counts.cbetOpportunities, counts.foldToCbetHands,
          counts.foldToCbetOpportunities, counts.showdownHands, counts.flopsSeen, sum.showdownsWon,
          sum.postflopAggressive, sum.postflopCalls, sum.threeBetResponses, sum.threeBetFolds})
        out.number(count);
    out.real(sum.totalProfit);
    out.real(sum.bigBlinds);
    out.unsignedNumber(sum.positions.size());
    for (const auto& [position, positionSum] : sum.positions) {
        out.enumeration(position);
        out.number(positionSum.hands);
        out.number(positionSum.preflopDecisionHands);
        out.number(positionSum.vpipHands);
        out.number(positionSum.pfrHands);
        out.real(positionSum.profit);
        out.real(positionSum.bigBlindsWon);
    }
}
StatsService::StatsSum readStatsSum(Reader& in) {
    StatsService::StatsSum sum;
    PlayerStatOpportunityCounts& counts = sum.counts;
    for (int64_t* count :
         {&counts.totalHands, &counts.preflopDecisionHands, &counts.vpipHands, &counts.pfrHands, &counts.threeBetHands,
          &counts.threeBetOpportunities, &counts.cbetHands, &counts.cbetOpportunities, &counts.foldToCbetHands,
          &counts.foldToCbetOpportunities, &counts.showdownHands, &counts.flopsSeen, &sum.showdownsWon,
          &sum.postflopAggressive, &sum.postflopCalls, &sum.threeBetResponses, &sum.threeBetFolds})
        *count = in.number();
    sum.totalProfit = in.real();
    sum.bigBlinds = in.real();
    const uint64_t positions = in.unsignedNumber();
    for (uint64_t index = 0; index < positions; ++index) {
        // The entry is made on first use, and a position that came twice would replace the earlier
        // figures, not add to them.
        auto& positionSum = sum.positions[in.enumeration(Position::unknown)];
        positionSum.hands = in.number();
        positionSum.preflopDecisionHands = in.number();
        positionSum.vpipHands = in.number();
        positionSum.pfrHands = in.number();
        positionSum.profit = in.real();
        positionSum.bigBlindsWon = in.real();
    }
    return sum;
}

} // namespace

void writeObservationSums(Writer& out, const GradingObservationSums& sums) {
    out.list(sums.sums(), [&](const GradingObservation& observation) {
        out.enumeration(observation.stat);
        writeContext(out, observation.context);
        out.real(observation.events);
        out.real(observation.opportunities);
    });
}
GradingObservationSums readObservationSums(Reader& in) {
    GradingObservationSums sums;
    // writeObservationSums writes through `list`, so this relies on a list starting with its
    // length as an unsigned number. Reading by hand lets each observation go straight into the
    // sums.
    const uint64_t observations = in.unsignedNumber();
    for (uint64_t index = 0; index < observations; ++index) {
        GradingObservation observation;
        observation.stat = in.enumeration(GradingStat::smallBlindFoldToSteal);
        observation.context = readContext(in);
        observation.events = in.real();
        observation.opportunities = in.real();
        sums.add(observation);
    }
    return sums;
}

std::string encodeBlock(const MeasuredBlock& block) {
    Writer out;
    writeObservationSums(out, block.observations);
    out.list(block.rangeStats, [&](const StatsService::StatsSum& sum) { writeStatsSum(out, sum); });
    // Written by hand in the layout of a list, which decodeBlock reads back with `list`, because
    // writeTally needs each tally's index.
    out.unsignedNumber(block.tallies.size());
    for (size_t definition = 0; definition < block.tallies.size(); ++definition)
        out.optional(block.tallies[definition],
                     [&](const LeakMetricTally& tally) { writeTally(out, block, definition, tally); });
    const uint64_t sum = checksum(out.bytes);
    // The checksum covers everything before it and goes in as raw bytes in the machine's own
    // order, the way decodeBlock copies it out.
    out.bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    // A member of a local is not moved on return by itself; without the move the whole string
    // would be copied.
    return std::move(out.bytes);
}

MeasuredBlock decodeBlock(std::shared_ptr<const std::string> bytes) {
    uint64_t sum = 0;
    // Must come before the subtraction below, which is unsigned: with 5 bytes, 5 minus 8 would
    // wrap to a huge length.
    if (bytes->size() < sizeof sum) Reader::fail();
    const std::string_view content = std::string_view(*bytes).substr(0, bytes->size() - sizeof sum);
    // Copied out because the checksum may lie at any alignment.
    std::memcpy(&sum, bytes->data() + content.size(), sizeof sum);
    if (sum != checksum(content)) Reader::fail();
    Reader in(content);
    MeasuredBlock block;
    block.observations = readObservationSums(in);
    block.rangeStats = in.list([&] { return readStatsSum(in); });
    std::vector<CodedBlockEvidence::Sides> sides;
    block.tallies = in.list([&] {
        // Added before the tally is known to be present, so that indexes stay in step: with
        // tallies present, absent, present, the third still finds its sides at index 2.
        sides.emplace_back();
        return in.optional([&] { return readTally(in, sides.back()); });
    });
    if (!in.atEnd()) Reader::fail();
    // The bytes are handed over last, since the reader looks into them until here. Moving the
    // pointer leaves the string where it is.
    block.evidence = std::make_shared<CodedBlockEvidence>(std::move(bytes), std::move(sides));
    return block;
}

// No checksum is appended, as no spots are left in the bytes to be read later.
std::string encodeProfileBlock(const ProfileBlock& block) {
    Writer out;
    writeStatsSum(out, block.stats);
    writeObservationSums(out, block.observations);
    return std::move(out.bytes);
}

ProfileBlock decodeProfileBlock(std::string_view bytes) {
    Reader in(bytes);
    ProfileBlock block;
    block.stats = readStatsSum(in);
    block.observations = readObservationSums(in);
    // Bytes left after the last observation mean another layout, and the block is refused.
    if (!in.atEnd()) Reader::fail();
    return block;
}

} // namespace oxa::hand_facts_coding
