/*
 * Runs ICU regular expressions straight over UTF-8 bytes, so match positions are byte offsets into
 * the caller's text. Construction compiles the pattern and takes a process-wide id; a search uses
 * that id to find the calling thread's matcher and points it at the new text, and makeMatch turns
 * hits into RegexMatch values. replaceAll stands apart: it converts to UTF-16 and builds a matcher
 * of its own.
 */
#include "support/Regex.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unicode/regex.h>
#include <unicode/utext.h>

namespace oxa {

struct Regex::State {
    std::unique_ptr<icu::RegexMatcher> matcher;
    UText* text = nullptr;

    ~State() {
        if (text) utext_close(text);
    }
};

namespace {

// Ids are handed out once and not reused, so a slot left by a destroyed Regex can't be picked up
// by a later one with another pattern.
std::atomic<size_t> nextId{0};

// Matchers are not thread-safe; each thread keeps its own, indexed by the Regex's id.
std::vector<std::unique_ptr<Regex::State>>& statesOfThisThread() {
    thread_local std::vector<std::unique_ptr<Regex::State>> states;
    return states;
}

RegexMatch makeMatch(std::string_view text, icu::RegexMatcher& matcher) {
    UErrorCode status = U_ZERO_ERROR;
    std::vector<std::optional<RegexMatch::Range>> ranges;
    const int32_t groups = matcher.groupCount();
    ranges.reserve(static_cast<size_t>(groups) + 1);
    // groupCount leaves out group 0, hence the <= and the extra reserved slot: two capture groups
    // give three ranges.
    for (int32_t g = 0; g <= groups; ++g) {
        const int64_t start = matcher.start64(g, status);
        const int64_t end = matcher.end64(g, status);
        // ICU reports -1 for a group that took no part. The status is cleared because ICU calls
        // return early on a failed one, which would blank the remaining groups.
        if (U_FAILURE(status) || start < 0) {
            ranges.emplace_back(std::nullopt);
            status = U_ZERO_ERROR;
        } else {
            ranges.emplace_back(RegexMatch::Range{static_cast<size_t>(start), static_cast<size_t>(end)});
        }
    }
    return RegexMatch::make(text, std::move(ranges));
}

} // namespace

std::optional<std::string_view> RegexMatch::group(size_t index) const {
    if (index >= ranges_.size() || !ranges_[index]) return std::nullopt;
    return text_.substr(ranges_[index]->start, ranges_[index]->end - ranges_[index]->start);
}

Regex::Regex(std::string_view pattern, unsigned options) : id_(nextId++) {
    uint32_t flags = 0;
    if (options & caseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    if (options & multiline) flags |= UREGEX_MULTILINE;
    if (options & dotAll) flags |= UREGEX_DOTALL;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    pattern_.reset(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
        flags, parseError, status));
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "Invalid regular expression '%.*s': %s\n", static_cast<int>(pattern.size()),
                     pattern.data(), u_errorName(status));
        std::abort();
    }
}

// Defined here because unique_ptr needs the complete RegexPattern to delete it, and the header
// only declares that class.
Regex::~Regex() = default;

Regex::State& Regex::stateForThisThread(std::string_view text) const {
    auto& states = statesOfThisThread();
    // Slots are made up to this id: the first use of id 5 on a fresh thread makes six, and only
    // the last gets a State.
    if (states.size() <= id_) states.resize(id_ + 1);
    auto& state = states[id_];
    UErrorCode status = U_ZERO_ERROR;
    if (!state) {
        state = std::make_unique<State>();
        state->matcher.reset(pattern_->matcher(status));
        if (U_FAILURE(status)) std::abort();
    }
    // Passing the old UText lets ICU reuse it instead of allocating for each search. The reset
    // then makes the matcher read the new text from its start, dropping the position of the
    // previous search.
    state->text = utext_openUTF8(state->text, text.data(), static_cast<int64_t>(text.size()), &status);
    state->matcher->reset(state->text);
    return *state;
}

std::optional<RegexMatch> Regex::firstMatch(std::string_view text) const {
    State& state = stateForThisThread(text);
    UErrorCode status = U_ZERO_ERROR;
    if (!state.matcher->find(status) || U_FAILURE(status)) return std::nullopt;
    return makeMatch(text, *state.matcher);
}

std::optional<RegexMatch> Regex::lastMatch(std::string_view text) const {
    State& state = stateForThisThread(text);
    UErrorCode status = U_ZERO_ERROR;
    // The search only runs forward, so each hit replaces the one before: \d+ in "a1b22" yields
    // 1..2, then 3..5, which is returned.
    std::optional<RegexMatch> last;
    while (state.matcher->find(status) && U_SUCCESS(status)) last = makeMatch(text, *state.matcher);
    return last;
}

std::vector<RegexMatch> Regex::allMatches(std::string_view text) const {
    State& state = stateForThisThread(text);
    UErrorCode status = U_ZERO_ERROR;
    std::vector<RegexMatch> out;
    while (state.matcher->find(status) && U_SUCCESS(status)) out.push_back(makeMatch(text, *state.matcher));
    return out;
}

bool Regex::contains(std::string_view text) const {
    State& state = stateForThisThread(text);
    UErrorCode status = U_ZERO_ERROR;
    return state.matcher->find(status) && U_SUCCESS(status);
}

bool Regex::matchesAtStart(std::string_view text) const {
    State& state = stateForThisThread(text);
    UErrorCode status = U_ZERO_ERROR;
    return state.matcher->lookingAt(status) && U_SUCCESS(status);
}

bool Regex::matchesWhole(std::string_view text) const {
    State& state = stateForThisThread(text);
    UErrorCode status = U_ZERO_ERROR;
    return state.matcher->matches(status) && U_SUCCESS(status);
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacement) const {
    // Replacement works on UTF-16; it is rare enough not to matter for speed.
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to this string without copying it, so it has to live as long as the
    // matcher.
    icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(input, status));
    if (U_FAILURE(status)) std::abort();
    icu::UnicodeString result = matcher->replaceAll(
        icu::UnicodeString::fromUTF8(
            icu::StringPiece(replacement.data(), static_cast<int32_t>(replacement.size()))),
        status);
    std::string out;
    result.toUTF8String(out);
    return out;
}

} // namespace oxa
