/*
 * Tests the catalogue that decides which telemetry may be recorded, working up from single values
 * to whole events. Value rules come first, then the scope of each event, payloads, descriptors and
 * envelopes, and last the rendered TypeScript module. Most checks are tables of accepted and
 * refused inputs placed close to each limit. The tests share no state, but the last one reads a
 * fixture file from disk.
 */
#include "application/telemetry/TelemetryCatalog.h"
#include "TestPaths.h"
#include "application/telemetry/TelemetryEventDescriptor.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

using Kind = TelemetryValueRule::Kind;
using N = TelemetryEventName;

TEST(TelemetryValueRule, AcceptsExactlyWhatEachRuleAllows) {
    // Serves the kinds that need no further data. A choice needs its list and anyOf its inner
    // rules, so those rows call their own factories.
    const auto rule = [](Kind kind) { return TelemetryValueRule::of(kind); };
    // The label row takes 60 of these characters and adds the four of " a b", which lands exactly
    // on the limit of 64; adding one "a" to the full text gives the refused 65.
    const std::string sixtyFour(64, 'a');
    const std::string oneHundred(100, 'x');
    // Limits are inclusive: a count may be 0 or 1000000000, a percentage 100. Values are not
    // converted to fit a rule, so the text "7" is no count and the integer 1 is neither a flag nor
    // the choice "1". A count may arrive as a floating-point number if it is whole, so 3.0 passes
    // while 2.5, NaN and infinity do not. An anyOf without inner rules accepts nothing.
    const struct {
        const char* why;
        TelemetryValueRule rule;
        OxaJSONValue value;
        bool accepted;
    } cases[] = {
        {"count: zero", rule(Kind::count), 0, true},
        {"count: the limit", rule(Kind::count), 1000000000, true},
        {"count: negative", rule(Kind::count), -1, false},
        {"count: past the limit", rule(Kind::count), 1000000001, false},
        {"count: a whole number", rule(Kind::count), 3.0, true},
        {"count: a fraction", rule(Kind::count), 2.5, false},
        {"count: not a number", rule(Kind::count), std::numeric_limits<double>::quiet_NaN(), false},
        {"count: infinity", rule(Kind::count), std::numeric_limits<double>::infinity(), false},
        {"count: a digit text", rule(Kind::count), "7", false},
        {"count: a flag", rule(Kind::count), true, false},
        {"percent: the top", rule(Kind::percent), 100, true},
        {"percent: a fraction", rule(Kind::percent), 99.5, true},
        {"percent: past the top", rule(Kind::percent), 101, false},
        {"percent: a fraction past the top", rule(Kind::percent), 100.5, false},
        {"percent: negative", rule(Kind::percent), -0.5, false},
        {"identifier: mixed", rule(Kind::identifier), "Leak_1.cash-PRE", true},
        {"identifier: 100 characters", rule(Kind::identifier), oneHundred, true},
        {"identifier: 101 characters", rule(Kind::identifier), oneHundred + "x", false},
        {"identifier: empty", rule(Kind::identifier), "", false},
        {"identifier: a space", rule(Kind::identifier), "leak 1", false},
        {"identifier: a slash", rule(Kind::identifier), "leak/1", false},
        {"identifier: a letter beyond ASCII", rule(Kind::identifier), "lé", false},
        {"identifier: a number", rule(Kind::identifier), 7, false},
        {"label: 64 characters with spaces", rule(Kind::label), sixtyFour.substr(0, 60) + " a b", true},
        {"label: 65 characters", rule(Kind::label), sixtyFour + "a", false},
        {"label: 64 scalars beyond ASCII", rule(Kind::label), [] {
             std::string text;
             // Each "é" takes two bytes in UTF-8, so the text is 128 bytes long. That it is
             // accepted shows that the label limit counts characters and not bytes.
             for (int n = 0; n < 64; ++n) text += "é";
             return text;
         }(), true},
        {"label: a line feed", rule(Kind::label), "push\nto talk", false},
        {"label: a tab", rule(Kind::label), "push\tto talk", false},
        {"label: a format character", rule(Kind::label), "push\u200Bto", false},
        {"label: empty", rule(Kind::label), "", false},
        {"boolean: true", rule(Kind::boolean), true, true},
        {"boolean: the text true", rule(Kind::boolean), "true", false},
        {"boolean: the integer 1", rule(Kind::boolean), 1, false},
        {"choice: listed", TelemetryValueRule::choice({"a", "1"}), "a", true},
        {"choice: other case", TelemetryValueRule::choice({"a", "1"}), "A", false},
        {"choice: the integer 1", TelemetryValueRule::choice({"a", "1"}), 1, false},
        {"anyOf: second fits", TelemetryValueRule::anyOf({rule(Kind::boolean), rule(Kind::label)}), "push_to_talk", true},
        {"anyOf: none fits", TelemetryValueRule::anyOf({rule(Kind::boolean), rule(Kind::label)}), 3, false},
        {"anyOf: empty", TelemetryValueRule::anyOf({}), true, false},
        {"null", rule(Kind::label), nullptr, false},
        {"array", rule(Kind::count), OxaJSONValue::array({1}), false},
        {"object", rule(Kind::boolean), OxaJSONValue::object({}), false},
    };
    // The expectation does not stop the loop, so one run reports all the failing rows by their
    // reason.
    for (const auto& c : cases) EXPECT_EQ(c.rule.accepts(c.value), c.accepted) << c.why;
}

