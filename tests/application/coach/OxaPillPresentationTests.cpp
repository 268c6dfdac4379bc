/*
 * Checks how the coach pill turns participation, live status and a few flags into what it shows.
 * OxaPillPresentation::make settles the mode, state word and speaking flag once, and the surface,
 * waveform, accessibility label and help text are then asked of the finished value. The accent
 * colour is separate: a static function takes the mode and a voice state, so it needs no
 * presentation. The tests are tables of inputs and expected results, with a trace that names the
 * failing row.
 */
#include "application/coach/layer/OxaPillPresentation.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Mode = OxaPillPresentation::Mode;
using P = OxaParticipationState;
using S = OxaLiveStatus;

// A live status outranks the chosen participation: the closed row has participation listen and
// still reads Live. Without a status participation decides, except that a chosen Live reads Listen
// until a status arrives.
TEST(OxaPillPresentationTests, ModeStateWordAndSpeakingFlag) {
    struct Row {
        const char* why;
        P participation;
        std::optional<S> status;
        bool speaking;
        Mode mode;
        const char* stateName;
        // The speaking input comes through when there is no live status, as in the listen and
        // silent rows. With a status it is held back: the connecting and speaking rows pass true
        // and expect false.
        bool isSpeaking;
    };
    const Row rows[] = {
        {"Live chosen, no status yet", P::live, std::nullopt, false, Mode::listen, "Listen", false},
        {"listen", P::listen, std::nullopt, true, Mode::listen, "Listen", true},
        {"silent, reading aloud on request", P::silent, std::nullopt, true, Mode::silent, "Silent", true},
        {"connecting while silent", P::silent, S::connecting, true, Mode::connecting, "Connecting\u2026", false},
        {"connecting while live", P::live, S::connecting, false, Mode::connecting, "Connecting\u2026", false},
        {"listening", P::live, S::listening, false, Mode::live, "Live", false},
        {"thinking", P::live, S::thinking, false, Mode::live, "Live", false},
        {"coach speaking in Live", P::live, S::speaking, true, Mode::live, "Live", false},
        {"muted", P::live, S::muted, false, Mode::live, "Live", false},
        {"closed", P::listen, S::closed, false, Mode::live, "Live", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const auto presentation = OxaPillPresentation::make(row.participation, row.status, row.speaking, false, false, std::nullopt);
        EXPECT_EQ(presentation.mode, row.mode);
        EXPECT_EQ(presentation.stateName, row.stateName);
        EXPECT_EQ(presentation.isSpeaking, row.isSpeaking);
        // Both answers follow from the mode, so the table has no columns for them. Connecting is
        // lit but has no waveform, while live has both.
        EXPECT_EQ(presentation.usesLitSurface(), row.mode == Mode::live || row.mode == Mode::connecting);
        EXPECT_EQ(presentation.showsWaveform(), row.mode == Mode::live);
    }
}

TEST(OxaPillPresentationTests, CapPendingWorkAndContextAreCarried) {
    // The fourth argument arrives inverted: true means the cap is not shown. The fifth, pending
    // work, and the context are carried over as given.
    const auto railOwns = OxaPillPresentation::make(P::listen, std::nullopt, false, true, true, "Drill");
    EXPECT_FALSE(railOwns.showsBubbleCap);
    EXPECT_TRUE(railOwns.hasPendingWork);
    // The context keeps its capitals here. Lower case appears only in the built texts, where "Leak
    // Deep Dive" becomes "in this leak deep dive".
    EXPECT_EQ(railOwns.screenContext, "Drill");
    EXPECT_TRUE(OxaPillPresentation::make(P::listen, std::nullopt, false, false, false, std::nullopt).showsBubbleCap);
}

// Both texts start from the same state word but differ in the rest. The label adds a sentence
// about pending work and names the app conversation when there is no context. The help text leaves
// out both and ends with the hint about taking part.
TEST(OxaPillPresentationTests, AccessibilityLabelAndHelpText) {
    struct Row {
        P participation;
        std::optional<S> status;
        std::optional<std::string> context;
        bool pending;
        const char* label;
        const char* help;
    };
    // An empty context is not the same as none. It leaves "in this " with nothing after it, so the
    // help text has two spaces before the dash, and the expected strings must keep them.
    const Row rows[] = {
        {P::listen, std::nullopt, "Dashboard", true, "OXA \u00B7 Listen, in this dashboard. OXA is still working on something",
         "OXA \u00B7 Listen in this dashboard \u2014 change how you take part"},
        {P::live, S::listening, "Dashboard", false, "OXA \u00B7 Live, in this dashboard",
         "OXA \u00B7 Live in this dashboard \u2014 change how you take part"},
        {P::silent, std::nullopt, std::nullopt, false, "OXA \u00B7 Silent, in the app conversation",
         "OXA \u00B7 Silent \u2014 change how you take part"},
        {P::listen, std::nullopt, "Leak Deep Dive", false, "OXA \u00B7 Listen, in this leak deep dive",
         "OXA \u00B7 Listen in this leak deep dive \u2014 change how you take part"},
        // A present but empty context still takes the "in this" branch.
        {P::listen, std::nullopt, "", false, "OXA \u00B7 Listen, in this ", "OXA \u00B7 Listen in this  \u2014 change how you take part"},
        {P::live, S::connecting, std::nullopt, true, "OXA \u00B7 Connecting\u2026, in the app conversation. OXA is still working on something",
         "OXA \u00B7 Connecting\u2026 \u2014 change how you take part"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const auto presentation = OxaPillPresentation::make(row.participation, row.status, false, false, row.pending, row.context);
        EXPECT_EQ(presentation.accessibilityLabel(), row.label);
        EXPECT_EQ(presentation.helpText(), row.help);
    }
}

// Thinking and speaking share one colour, and listening, muted and idle share the other.
// Connecting overrides this: thinking gives #E59A3F in live mode but #87E9A9 while connecting. The
// listen row shows that a speaking voice changes the accent outside live mode too.
TEST(OxaPillPresentationTests, AccentFollowsTheVoiceStateExceptWhileConnecting) {
    using V = OxaVoiceVisualState;
    struct Row {
        Mode mode;
        V state;
        const char* colour;
    };
    const Row rows[] = {
        {Mode::connecting, V::thinking, "#87E9A9"}, {Mode::live, V::thinking, "#E59A3F"},
        {Mode::live, V::speaking, "#E59A3F"},       {Mode::live, V::listening, "#87E9A9"},
        {Mode::live, V::muted, "#87E9A9"},          {Mode::live, V::idle, "#87E9A9"},
        {Mode::listen, V::speaking, "#E59A3F"},
    };
    for (const Row& row : rows) {
        // The trace joins the raw names of mode and voice state, because these rows have no
        // description of their own.
        SCOPED_TRACE(std::string(rawValue(row.mode)) + "/" + std::string(rawValue(row.state)));
        EXPECT_EQ(OxaPillPresentation::accentColor(row.mode, row.state), row.colour);
    }
}

} // namespace
} // namespace oxa
