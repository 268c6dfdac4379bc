#include "application/drill/DrillVerdictCache.h"

#include "support/Sha256.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <string_view>

namespace oxa {

namespace {

constexpr std::string_view verdictsRevision = "verdicts";
constexpr std::string_view verdictsFormat = "v1";

std::string countName(const std::string& leakId) { return "drillable-spots/" + leakId; }
std::string verdictsName(const std::string& leakId) { return "drill-verdicts/" + leakId; }

uint64_t mixDecisionBits(uint64_t value) {
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ULL;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

std::string encodeVerdicts(const std::vector<uint64_t>& entries) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(verdictsFormat);
    text.reserve(text.size() + entries.size() * 16);
    for (const uint64_t entry : entries)
        for (int shift = 60; shift >= 0; shift -= 4) text.push_back(digits[(entry >> shift) & 0xf]);
    return text;
}

// Ascending entries; none when the text is not such a list.
std::vector<uint64_t> decodeVerdicts(const std::optional<std::string>& text) {
    if (!text || !text->starts_with(verdictsFormat) || (text->size() - verdictsFormat.size()) % 16 != 0) return {};
    std::vector<uint64_t> entries((text->size() - verdictsFormat.size()) / 16);
    const char* next = text->data() + verdictsFormat.size();
    for (uint64_t& entry : entries) {
        const auto [stop, error] = std::from_chars(next, next + 16, entry, 16);
        if (error != std::errc() || stop != next + 16) return {};
        next = stop;
    }
    if (!std::is_sorted(entries.begin(), entries.end())) return {};
    return entries;
}

} // namespace

std::optional<bool> DrillVerdictCache::KeptVerdicts::drillable(uint64_t key) const {
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), key);
    if (found == entries_.end() || (*found & ~uint64_t{1}) != key) return std::nullopt;
    return (*found & 1) != 0;
}

std::string DrillVerdictCache::revision(const AnalysisScope& scope) const {
    try {
        return handFacts_->revision(scope);
    } catch (const std::exception&) {
        return {};
    }
}

std::string DrillVerdictCache::evidenceDigest(const std::vector<EvidenceDecision>& evidence) {
    std::string bytes;
    bytes.reserve(evidence.size() * 33);
    for (const auto& [hand, action, kind] : evidence) {
        bytes.append(reinterpret_cast<const char*>(hand.bytes().data()), hand.bytes().size());
        bytes.append(reinterpret_cast<const char*>(action.bytes().data()), action.bytes().size());
        bytes.push_back(static_cast<char>(kind));
    }
    return sha256Hex(bytes);
}

std::optional<int> DrillVerdictCache::keptCount(const AnalysisScope& scope, const std::string& leakId,
                                                const std::string& revision, const std::string& digest) const {
    if (revision.empty()) return std::nullopt;
    const std::optional<std::string> text = handFacts_->keptResult(scope, countName(leakId), revision);
    if (!text || text->size() <= digest.size() + 1 || text->compare(0, digest.size(), digest) != 0 ||
        (*text)[digest.size()] != ' ')
        return std::nullopt;
    int count = -1;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data() + digest.size() + 1, end, count);
    if (error != std::errc() || stop != end || count < 0) return std::nullopt;
    return count;
}

void DrillVerdictCache::keepCount(const AnalysisScope& scope, const std::string& leakId, const std::string& revision,
                                  const std::string& digest, int count) const {
    handFacts_->keepResult(scope, countName(leakId), revision, digest + ' ' + std::to_string(count));
}

uint64_t DrillVerdictCache::decisionKey(const LeakEvidenceSpot& spot) {
    uint64_t key = mixDecisionBits(0x9e3779b97f4a7c15ULL + static_cast<uint64_t>(spot.kind));
    for (const Uuid* id : {&spot.handId, &spot.heroActionId}) {
        uint64_t words[2];
        static_assert(sizeof(words) == sizeof(Uuid::Bytes));
        std::memcpy(words, id->bytes().data(), sizeof(words));
        key = mixDecisionBits(key ^ words[0]);
        key = mixDecisionBits(key ^ words[1]);
    }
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
    for (size_t spot = 0; spot < verdicts.size(); ++spot)
        if (verdicts[spot] != Verdict::unknown) entries.push_back(keys[spot] | (verdicts[spot] == Verdict::drillable ? 1 : 0));
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    // A newly graded decision adds an entry; a dropped spot takes one away.
    if (entries != kept.entries_)
        handFacts_->keepResult(scope, verdictsName(leakId), std::string(verdictsRevision), encodeVerdicts(entries));
}

} // namespace oxa