TEST(TelemetryCatalog, TheFirstNineEventsArePublicAndTheRestAuthenticated) {
    const auto& names = allTelemetryEventNames();
    ASSERT_EQ(names.size(), 61u);
    // One name from the middle of the list pins the order too, which the total alone would not do.
    EXPECT_EQ(rawValue(names[38]), "setting_changed");
    // The scope is judged by position: indexes 0 to 8 must be public and 9 to 60 authenticated. A
    // public event added at the end fails here, and so does an authenticated one placed among the
    // first nine.
    for (std::size_t index = 0; index < names.size(); ++index)
        EXPECT_EQ(TelemetryCatalog::eventDefinition(names[index]).scope,
                  index < 9 ? TelemetryEventScope::publicScope : TelemetryEventScope::authenticated)
            << rawValue(names[index]);
}

TEST(TelemetryCatalog, PayloadsAreJudgedPropertyByProperty) {
    // Properties are optional, so an empty payload passes, but one that is given must be declared
    // for that very event and hold a listed value in the exact case. The same property can have
    // different lists: step_kind may be "complete" when a step is viewed but not when a lesson is
    // resumed. The value of a changed setting may be a flag or a text, not an integer.
    const struct {
        const char* why;
        N event;
        std::map<std::string, OxaJSONValue> payload;
        bool accepted;
    } cases[] = {
        {"empty payload", N::importScanCompleted, {}, true},
        {"a declared property", N::tabOpened, {{"tab", "academy"}}, true},
        {"a property of another event", N::tabOpened, {{"source", "directory"}}, false},
        {"a value outside the list", N::tabOpened, {{"tab", "Academy"}}, false},
        {"the intent under step", N::onboardingCompleted, {{"step", "import_hands"}}, true},
        {"a step under completed", N::onboardingCompleted, {{"step", "welcome"}}, false},
        {"setting value true", N::settingChanged, {{"value", true}}, true},
        {"setting value text", N::settingChanged, {{"value", "push_to_talk"}}, true},
        {"setting value integer", N::settingChanged, {{"value", 3}}, false},
        {"reply dropped", N::oxaReplyReceived, {{"error_code", "dropped"}}, true},
        {"reply text cap", N::oxaReplyReceived, {{"error_code", "text_cap_reached"}}, true},
        {"participation budget", N::oxaParticipationChanged, {{"trigger", "budget"}}, true},
        {"persona raw value", N::playSessionStarted, {{"persona", "callingStation"}}, true},
        {"persona snake case", N::playSessionStarted, {{"persona", "calling_station"}}, false},
        {"resumed on a finished step", N::academyLessonResumed, {{"step_kind", "complete"}}, false},
        {"viewed on a finished step", N::academyLessonStepViewed, {{"step_kind", "complete"}}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(TelemetryCatalog::accepts(c.event, c.payload), c.accepted) << c.why;
}

TEST(TelemetryCatalog, DescriptorsMustCarryTheEventsScope) {
    // This payload is valid for the event, so the first two checks differ in scope alone.
    const TelemetryPayload tab{{"tab", TelemetryScalar::string("play")}};
    EXPECT_TRUE(TelemetryCatalog::acceptsDescriptor(
        TelemetryEventDescriptor::authenticatedEvent(N::tabOpened, std::nullopt, tab)));
    EXPECT_FALSE(TelemetryCatalog::acceptsDescriptor(TelemetryEventDescriptor::publicEvent(N::tabOpened, std::nullopt, tab)));
    // The tab is still valid; the one undeclared property is enough to refuse the whole
    // descriptor.
    EXPECT_FALSE(TelemetryCatalog::acceptsDescriptor(TelemetryEventDescriptor::authenticatedEvent(
        N::tabOpened, std::nullopt, {{"tab", TelemetryScalar::string("play")}, {"extra", TelemetryScalar::boolean(true)}})));
}

TEST(TelemetryCatalog, DescriptorsFromPropertiesTakeTheCataloguesScope) {
    // The caller names no scope; it is looked up from the event, and auth_failure is a public one.
    // The raw values become telemetry scalars, and the request id is carried along unchanged.
    const auto descriptor =
        TelemetryEventDescriptor::fromProperties(N::authFailure, {{"error_code", "network"}}, std::string("REQ"));
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->scope, TelemetryEventScope::publicScope);
    EXPECT_EQ(descriptor->requestID, "REQ");
    EXPECT_EQ(descriptor->payload, (TelemetryPayload{{"error_code", TelemetryScalar::string("network")}}));
    // Refused properties give an empty result, not a descriptor with the offending part removed.
    EXPECT_FALSE(TelemetryEventDescriptor::fromProperties(N::authFailure, {{"mode", "sign_up"}}, std::nullopt));
    // Arrays and objects are refused even when empty, and even for the setting value, which
    // accepts more than one type.
    EXPECT_FALSE(TelemetryEventDescriptor::fromProperties(N::settingChanged, {{"value", OxaJSONValue::array({})}}, std::nullopt));
    EXPECT_FALSE(TelemetryEventDescriptor::fromProperties(N::settingChanged, {{"value", OxaJSONValue::object({})}}, std::nullopt));
}

TEST(TelemetryCatalog, EnvelopeOfAnAcceptedPayload) {
    const auto envelope = TelemetryCatalog::envelope(N::leakOpened, {{"leak_id", "cash.preflop.fold_to_3bet"}});
    ASSERT_TRUE(envelope);
    // Comparing the dumped text pins the key names, their order and the compact spacing. The
    // envelope holds the name and the payload and no scope.
    EXPECT_EQ(json::dump(*envelope), R"({"name":"leak_opened","payload":{"leak_id":"cash.preflop.fold_to_3bet"}})");
    // The leak_id would pass alone, but the undeclared drill property means that no envelope is
    // made at all.
    EXPECT_FALSE(TelemetryCatalog::envelope(N::leakOpened, {{"leak_id", "a"}, {"drill", true}}));
}

// The rendered module is compared with a reviewed copy; regenerate it with
// `oxapoker-telemetry-catalog > tests/fixtures/telemetry/telemetry-catalog.ts` after a reviewed change.
TEST(TelemetryCatalog, RenderedModuleMatchesTheReviewedCopy) {
    // The whole text is compared, so a difference in spacing or line endings fails as well.
    const auto golden = readWholeFile(oxa::test::fixturesDir() / "telemetry" / "telemetry-catalog.ts");
    const auto rendered = TelemetryCatalog::renderCatalogModule();
    EXPECT_EQ(rendered, golden);
    // These two checks do not use the stored copy, so a module cut short fails even if the copy
    // was regenerated from the same short output. The line count has to be updated when the module
    // grows or shrinks by a line.
    EXPECT_EQ(std::count(rendered.begin(), rendered.end(), '\n'), 65);
    EXPECT_TRUE(rendered.ends_with("} as const;\n"));
}

} // namespace
} // namespace oxa
