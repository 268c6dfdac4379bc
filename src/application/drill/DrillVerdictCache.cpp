/*
 * Turns a leak's drill count, verdicts and decision facts into text for the hand facts source and
 * reads them back, with one name per leak and kind of result. Text that fails its form check is
 * answered like missing text, so DrillableSpotCounter grades or counts again. The counter loads
 * the kept verdicts, grades the decisions that have none, then hands back the full list with the
 * loaded one for comparison. The reading and keeping methods need a non-null source, so callers
 * ask keepsResults() first.
 */
#include "application/drill/DrillVerdictCache.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <string_view>

namespace oxa {

namespace {

constexpr std::string_view verdictsRevision = "verdicts";
constexpr std::string_view totalsRevision = "totals";
constexpr std::string_view verdictsFormat = "v1";

std::string totalName(const std::string& leakId) { return "drill-count/" + leakId; }
std::string verdictsName(const std::string& leakId) { return "drill-verdicts/" + leakId; }
std::string decisionFactsName(const std::string& leakId) { return "evidence-decisions/" + leakId; }

std::string encodeVerdicts(const std::vector<uint64_t>& entries) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(verdictsFormat);
    text.reserve(text.size() + entries.size() * 16);
    // Highest digit first and zero-padded: 0x2b becomes fourteen zeros and then 2b. The fixed
    // width lets the decoder step through the text without separators.
    for (const uint64_t entry : entries)
        for (int shift = 60; shift >= 0; shift -= 4) text.push_back(digits[(entry >> shift) & 0xf]);
    return text;
}

// Ascending entries; none when the text is not such a list.
std::vector<uint64_t> decodeVerdicts(const std::optional<std::string>& text) {
    // The bare format tag is a valid empty list; two entries make 2 + 32 = 34 characters. A
    // cut-off text leaves a remainder and is dropped whole.
    if (!text || !text->starts_with(verdictsFormat) || (text->size() - verdictsFormat.size()) % 16 != 0) return {};
    std::vector<uint64_t> entries((text->size() - verdictsFormat.size()) / 16);
    const char* next = text->data() + verdictsFormat.size();
    for (uint64_t& entry : entries) {
        const auto [stop, error] = std::from_chars(next, next + 16, entry, 16);
        // from_chars stops without an error at the first character that is not a hex digit, so the
        // end position must be checked too.
        if (error != std::errc() || stop != next + 16) return {};
        next = stop;
    }
    // The lookup is a binary search, which would miss entries in an unsorted list.
    if (!std::is_sorted(entries.begin(), entries.end())) return {};
    return entries;
}

} // namespace

std::optional<bool> DrillVerdictCache::KeptVerdicts::drillable(uint64_t key) const {
    // The verdict bit makes a stored entry equal to the key or one above it, so the first entry
    // not below the key is the only candidate. Key 0x2a finds 0x2b, which masks back to 0x2a and
    // answers true.
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), key);
    if (found == entries_.end() || (*found & ~uint64_t{1}) != key) return std::nullopt;
    return (*found & 1) != 0;
}

std::optional<DrillVerdictCache::KeptTotal> DrillVerdictCache::keptTotal(const AnalysisScope& scope,
                                                                         const std::string& leakId) const {
    const std::optional<std::string> text = handFacts_->keptResult(scope, totalName(leakId), std::string(totalsRevision));
    if (!text) return std::nullopt;
    std::string_view rest;
    const std::optional<EvidenceSpotsMark> mark = EvidenceSpotsMark::fromText(*text, &rest);
    if (!mark) return std::nullopt;
    int count = -1;
    const auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), count);
    // The number must fill the whole rest and lie between 0 and the mark's own count: beside a
    // mark counting 5, a total of 6 is refused.
    if (rest.empty() || error != std::errc() || stop != rest.data() + rest.size() || count < 0 ||
        static_cast<uint64_t>(count) > mark->count())
        return std::nullopt;
    return KeptTotal{*mark, count};
}

void DrillVerdictCache::keepTotal(const AnalysisScope& scope, const std::string& leakId, const KeptTotal& total) const {
    handFacts_->keepResult(scope, totalName(leakId), std::string(totalsRevision),
                           total.mark.text() + ' ' + std::to_string(total.count));
}

uint64_t DrillVerdictCache::decisionKey(const LeakEvidenceSpot& spot) {
    // Kind, hand id and action id are mixed in turn, each step feeding the next. Changing the
    // order or the constants would give every decision a new key, and the kept entries would no
    // longer be found.
    uint64_t key = EvidenceSpotsMark::mix(0x9e3779b97f4a7c15ULL + static_cast<uint64_t>(spot.kind));
    for (const Uuid* id : {&spot.handId, &spot.heroActionId}) {
        uint64_t words[2];
        static_assert(sizeof(words) == sizeof(Uuid::Bytes));
        std::memcpy(words, id->bytes().data(), sizeof(words));
        key = EvidenceSpotsMark::mix(key ^ words[0]);
        key = EvidenceSpotsMark::mix(key ^ words[1]);
    }
    // Frees the lowest bit for the verdict that keepVerdicts adds.
    return key & ~uint64_t{1};
}

DrillVerdictCache::KeptVerdicts DrillVerdictCache::keptVerdicts(const AnalysisScope& scope,
                                                                const std::string& leakId) const {
    KeptVerdicts kept;
    kept.entries_ = decodeVerdicts(handFacts_->keptResult(scope, verdictsName(leakId), std::string(verdictsRevision)));
    return kept;
}

void DrillVerdictCache::keepVerdicts(const AnalysisScope& scope, const std::string& leakId,
                                     const std::vector<uint64_t>& keys, const std::vector<Verdict>& verdicts,
                                     const KeptVerdicts& kept) const {
    std::vector<uint64_t> entries;
    entries.reserve(verdicts.size());
    // Needs a key for each known verdict at the same index. A drillable decision with key 0x2a is
    // stored as 0x2b, any other as 0x2a.
    for (size_t spot = 0; spot < verdicts.size(); ++spot)
        if (verdicts[spot] != Verdict::unknown) entries.push_back(keys[spot] | (verdicts[spot] == Verdict::drillable ? 1 : 0));
    std::sort(entries.begin(), entries.end());
    // Spots that share a decision and a verdict leave one entry; unique needs the sort before it.
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    // A newly graded decision adds an entry; a dropped spot takes one away.
    if (entries != kept.entries_)
        handFacts_->keepResult(scope, verdictsName(leakId), std::string(verdictsRevision), encodeVerdicts(entries));
}

std::optional<std::vector<EvidenceDecisionFact>> DrillVerdictCache::keptDecisionFacts(const AnalysisScope& scope,
                                                                                     const std::string& leakId) const {
    const std::optional<std::string> text =
        handFacts_->keptResult(scope, decisionFactsName(leakId), std::string(verdictsRevision));
    if (!text) return std::nullopt;
    try {
        // A decoding exception ends here, so unreadable facts cost the caller a new reading of the
        // hands, not the count.
        return EvidenceDecisionFacts::decode(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void DrillVerdictCache::keepDecisionFacts(const AnalysisScope& scope, const std::string& leakId,
                                          std::vector<EvidenceDecisionFact> facts) const {
    handFacts_->keepResult(scope, decisionFactsName(leakId), std::string(verdictsRevision),
                           EvidenceDecisionFacts::encode(std::move(facts)));
}

} // namespace oxa
