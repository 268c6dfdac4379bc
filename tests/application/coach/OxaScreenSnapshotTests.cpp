/*
 * Fixes the limits and the JSON form of the screen snapshot and its parts: what the constructors
 * cut, the exact text each record gives, what decoding accepts and which errors it raises. Bounds
 * apply when a record is constructed, not when it is decoded, so a label read from JSON can be
 * longer than one built in code. Expected texts are compared as whole strings, which makes key
 * order, omitted members and enum spellings part of the check.
 */
#include "application/coach/contract/OxaContractCoding.h"
#include "application/coach/contract/OxaScreenSnapshot.h"
#include "application/coach/contract/OxaSnapshotFacts.h"

#include <cmath>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

const std::string flag = "\U0001F1FA\U0001F1F8"; // one character of two scalars

// IDs count up from e.n0, so elements(48) equals the first 48 entries of elements(60). That is
// what lets a cut list be compared with a shorter one.
std::vector<OxaSnapshotElement> elements(int count) {
    std::vector<OxaSnapshotElement> out;
    for (int i = 0; i < count; ++i) out.emplace_back("e.n" + std::to_string(i), OxaElementRole::button, "E", true);
    return out;
}

// Versions 3 and 7 come back as "version" and "registryVersion" in the expected text of the record
// table, so changing them here breaks that row.
OxaScreenSnapshot snapshotWith(std::vector<OxaSnapshotElement> shown) {
    return OxaScreenSnapshot(3, 7, OxaSnapshotRoute{}, std::nullopt, std::nullopt, {}, std::move(shown),
                             OxaSnapshotFacts(OxaFactsKind::dashboardHome, {}), OxaParticipationState::listen);
}

TEST(OxaScreenSnapshot, ItsConstructorsCutToTheContractsBounds) {
    EXPECT_EQ(snapshotWith(elements(60)).elements(), elements(48)) << "the first 48, in order";
    EXPECT_EQ(snapshotWith(elements(48)).elements().size(), 48u);

    // 79 letters and the flag are 80 characters, but 81 scalars and 87 bytes. The label limit of
    // 80 counts characters, so the flag stays whole and only a following "!" is dropped. Counting
    // bytes or scalars would cut through the flag.
    const std::string letters79(79, 'a');
    const struct {
        std::string label;
        std::string kept;
    } labels[] = {
        {letters79 + flag, letters79 + flag},
        {letters79 + flag + "!", letters79 + flag},
        {std::string(100, 'x'), std::string(80, 'x')},
    };
    for (const auto& c : labels) {
        EXPECT_EQ(OxaSnapshotElement("a", OxaElementRole::card, c.label, false).label(), c.kept);
        EXPECT_EQ(OxaCommandChoice("a", c.label).label(), c.kept);
    }

    std::vector<OxaCommandChoice> thirteen;
    // The IDs run from "0" to "12". Keeping twelve from the front leaves "11" as the last, which
    // shows that the tail is dropped. The reason text has its own limit of 120.
    for (int i = 0; i < 13; ++i) thirteen.emplace_back(std::to_string(i), "C");
    const OxaCommandAvailability bounded("open_leak", false, std::string(150, 'r'), thirteen);
    EXPECT_EQ(bounded.reason(), std::string(120, 'r'));
    ASSERT_TRUE(bounded.choices());
    EXPECT_EQ(bounded.choices()->size(), 12u);
    EXPECT_EQ(bounded.choices()->back().id(), "11");
}

TEST(OxaScreenSnapshot, WritesItsRecordsAsTheContractSays) {
    const struct {
        const char* name;
        Json json;
        std::string text;
    } cases[] = {
        {"no choices", Json(OxaCommandAvailability("sync_now", true)), R"({"available":true,"name":"sync_now"})"},
        {"an empty choice list", Json(OxaCommandAvailability("select_poker_account", true, std::nullopt,
                                                              std::vector<OxaCommandChoice>{})),
         R"({"available":true,"choices":[],"name":"select_poker_account"})"},
        {"a reason and choices",
         Json(OxaCommandAvailability("open_leak", false, "Import hands first.",
                                     std::vector<OxaCommandChoice>{{"vpip", "VPIP / too loose"}})),
         R"({"available":false,"choices":[{"id":"vpip","label":"VPIP / too loose"}],"name":"open_leak","reason":"Import hands first."})"},
        {"facts lose their own kind",
         Json(OxaSnapshotFacts(OxaFactsKind::drill, {{"kind", "x"}, {"street", "flop"}})),
         R"({"kind":"drill","street":"flop"})"},
        {"a home route", Json(OxaSnapshotRoute{}), R"({"detail":{"kind":"home"},"tab":"dashboard"})"},
        {"a hero with nothing", Json(OxaSnapshotHero{}), "{}"},
        {"an element with its command",
         Json(OxaSnapshotElement("dashboard.retry", OxaElementRole::tableCard, "Retry", true, "sync_now")),
         R"({"activatable":true,"command":"sync_now","id":"dashboard.retry","label":"Retry","role":"table_card"})"},
        {"an activity",
         Json(OxaSnapshotActivity{OxaActivityKind::review, "S1", "reviewing", std::nullopt, "S1",
                                  OxaActivityPersonalization::playerConnected}),
         R"({"attemptKey":"S1","id":"S1","kind":"review","personalization":"player_connected","phase":"reviewing"})"},
        {"a snapshot without activity and hero", Json(snapshotWith({})),
         R"({"commands":[],"elements":[],"facts":{"kind":"dashboard_home"},"participation":"listen","registryVersion":7,"route":{"detail":{"kind":"home"},"tab":"dashboard"},"version":3})"},
    };
    // Keys come out sorted at every level, whatever order the members are declared in. An absent
    // optional is left out, while an empty choice list is written as [], so a reader can tell the
    // two apart.
    for (const auto& c : cases) EXPECT_EQ(OxaContractCoding::encode(c.json), c.text) << c.name;
}

