// Which screen fills the window for each session phase and account-context state.

#include "app/shell/RootContentViewModel.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Checks rootContentScreen against a table of phase, context and error. The phase decides first:
// restoring gives loading and signed out gives signIn, with both flags set or both clear. The
// flags matter once authenticated: a context gives signedIn, an error without one gives
// startupFailure, and neither gives loading.
TEST(RootContentScreen, FollowsThePhaseThenTheContext) {
    struct Case {
        SessionPhase phase;
        bool context;
        bool error;
        RootContentScreen expected;
    };
    // The authenticated rows cover all four flag pairs; true with true expects signedIn, so a
    // context outranks an error.
    const Case cases[] = {
        {SessionPhase::restoring(), false, false, RootContentScreen::loading},
        {SessionPhase::restoring(), true, true, RootContentScreen::loading},
        {SessionPhase::signedOut(), true, true, RootContentScreen::signIn},
        {SessionPhase::signedOut(), false, false, RootContentScreen::signIn},
        {SessionPhase::locked("Your session ended."), true, false, RootContentScreen::signIn},
        {SessionPhase::authenticated(), true, true, RootContentScreen::signedIn},
        {SessionPhase::authenticated(), true, false, RootContentScreen::signedIn},
        {SessionPhase::authenticated(), false, true, RootContentScreen::startupFailure},
        {SessionPhase::authenticated(), false, false, RootContentScreen::loading},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rootContentScreen(c.phase, c.context, c.error), c.expected)
            << rootContentScreenName(c.expected) << " context " << c.context << " error " << c.error;
}

} // namespace
} // namespace oxa
