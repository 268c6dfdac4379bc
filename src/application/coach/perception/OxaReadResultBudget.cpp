/*
 * Trims a JSON value to a token budget by measuring its canonical text, finding an array to cut
 * and rebuilding the value around a shorter one; a second part picks search terms from a query and
 * counts how many a set of texts holds. The trimming loop in apply measures the whole value again
 * on each pass and finds a new path, so a path is used only on the value it was computed from. The
 * scoring lowers only the fields, so it relies on terms that are already lower-cased.
 */
#include "application/coach/perception/OxaReadResultBudget.h"

#include "application/coach/contract/OxaCanonicalJSON.h"
#include "support/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <limits>
#include <unordered_set>

namespace oxa {

namespace {

// Bytes of the canonical text; none for a value with no JSON form.
std::optional<int64_t> budgetSize(const OxaJSONValue& value) {
    try {
        return static_cast<int64_t>(OxaCanonicalJSON::string(value).size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A value that cannot be measured counts as the largest size, so it outranks measurable members
// and dropping it covers any excess.
int64_t budgetSizeOrMax(const OxaJSONValue& value) {
    return budgetSize(value).value_or(std::numeric_limits<int64_t>::max());
}

// Works on copies: each level copies its container with one child replaced, and the input stays as
// it was. A missing key, an index past the end or a step of the wrong kind gives none, which
// passes up through every level.
std::optional<OxaJSONValue> budgetDropTail(const OxaJSONValue& value, const OxaReadResultBudget::Path& path,
                                           size_t position, int64_t excess) {
    if (position < path.size()) {
        const auto& step = path[position].value;
        if (const size_t* index = std::get_if<size_t>(&step)) {
            const auto* array = value.arrayValue();
            if (!array || *index >= array->size()) return std::nullopt;
            auto inner = budgetDropTail((*array)[*index], path, position + 1, excess);
            if (!inner) return std::nullopt;
            OxaJSONValue::Array copy = *array;
            copy[*index] = std::move(*inner);
            return OxaJSONValue(std::move(copy));
        }
        const auto* object = value.objectValue();
        const std::string& key = std::get<std::string>(step);
        if (!object || !object->contains(key)) return std::nullopt;
        auto inner = budgetDropTail(object->at(key), path, position + 1, excess);
        if (!inner) return std::nullopt;
        OxaJSONValue::Object copy = *object;
        copy[key] = std::move(*inner);
        return OxaJSONValue(std::move(copy));
    }
    const auto* array = value.arrayValue();
    if (!array || array->empty()) return std::nullopt;
    OxaJSONValue::Array shortened = *array;
    int64_t removed = 0;
    while (!shortened.empty()) {
        const int64_t size = budgetSizeOrMax(shortened.back());
        // The extra 1 is the comma. With an excess of 10 and last elements of 6 and 4 bytes,
        // removed goes to 7, then 12, and two elements are dropped. The maximum is assigned rather
        // than added, which would overflow.
        removed = size == std::numeric_limits<int64_t>::max() ? size : removed + size + 1;
        shortened.pop_back();
        // Tested after the pop, so at least one element goes even for an excess of zero.
        if (removed >= excess) break;
    }
    return OxaJSONValue(std::move(shortened));
}

const std::unordered_set<std::string>& termStopWords() {
    static const std::unordered_set<std::string> words{
        "the",   "and", "for",  "with", "what", "when", "why", "how", "about", "does", "did",    "have",  "has",
        "that",  "this", "from", "into", "are",  "was",  "were", "you", "your",  "can",  "should", "would"};
    return words;
}

} // namespace

namespace OxaReadResultBudget {

int64_t estimatedTokens(const OxaJSONValue& value) {
    const int64_t size = budgetSizeOrMax(value);
    // Passed through unchanged, because adding 3 to the maximum would overflow.
    if (size == std::numeric_limits<int64_t>::max()) return size;
    return (size + 3) / 4;
}

std::optional<Path> largestArrayPath(const OxaJSONValue& value, const Path& path) {
    // An array ends the descent, even an empty one, so arrays inside its elements are never
    // chosen.
    if (value.arrayValue()) return path;
    const auto* object = value.objectValue();
    if (!object) return std::nullopt;
    std::optional<Path> chosen;
    int64_t chosenSize = -1;
    for (const auto& [key, child] : *object) {
        Path childPath = path;
        childPath.push_back(Step{key});
        auto found = largestArrayPath(child, childPath);
        if (!found) continue;
        // Measures the whole member, not the array found in it: a 500-byte object holding a
        // 20-byte array wins over a plain 300-byte array. On a tie the member met first stays.
        const int64_t size = budgetSizeOrMax(child);
        if (size > chosenSize) {
            chosen = std::move(found);
            chosenSize = size;
        }
    }
    return chosen;
}

std::optional<OxaJSONValue> dropTail(const OxaJSONValue& value, const Path& path, int64_t excess) {
    return budgetDropTail(value, path, 0, excess);
}

OxaJSONValue apply(OxaJSONValue value, int64_t budget) {
    // With a budget of 1200 this is 4800 bytes. A text of 4801 bytes rounds up to 1201 tokens, so
    // it is trimmed with an excess of 1; past the check below the excess is always positive.
    const int64_t byteBudget = 4 * budget;
    for (int trims = 0;; ++trims) {
        const auto size = budgetSize(value);
        if (!size || (*size + 3) / 4 <= budget) return value;
        // The result can still be over budget: after 64 trims, without an array, or when the
        // chosen array is already empty.
        if (trims == 64) return value;
        const auto path = largestArrayPath(value);
        if (!path) return value;
        auto trimmed = dropTail(value, *path, *size - byteBudget);
        if (!trimmed) return value;
        value = std::move(*trimmed);
    }
}

} // namespace OxaReadResultBudget

namespace OxaTermOverlap {

std::vector<std::string> terms(std::string_view query) {
    const std::string lowered = text::lowercased(query);
    std::vector<std::string> kept;
    std::unordered_set<std::string> seen;
    // The length test counts code points, not bytes, so a two-letter word in a multi-byte script
    // is still too short. The word is cleared here, but the caller resets the count.
    const auto keep = [&](std::string& word, int32_t characters) {
        if (characters > 2 && !termStopWords().contains(word) && seen.insert(word).second) kept.push_back(word);
        word.clear();
    };
    const auto* bytes = reinterpret_cast<const uint8_t*>(lowered.data());
    const auto length = static_cast<int32_t>(lowered.size());
    std::string word;
    int32_t characters = 0;
    for (int32_t index = 0; index < length;) {
        const int32_t start = index;
        UChar32 c;
        U8_NEXT(bytes, index, length, c);
        // Malformed UTF-8 gives a negative c and separates words as punctuation does. "Why fold AK
        // vs 3bet?" yields fold and 3bet: why is a stop word, ak and vs are too short.
        if (c >= 0 && (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_N_MASK))) {
            word.append(lowered, static_cast<size_t>(start), static_cast<size_t>(index - start));
            ++characters;
        } else {
            keep(word, characters);
            characters = 0;
        }
    }
    // A query that ends in a letter has no separator to close its last word.
    keep(word, characters);
    return kept;
}

int64_t score(const std::vector<std::string>& terms, const std::vector<std::string>& fields) {
    if (terms.empty()) return 0;
    std::string joined;
    for (size_t index = 0; index < fields.size(); ++index) {
        if (index > 0) joined += ' ';
        joined += fields[index];
    }
    const std::string text = text::lowercased(joined);
    int64_t found = 0;
    // Each term adds at most 1 however often it occurs, and bet is also found inside 3bet.
    for (const std::string& term : terms)
        if (text.find(term) != std::string::npos) ++found;
    return found;
}

} // namespace OxaTermOverlap

} // namespace oxa