TEST(OxaScreenSnapshot, ReadsBackWhatItWritesWithoutApplyingTheBounds) {
    const OxaScreenSnapshot snapshot(
        2, 9,
        OxaSnapshotRoute{OxaRouteTab::settings, OxaRouteDetail{OxaRouteDetailKind::settings, std::nullopt, std::nullopt,
                                                              std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                              std::nullopt, std::string("oxa")},
                         OxaRouteOverlay{OxaRouteOverlayKind::helpCenter, std::string("topic")}},
        OxaSnapshotActivity{OxaActivityKind::drill, "D", "question", std::string("s1"), std::nullopt, std::nullopt},
        OxaSnapshotHero{std::string("Hero"), GameFormat::tournament, std::nullopt, std::nullopt},
        {OxaCommandAvailability("open_route", true)}, elements(2),
        OxaSnapshotFacts(OxaFactsKind::settings, {{"section", "oxa"}, {"count", 2}}), OxaParticipationState::silent);
    // Route overlay, activity and hero are all filled, with some of their members left empty, so a
    // member lost on the way out or back would break the equality.
    EXPECT_EQ(OxaContractCoding::decode<OxaScreenSnapshot>(OxaContractCoding::encode(snapshot)), snapshot);

    // What the sender wrote stays as it is, even beyond the constructors' bounds.
    const auto read = OxaContractCoding::decode<OxaSnapshotElement>(
        R"({"id":"a","role":"card","label":")" + std::string(90, 'x') + R"(","activatable":false,"extra":1})");
    // The 90 characters survive although the constructor would keep 80, and the unknown member
    // "extra" is ignored.
    EXPECT_EQ(read.label().size(), 90u);
}

TEST(OxaScreenSnapshot, RefusesFactsWithoutAKnownKind) {
    // Caught by hand because the error's kind and text are checked too, which EXPECT_THROW alone
    // would not do. ADD_FAILURE is reached only when nothing was thrown.
    try {
        OxaContractCoding::decode<OxaSnapshotFacts>(R"({"street":"flop"})");
        ADD_FAILURE() << "facts without a kind were read";
    } catch (const JsonDecodingError& error) {
        EXPECT_EQ(error.kind(), JsonDecodingError::Kind::keyNotFound);
        EXPECT_EQ(error.debugDescription(), "facts.kind is required");
    }
    try {
        OxaContractCoding::decode<OxaSnapshotFacts>(R"({"kind":"lobby"})");
        ADD_FAILURE() << "an unknown kind was read";
    } catch (const JsonDecodingError& error) {
        // A kind that is present but unknown counts as corrupted data, while a missing one is
        // keyNotFound as above.
        EXPECT_EQ(error.kind(), JsonDecodingError::Kind::dataCorrupted);
    }
    // Enum names must match in case: the role is written as "table_card", so the upper-case form
    // is refused.
    EXPECT_THROW(OxaContractCoding::decode<OxaSnapshotElement>(
                     R"({"id":"a","role":"TABLE_CARD","label":"x","activatable":false})"),
                 JsonDecodingError);
    // Availability has no default, so a command without "available" cannot be read.
    EXPECT_THROW(OxaContractCoding::decode<OxaCommandAvailability>(R"({"name":"a"})"), JsonDecodingError);
}

TEST(OxaFactsPayload, CarriesTheKindInsideOneCanonicalDocument) {
    const struct {
        const char* name;
        OxaFactsKind kind;
        OxaJSONValue::Object fields;
        std::string json;
    } rows[] = {
        {"a whole number written as an integer", OxaFactsKind::drill, {{"step", OxaJSONValue(3.0)}},
         R"({"kind":"drill","step":3})"},
        {"a field named kind loses to the kind", OxaFactsKind::settings,
         {{"kind", OxaJSONValue("dashboard_home")}, {"section", OxaJSONValue("oxa")}},
         R"({"kind":"settings","section":"oxa"})"},
        {"keys sorted, nested ones too, no whitespace", OxaFactsKind::dashboardHome,
         {{"z", OxaJSONValue(0.5)}, {"a", OxaJSONValue::object({{"y", OxaJSONValue(true)}, {"b", OxaJSONValue()}})}},
         R"({"a":{"b":null,"y":true},"kind":"dashboard_home","z":0.5})"},
    };
    for (const auto& row : rows) {
        // The kind argument overrides a field of the same name, and a whole number loses its
        // fraction: 3.0 is written as 3, while 0.5 stays as it is.
        const OxaFactsPayload payload = canonicalFactsPayload(row.kind, row.fields);
        EXPECT_EQ(payload.kind, row.kind) << row.name;
        EXPECT_EQ(payload.json, row.json) << row.name;
    }
    EXPECT_THROW(canonicalFactsPayload(OxaFactsKind::drill, {{"step", OxaJSONValue(std::nan(""))}}),
                 JsonEncodingError)
        << "a value JSON cannot carry is refused, never written as null";
}

} // namespace
} // namespace oxa
