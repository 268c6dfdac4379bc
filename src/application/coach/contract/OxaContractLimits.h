#pragma once

#include "support/Text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Every size bound of the coach contract, so no message grows without limit. Texts count
// user-perceived characters; a text over its bound keeps its first characters, a list its first
// elements (a transcript tail its newest). Nothing is refused.
namespace oxa::OxaContractLimits {

inline constexpr size_t maxChoiceLabelLength = 80;
inline constexpr size_t maxChoices = 12;
inline constexpr size_t maxReasonLength = 120;
inline constexpr size_t maxElementLabelLength = 80;
inline constexpr size_t maxSnapshotElements = 48;
inline constexpr size_t maxTranscriptTextLength = 2000;
inline constexpr size_t maxTranscriptTail = 24;
inline constexpr size_t maxMemories = 24;
inline constexpr size_t maxMemoryContentLength = 400;
inline constexpr size_t maxObservations = 6;
inline constexpr size_t maxObservationLength = 300;
inline constexpr size_t maxTurnTextLength = 4000;
inline constexpr size_t maxFollowUps = 3;
inline constexpr size_t maxFollowUpLength = 80;
inline constexpr size_t maxHighlightElements = 6;
inline constexpr size_t maxHighlightNarrationLength = 300;
inline constexpr size_t maxToolResultTextLength = 400;
inline constexpr size_t maxLiveReasonLength = 120;

// The first `length` characters; a character is never split.
inline std::string cut(std::string_view text, size_t length) { return text::graphemePrefix(text, length); }

// The first `count` elements, in order.
template <class T>
std::vector<T> first(std::vector<T> elements, size_t count) {
    if (elements.size() > count) elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(count), elements.end());
    return elements;
}

// The last `count` elements, in order: the newest of a transcript.
template <class T>
std::vector<T> last(std::vector<T> elements, size_t count) {
    if (elements.size() > count) elements.erase(elements.begin(), elements.end() - static_cast<std::ptrdiff_t>(count));
    return elements;
}

} // namespace oxa::OxaContractLimits
