// The small pieces the coach layer is made of: the daily greeting, scope-start sources, the
// participation store, activity payloads, assistant controls and the presentation copy.

#include "application/coach/OxaLayerTestSupport.h"

#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/channel/OxaExamplePrompts.h"
#include "application/coach/layer/OxaLayerAssistantControls.h"
#include "application/presentation/PlatformWording.h"

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// A fixed zone keeps the expected days and hours independent of the machine that runs the tests.
const QTimeZone utcZone(QByteArrayLiteral("UTC"));

// 2026-03-10 at the given UTC time.
Date marchTenth(int hour, int minute = 0) {
    return dateFromCivil(CivilDateTime{2026, 3, 10, hour, minute, 0, 0});
}

TEST(OxaDailyGreetingTests, EvaluationsAcrossTheDays) {
    // The second marker is the last active day. The expected context holds the part of the day,
    // whether this is the day's first greeting, and the days since that last active day.
    struct Row {
        const char* why;
        OxaGreetingMarkers before;
        Date at;
        OxaPersonalContext expected;
        OxaGreetingMarkers after;
    };
    // In the fourth row the markers are the 1st and the 9th, and the result is 1 day; counting
    // from the first marker would give 9. A day that cannot be read, or one in the future such as
    // the 12th, counts as 0 days, and the marker is still set to today.
    const Row rows[] = {
        {"empty markers, the morning", {}, marchTenth(9, 30), {OxaPartOfDay::morning, true, 0},
         {"2026-03-10", "2026-03-10"}},
        {"a second evaluation the same day changes no marker", {"2026-03-10", "2026-03-10"}, marchTenth(23, 10),
         {OxaPartOfDay::late, false, 0}, {"2026-03-10", "2026-03-10"}},
        {"both markers three days old", {"2026-03-07", "2026-03-07"}, marchTenth(14), {OxaPartOfDay::afternoon, true, 3},
         {"2026-03-10", "2026-03-10"}},
        {"days count from the last active day, not the last greeting", {"2026-03-01", "2026-03-09"}, marchTenth(19),
         {OxaPartOfDay::evening, true, 1}, {"2026-03-10", "2026-03-10"}},
        {"an active day that is no day key", {std::nullopt, "yesterday"}, marchTenth(9), {OxaPartOfDay::morning, true, 0},
         {"2026-03-10", "2026-03-10"}},
        {"an active day after today (the clock was set back)", {std::nullopt, "2026-03-12"}, marchTenth(9),
         {OxaPartOfDay::morning, true, 0}, {"2026-03-10", "2026-03-10"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        // A copy, because evaluate() writes to the markers it is given.
        OxaGreetingMarkers markers = row.before;
        // This has to come before evaluate(), which moves both markers to today; afterwards the
        // same call would report no first greeting and 0 days. That evaluate() then gives the same
        // context shows that this call left the markers alone.
        EXPECT_EQ(OxaDailyGreeting::personalContext(row.at, markers, true, utcZone), row.expected);
        EXPECT_EQ(OxaDailyGreeting::evaluate(row.at, true, markers, utcZone), row.expected);
        EXPECT_EQ(markers, row.after);
    }

    // With the flag off there is no context and the markers stay as they were, so a skipped
    // evaluation does not use up the day's greeting.
    OxaGreetingMarkers untouched{"2026-03-01", "2026-03-02"};
    EXPECT_EQ(OxaDailyGreeting::evaluate(marchTenth(9), false, untouched, utcZone), std::nullopt);
    EXPECT_EQ(untouched, (OxaGreetingMarkers{"2026-03-01", "2026-03-02"}));
}

TEST(OxaDailyGreetingTests, DaysAreCalendarDaysOfTheTimeZone) {
    // 23:30 UTC on the 10th is already the 11th in Berlin, and morning in Tokyo.
    EXPECT_EQ(OxaDailyGreeting::dayKey(marchTenth(23, 30), QTimeZone("Europe/Berlin")), "2026-03-11");
    // One moment gives two day keys: in Berlin it is 00:30 on the 11th, in UTC still the 10th.
    EXPECT_EQ(OxaDailyGreeting::dayKey(marchTenth(23, 30), utcZone), "2026-03-10");
    OxaGreetingMarkers markers;
    // Tokyo is nine hours ahead, so 23:30 becomes 08:30 on the 11th. The part of the day and the
    // stored marker both follow the local time.
    EXPECT_EQ(OxaDailyGreeting::evaluate(marchTenth(23, 30), true, markers, QTimeZone("Asia/Tokyo"))->partOfDay,
              OxaPartOfDay::morning);
    EXPECT_EQ(markers.lastActiveDay, "2026-03-11");
}

TEST(OxaDailyGreetingTests, PartsOfTheDayAndWhichTurnsCarryTheContext) {
    // The hours sit on both sides of each boundary: morning starts at 5, afternoon at 12, evening
    // at 18 and late at 23. Late runs over midnight, so 23, 0 and 4 all belong to it.
    const std::pair<int, OxaPartOfDay> hours[] = {
        {4, OxaPartOfDay::late},        {5, OxaPartOfDay::morning},   {11, OxaPartOfDay::morning},
        {12, OxaPartOfDay::afternoon},  {17, OxaPartOfDay::afternoon}, {18, OxaPartOfDay::evening},
        {22, OxaPartOfDay::evening},    {23, OxaPartOfDay::late},      {0, OxaPartOfDay::late}};
    for (const auto& [hour, part] : hours) EXPECT_EQ(OxaDailyGreeting::partOfDay(hour), part) << hour;

    // Going through all kinds means that a newly added one is expected to carry no context until
    // it is listed here. The second argument switches the context off whatever the kind.
    for (OxaTurnKind kind : allOxaTurnKinds) {
        const bool conversation = kind == OxaTurnKind::playerText || kind == OxaTurnKind::pushToTalk ||
                                  kind == OxaTurnKind::elementQuestion || kind == OxaTurnKind::discuss;
        EXPECT_EQ(OxaDailyGreeting::carriesPersonalContext(kind, false), conversation) << rawValue(kind);
        EXPECT_FALSE(OxaDailyGreeting::carriesPersonalContext(kind, true)) << rawValue(kind);
    }

    EXPECT_EQ(OxaDailyGreeting::daysBetween(std::nullopt, "2026-03-10"), 0);
    // Day keys need two digits for month and day, so this is refused although the date itself
    // exists. An unusable key gives 0 and no error.
    EXPECT_EQ(OxaDailyGreeting::daysBetween("2026-2-28", "2026-03-10"), 0) << "not a day key";
    EXPECT_EQ(OxaDailyGreeting::daysBetween("2026-02-30", "2026-03-10"), 0) << "no such day";
    // Across the turn of the year: 31 days to January 31st, 28 more to February 28th and 1 to
    // March 1st make 60.
    EXPECT_EQ(OxaDailyGreeting::daysBetween("2025-12-31", "2026-03-01"), 60);
}

TEST(OxaGreetingMarkersTests, KeysAreWrittenOnlyWhenPresent) {
    // An absent marker is left out of the JSON and not written as null. Reading an empty object
    // gives empty markers back, so the two directions agree.
    EXPECT_EQ(Json(OxaGreetingMarkers{std::nullopt, "2026-03-10"}).dump(), R"({"lastActiveDay":"2026-03-10"})");
    EXPECT_EQ(Json::object().get<OxaGreetingMarkers>(), OxaGreetingMarkers{});
    InMemoryOxaGreetingPersistence memory;
    // Loading before anything was saved gives empty markers, the same as a first start.
    EXPECT_EQ(memory.load(), OxaGreetingMarkers{});
    memory.save({"2026-03-10", "2026-03-10"});
    EXPECT_EQ(memory.load(), (OxaGreetingMarkers{"2026-03-10", "2026-03-10"}));
}

TEST(OxaScopeStartSourcesTests, MakeScopeStart) {
    // Sources with no provider installed still make a valid scope start, with no fields in it.
    EXPECT_EQ(OxaContractCoding::encode(OxaScopeStartSources{}.makeScopeStart(false)), "{}");

    auto provider = std::make_shared<CountingProvider>();
    // The provider offers more than is let through: 30 memories against a limit of 24, 8
    // observations against 6, and one text of 450 characters against 300.
    for (int index = 0; index < 30; ++index)
        provider->rows.push_back(OxaScopeMemory("style", std::nullopt, "memory " + std::to_string(index), 0.5, "player"));
    for (int index = 0; index < 8; ++index) provider->texts.push_back("observation " + std::to_string(index));
    // The long text is put first, where the limit of six keeps it and the cut to 300 characters
    // can be seen.
    provider->texts[0] = std::string(450, 'o');
    provider->learned = OxaJSONValue::object({{"lessons", 3}});
    OxaScopeStartSources sources;
    provider->installIn(sources, provider);

    // In this mode the provider is not even asked for personal data, which is stricter than asking
    // and then leaving it out.
    const OxaScopeStart deliveryOnly = sources.makeScopeStart(true);
    EXPECT_EQ(provider->asked, std::vector<std::string>{"preferences"}) << "no personal data asked for";
    EXPECT_EQ(OxaContractCoding::encode(deliveryOnly), R"({"preferences":{"experienceLevel":"beginner","language":"en"}})");

    // Forget the earlier request, so the next list shows what the full start asks for by itself,
    // and in which order.
    provider->asked.clear();
    const OxaScopeStart full = sources.makeScopeStart(false);
    EXPECT_EQ(provider->asked, (std::vector<std::string>{"preferences", "memories", "observations", "profile", "learning"}));
    ASSERT_EQ(full.memories()->size(), 24u);
    // The first 24 are kept in the provider's order, so the last one is memory 23 and numbers 24
    // to 29 are dropped.
    EXPECT_EQ(full.memories()->back().content(), "memory 23");
    ASSERT_EQ(full.observations()->size(), 6u);
    EXPECT_EQ(full.observations()->front(), std::string(300, 'o'));
    EXPECT_FALSE(full.profileSummary()) << "a provider that gives none";
    EXPECT_EQ(full.learning(), provider->learned);

    // No value and an empty list are different things: the missing profile has no key at all,
    // while memories with no rows are sent as an empty array.
    provider->rows.clear();
    const Json encoded = Json::parse(OxaContractCoding::encode(sources.makeScopeStart(false)));
    EXPECT_EQ(encoded.at("memories"), Json::array()) << "an empty list stays a list";
    EXPECT_FALSE(encoded.contains("profileSummary"));
}

// Live is turned into listen on its way through the store, so a loaded state cannot be live. The
// other state saved here, silent, comes back unchanged.
TEST(OxaInMemoryParticipationStoreTests, NeverRestsInLive) {
    OxaInMemoryParticipationStore store(OxaParticipationState::silent);
    EXPECT_EQ(store.load(), OxaParticipationState::silent);
    store.save(OxaParticipationState::live);
    EXPECT_EQ(store.load(), OxaParticipationState::listen);
    store.save(OxaParticipationState::silent);
    EXPECT_EQ(store.load(), OxaParticipationState::silent);
}

struct PayloadFacts {
    std::string stepID;
    std::vector<std::string> choices;
    std::optional<std::string> fallbackText;
};
// The JSON library finds this function through the type of its argument, so it has to stay in the
// same namespace as PayloadFacts. An absent fallback writes no key, which lets the tests tell the
// added text from the facts' own.
void to_json(Json& json, const PayloadFacts& facts) {
    json = Json{{"stepID", facts.stepID}, {"choices", facts.choices}};
    if (facts.fallbackText) json["fallbackText"] = *facts.fallbackText;
}
struct UnwritableFacts {};
// Throws on every write, to stand for facts that cannot be turned into JSON.
void to_json(Json&, const UnwritableFacts&) { throw JsonEncodingError("no"); }

TEST(OxaActivityPayloadTests, TheFactsWithTheirFallback) {
    const PayloadFacts facts{"s1", {"call", "fold"}, std::nullopt};
    // The canonical form sorts the keys: choices comes first although to_json writes stepID first.
    // That is why exact strings can be compared.
    EXPECT_EQ(OxaCanonicalJSON::string(*OxaActivityPayload::make(facts, "Call here.")),
              R"({"choices":["call","fold"],"fallbackText":"Call here.","stepID":"s1"})");
    // An empty fallback is treated like none at all, so no empty fallbackText reaches the payload.
    EXPECT_EQ(OxaCanonicalJSON::string(*OxaActivityPayload::make(facts, "")), R"({"choices":["call","fold"],"stepID":"s1"})");
    EXPECT_EQ(OxaCanonicalJSON::string(*OxaActivityPayload::make(facts)), R"({"choices":["call","fold"],"stepID":"s1"})");
    // The fallback given to make() wins over one the facts already hold.
    EXPECT_EQ(OxaCanonicalJSON::string(*OxaActivityPayload::make(PayloadFacts{"s1", {}, "own"}, "given")),
              R"({"choices":[],"fallbackText":"given","stepID":"s1"})");
    // Facts that fail to encode give no payload, and the exception does not reach the caller. A
    // bare string or a list is refused as well, even without a fallback, because a payload has to
    // be an object.
    EXPECT_EQ(OxaActivityPayload::make(UnwritableFacts{}, "x"), std::nullopt);
    EXPECT_EQ(OxaActivityPayload::make(std::string("bare"), "x"), std::nullopt);
    EXPECT_EQ(OxaActivityPayload::make(std::vector<int>{1, 2}), std::nullopt);

    const OxaAuthoredLine line{"Nice.", "k", OxaTranscriptTone::positive, "s1"};
    // Each of the two differs from the line in a single field, step or tone, so equality has to
    // look at both.
    EXPECT_NE(line, (OxaAuthoredLine{"Nice.", "k", OxaTranscriptTone::positive, std::nullopt}));
    EXPECT_NE(line, (OxaAuthoredLine{"Nice.", "k", OxaTranscriptTone::neutral, "s1"}));
}

TEST(OxaPresentationCopyTests, TextsAndDecisions) {
    EXPECT_EQ(Json(OxaParticipationOption::all().front()),
              Json::parse(R"({"description":"Mic on — talk to OXA and it talks back.","state":"live","title":"Live"})"));
    EXPECT_EQ(OxaParticipationOption::all().at(2).description, "Text only \u2014 nothing is spoken.");
    EXPECT_EQ(OxaExamplePrompts::prefix(0).size(), 0u);
    EXPECT_EQ(OxaExamplePrompts::prefix(2).back().text, "Why is this a leak \u2014 show me a hand.");
    // Asking for more prompts than there are gives the whole list of five and does not fail.
    EXPECT_EQ(OxaExamplePrompts::prefix(9).size(), 5u);

    // Builds a route from the parts a label may depend on; the overlay stays unset unless it is
    // asked for.
    const auto route = [](OxaRouteTab tab, OxaRouteDetailKind kind, bool helpOverlay = false) {
        OxaSnapshotRoute made;
        made.tab = tab;
        made.detail.kind = kind;
        if (helpOverlay) {
            OxaRouteOverlay overlay;
            overlay.kind = OxaRouteOverlayKind::helpCenter;
            made.overlay = overlay;
        }
        return made;
    };
    // A detail with a name of its own wins over the tab: a replay in the academy is Hand review,
    // and a play session is Practice. Where there is none the tab gives the label, and an open
    // help overlay does not change it.
    const std::pair<OxaSnapshotRoute, std::string_view> labels[] = {
        {route(OxaRouteTab::admin, OxaRouteDetailKind::none), "Admin"},
        {route(OxaRouteTab::academy, OxaRouteDetailKind::replay), "Hand review"},
        {route(OxaRouteTab::dashboard, OxaRouteDetailKind::home, true), "Dashboard"},
        {route(OxaRouteTab::play, OxaRouteDetailKind::playSession), "Practice"},
        {route(OxaRouteTab::profile, OxaRouteDetailKind::none), "My Profile"},
    };
    for (const auto& [route, label] : labels) EXPECT_EQ(OxaScreenContextLabel::label(route), label);

    // Stands in for looking up an element's title: pot is the one ID it knows, as if the others
    // had left the screen.
    const auto lookup = [](const std::string& id) -> std::optional<std::string> {
        if (id == "pot") return "Pot size";
        return std::nullopt;
    };
    OxaTranscriptMessage player;
    player.role = OxaTranscriptRole::player;
    // An element that can no longer be found is left out of the header, and its raw ID is not
    // shown.
    player.elementID = "gone";
    EXPECT_EQ(OxaMessagePresentation::headerLabel(player, lookup), "YOU");
    player.elementID = "pot";
    player.origin = OxaTranscriptOrigin::voice;
    // The parts come in a fixed order, role, origin and element, with the element's title in
    // capitals.
    EXPECT_EQ(OxaMessagePresentation::headerLabel(player, lookup), "YOU \u00B7 VOICE \u00B7 POT SIZE");
    OxaTranscriptMessage coach;
    coach.role = OxaTranscriptRole::oxa;
    // Still streaming and without text: an ellipsis fills the gap until the first words come. Once
    // streaming has ended, an empty text stays empty.
    coach.isStreaming = true;
    EXPECT_EQ(OxaMessagePresentation::headerLabel(coach, lookup), "OXA");
    EXPECT_EQ(OxaMessagePresentation::displayText(coach), "\u2026");
    coach.text = "Fold.";
    EXPECT_EQ(OxaMessagePresentation::displayText(coach), "Fold.");
    coach.isStreaming = false;
    coach.text.clear();
    EXPECT_EQ(OxaMessagePresentation::displayText(coach), "");
    // A neutral tone judges nothing and gets no mark; a negative one gets the cross with its
    // spoken label.
    coach.tone = OxaTranscriptTone::neutral;
    EXPECT_EQ(OxaMessagePresentation::verdictMark(coach), std::nullopt);
    coach.tone = OxaTranscriptTone::negative;
    EXPECT_EQ(OxaMessagePresentation::verdictMark(coach), (OxaVerdictMark{PresentationIcon::x, false, "Not quite"}));
    EXPECT_EQ(Json(*OxaMessagePresentation::verdictMark(coach)).dump(),
              R"({"accessibilityLabel":"Not quite","icon":"x","isCorrect":false})");

    // Both flags are set, and the message being spoken counts for more than the earlier failure:
    // the control offers to stop.
    EXPECT_EQ(OxaReadAloudCopy::forMessage(true, true).accessibilityLabel, "Stop OXA speaking");
    EXPECT_EQ(OxaReadAloudCopy::forMessage(false, true).help, "Audio could not play. Try again.");
    EXPECT_EQ(OxaReadAloudCopy::forText(false, false), (OxaReadAloudCopy{"Read aloud", "Read aloud"}));

    // While listening, the words heard so far are shown, and a prompt takes their place as long as
    // there are none. Checking and idle ignore the text passed in, here x.
    EXPECT_EQ(OxaComposerStatus::forVoiceCapture(OxaVoiceCaptureState::listening, "raise"),
              (OxaComposerStatus{"raise", true}));
    EXPECT_EQ(OxaComposerStatus::forVoiceCapture(OxaVoiceCaptureState::listening, ""),
              (OxaComposerStatus{"Listening\u2026 release to send.", true}));
    EXPECT_EQ(OxaComposerStatus::forVoiceCapture(OxaVoiceCaptureState::checking, "x"),
              (OxaComposerStatus{"Checking microphone\u2026", false}));
    EXPECT_EQ(OxaComposerStatus::forVoiceCapture(OxaVoiceCaptureState::idle, "x"), std::nullopt);

    // The shortcut is passed in as ready text, so this copy does not depend on the platform; for
    // Linux the wording supplies Ctrl+K.
    EXPECT_EQ(OxaLayerCopy::panelToggleHelp(false, PlatformWording{OxaPlatform::linux}.conversationShortcutLabel()),
              "Open the OXA conversation (Ctrl+K)");
    EXPECT_EQ(OxaLayerCopy::panelToggleHelp(true, "\u2318K"), "Close the OXA conversation (\u2318K)");
    EXPECT_EQ(OxaLayerCopy::title("Pot"), "OXA \u00B7 Pot");
    EXPECT_EQ(OxaLayerCopy::muteListening(true), "Resume listening");
    EXPECT_EQ(OxaLayerCopy::emptyPrompt, "Ask anything about what you\u2019re doing.");
}

TEST(OxaAssistantControlsTests, NoopControlsRefuseEverything) {
    NoopOxaAssistantControls controls;
    // All four calls run while the list is being built, before the loop compares the first result.
    for (const CommandResult& result : {controls.setParticipation(OxaParticipationState::live), controls.mute(),
                                        controls.unmute(), controls.stopSpeaking()})
        EXPECT_EQ(result, CommandResult::failed("OXA is not available right now."));
    // Read after the refused change to live: the state is still silent.
    EXPECT_EQ(controls.participation(), OxaParticipationState::silent);
}

} // namespace
} // namespace oxa::testing
