/*
 * Checks how a requested overlay change is settled by what the screen reports back. One table
 * pairs each change with a report and the outcome expected, and the test builds a fresh navigation
 * per row. The requester is "req" throughout, so a row's report belongs to the request only when
 * it carries that same text.
 */
#include "application/navigation/AppOverlayNavigation.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Change = AppOverlayNavigation::Change;
using Report = AppOverlayNavigation::Report;
using Outcome = AppOverlayNavigation::Outcome;
using Overlay = AppRoute::Overlay;

struct OverlayRow {
    const char* why;
    Change change;
    Report report;
    Outcome outcome;
};

TEST(AppOverlayNavigation, DecidesEachRequestFromTheScreensReport) {
    // A null topic becomes an empty optional, meaning help on no particular topic; a std::string
    // must not be built from a null pointer.
    const auto help = [](const char* topic) { return Change::presentHelp(topic ? std::optional<std::string>(topic) : std::nullopt); };
    const auto closedBeforeOpening = Outcome::failed("The Help Center closed before it opened.");
    const auto otherTopic = Outcome::failed("The Help Center opened on another topic.");
    // A dismissal completes on a close from anyone, but a help request looks at the requester
    // first. With "other" or no requester it keeps waiting, even when topic "a" is on screen. With
    // "req", topic "a" completes it, "b" or "A" fails it, and onboarding leaves it waiting.
    const std::vector<OverlayRow> rows{
        {"any close completes a dismissal", Change::dismiss(), Report::closed("another"), Outcome::completed()},
        {"a close with no requester too", Change::dismiss(), Report::closed(std::nullopt), Outcome::completed()},
        {"a dismissal waits while help is shown", Change::dismiss(), Report::presented(Overlay::helpCenter("a"), "req"),
         Outcome::waiting()},
        {"and while onboarding is shown", Change::dismiss(), Report::presented(Overlay::onboarding(), std::nullopt),
         Outcome::waiting()},
        {"closed on its own request", help("a"), Report::closed("req"), closedBeforeOpening},
        {"closed for another request", help("a"), Report::closed("other"), Outcome::waiting()},
        {"closed with no requester", help("a"), Report::closed(std::nullopt), Outcome::waiting()},
        {"the requested topic", help("a"), Report::presented(Overlay::helpCenter("a"), "req"), Outcome::completed()},
        {"no topic asked: any topic", help(nullptr), Report::presented(Overlay::helpCenter("z"), "req"),
         Outcome::completed()},
        {"another topic", help("a"), Report::presented(Overlay::helpCenter("b"), "req"), otherTopic},
        {"topics are exact", help("a"), Report::presented(Overlay::helpCenter("A"), "req"), otherTopic},
        {"shown for another request", help("a"), Report::presented(Overlay::helpCenter("a"), "other"),
         Outcome::waiting()},
        {"shown by the player, even on the topic", help("a"), Report::presented(Overlay::helpCenter("a"), std::nullopt),
         Outcome::waiting()},
        {"onboarding on its request", help("a"), Report::presented(Overlay::onboarding(), "req"), Outcome::waiting()},
    };
    for (const auto& row : rows) {
        const AppOverlayNavigation navigation{"req", row.change};
        EXPECT_EQ(navigation.outcome(row.report), row.outcome) << row.why;
    }
}

} // namespace
} // namespace oxa
