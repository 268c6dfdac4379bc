#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace oxa {

// One match of a Regex in a UTF-8 text: byte ranges into the text that was searched.
// The text must outlive the match.
class RegexMatch {
public:
    struct Range {
        size_t start = 0;
        size_t end = 0;
    };

    // Group 0 is the whole match. A group that did not take part has no value.
    std::optional<std::string_view> group(size_t index) const;
    // The group's text, or "" when it did not take part.
    std::string_view groupOrEmpty(size_t index) const { return group(index).value_or(std::string_view{}); }
    size_t groupCount() const { return ranges_.size() - 1; }
    Range range(size_t index = 0) const { return ranges_.at(index).value_or(Range{}); }

    static RegexMatch make(std::string_view text, std::vector<std::optional<Range>> ranges) {
        RegexMatch match;
        match.text_ = text;
        match.ranges_ = std::move(ranges);
        return match;
    }

private:
    std::string_view text_;
    std::vector<std::optional<Range>> ranges_;
};

// An ICU regular expression, compiled once. Keep instances long-lived (function-local
// statics): matching reuses one matcher per thread and instance, so any number of threads
// may match the same Regex at once.
class Regex {
public:
    enum Options : unsigned {
        none = 0,
        caseInsensitive = 1u << 0,
        multiline = 1u << 1, // "^" and "$" at every line
        dotAll = 1u << 2,
    };

    // A pattern that does not compile is a programming error and aborts.
    explicit Regex(std::string_view pattern, unsigned options = none);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    std::optional<RegexMatch> firstMatch(std::string_view text) const;
    std::optional<RegexMatch> lastMatch(std::string_view text) const;
    std::vector<RegexMatch> allMatches(std::string_view text) const;
    bool contains(std::string_view text) const;
    // Whether the pattern matches a prefix of the text (an anchored attempt at its start only).
    bool matchesAtStart(std::string_view text) const;
    // True when the pattern matches the whole text.
    bool matchesWhole(std::string_view text) const;
    // Every match replaced by `replacement`, in which "$1" etc. name groups.
    std::string replaceAll(std::string_view text, std::string_view replacement) const;

    struct State; // per-thread matcher, opaque

private:
    State& stateForThisThread(std::string_view text) const;

    std::unique_ptr<icu::RegexPattern> pattern_;
    size_t id_;
};

} // namespace oxa
