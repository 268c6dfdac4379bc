#include "support/Published.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace oxa {
namespace {

TEST(Published, ObserversHearTheCurrentValueThenEachNewOneBeforeItIsKept) {
    Published<int> published(1);
    std::vector<std::pair<int, int>> heard; // (told, held while told)
    auto subscription = published.subscribe([&](const int& value) { heard.emplace_back(value, published.value()); });
    published.set(2);
    subscription.cancel();
    published.set(3);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}}));
}

// An observer that passes on only changed values keeps its memory between calls: the first
// value it hears and every later one reach the same object.
TEST(Published, AnObserversOwnStateHoldsFromTheFirstValueOn) {
    Published<bool> published(false);
    std::vector<bool> passedOn;
    auto subscription = published.subscribe([&, last = std::optional<bool>()](const bool& value) mutable {
        if (last == value) return;
        last = value;
        passedOn.push_back(value);
    });
    for (const bool value : {false, true, true, false}) published.set(value);
    EXPECT_EQ(passedOn, (std::vector<bool>{false, true, false}));
}

} // namespace
} // namespace oxa
