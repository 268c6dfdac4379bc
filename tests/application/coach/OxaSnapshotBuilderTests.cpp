/*
 * Tests the builder that turns screen inputs, the element registry and the participation state
 * into numbered snapshots. The version starts at 1 and rises only when a build differs from the
 * one before, including a difference in the registry's version alone; reset starts the count
 * again. The builder is tied to one registry and sees elements registered after its construction.
 * Two further tests cover the delivery-only question on the inputs and the token estimate of a
 * snapshot that cannot be encoded.
 */
#include "application/coach/contract/OxaSnapshotBuilder.h"
#include "application/coach/CoachTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace oxa {
namespace {

using testing::card;

// Returns equal inputs on every call, so two builds from separate calls count as unchanged. The
// integer 1200 is the starting point for the fact rows below.
OxaSnapshotInputs dashboardInputs() {
    return OxaSnapshotInputs{OxaSnapshotRoute{}, std::nullopt,
                             OxaSnapshotHero{std::string("Hero"), GameFormat::cash, std::nullopt, std::nullopt},
                             {OxaCommandAvailability("open_route", true)},
                             OxaSnapshotFacts(OxaFactsKind::dashboardHome, {{"hands", 1200}})};
}

TEST(OxaSnapshotBuilder, NumbersASnapshotAnewOnlyWhenSomethingInItChanged) {
    const struct {
        const char* change;
        std::function<void(OxaSnapshotInputs&, OxaElementRegistry&, OxaParticipationState&)> apply;
        // The version expected from the second build; the first one is 1 in every row.
        int64_t version;
    } rows[] = {
        {"nothing", [](auto&, auto&, auto&) {}, 1},
        {"the participation", [](auto&, auto&, OxaParticipationState& p) { p = OxaParticipationState::silent; }, 2},
        {"the route", [](OxaSnapshotInputs& i, auto&, auto&) { i.route.tab = OxaRouteTab::profile; }, 2},
        {"a fact", [](OxaSnapshotInputs& i, auto&, auto&) {
             i.facts = OxaSnapshotFacts(OxaFactsKind::dashboardHome, {{"hands", 1201}});
         }, 2},
        {"a fact's case: 1200 as a number", [](OxaSnapshotInputs& i, auto&, auto&) {
             // The integer 1200 and the floating-point 1200.0 count as different facts although
             // the numbers are equal, so the version rises.
             i.facts = OxaSnapshotFacts(OxaFactsKind::dashboardHome, {{"hands", 1200.0}});
         }, 2},
        {"one more command", [](OxaSnapshotInputs& i, auto&, auto&) {
             i.commands.emplace_back("sync_now", true);
         }, 2},
        {"the hero", [](OxaSnapshotInputs& i, auto&, auto&) { i.hero.reset(); }, 2},
        {"an element", [](auto&, OxaElementRegistry& r, auto&) { r.registerElement(card("dashboard.play.card")); }, 2},
        // The same elements at a newer registry version are another screen for the coach.
        {"the registry's version alone", [](auto&, OxaElementRegistry& r, auto&) { r.refresh("dashboard.style.card"); }, 2},
    };
    for (const auto& row : rows) {
        // Registry and builder are new for each row, because a version carried over from the row
        // before would shift the expected numbers.
        OxaElementRegistry registry;
        registry.registerElement(card("dashboard.style.card"));
        OxaSnapshotBuilder builder(registry);
        OxaSnapshotInputs inputs = dashboardInputs();
        OxaParticipationState participation = OxaParticipationState::live;
        EXPECT_EQ(builder.build(inputs, participation).version(), 1) << row.change;
        row.apply(inputs, registry, participation);
        const OxaScreenSnapshot next = builder.build(inputs, participation);
        EXPECT_EQ(next.version(), row.version) << row.change;
        EXPECT_EQ(next.registryVersion(), registry.version()) << row.change;
        EXPECT_EQ(next.participation(), participation) << row.change;
        // Building again without a change must keep the number. Otherwise a builder that counted
        // every call would still pass the rows that expect 2.
        EXPECT_EQ(builder.build(inputs, participation).version(), row.version) << row.change << ", built again";
    }
}

TEST(OxaSnapshotBuilder, StartsAgainFromOneAfterAReset) {
    OxaElementRegistry registry;
    OxaSnapshotBuilder builder(registry);
    builder.build(dashboardInputs(), OxaParticipationState::listen);
    builder.build(dashboardInputs(), OxaParticipationState::silent);
    EXPECT_EQ(builder.version(), 2);
    builder.reset();
    // The inputs equal those of the last build before the reset. Version 1 shows that the reset
    // cleared the counter; with the old count kept, the result would still be 2.
    EXPECT_EQ(builder.build(dashboardInputs(), OxaParticipationState::silent).version(), 1);
}

TEST(OxaSnapshotBuilder, CarriesTheRegistrysFirst48Elements) {
    OxaElementRegistry registry;
    for (int i = 0; i < 48; ++i) registry.registerElement(card("e.n" + std::to_string(i)));
    OxaSnapshotBuilder builder(registry);
    EXPECT_EQ(builder.build(dashboardInputs(), OxaParticipationState::listen).elements().size(), 48u);
    // The 49th element falls beyond the limit, so the elements carried stay the same and still end
    // at e.n47. The snapshot nevertheless gets version 2, because registering raised the
    // registry's own version.
    registry.registerElement(card("e.late"));
    const auto snapshot = builder.build(dashboardInputs(), OxaParticipationState::listen);
    ASSERT_EQ(snapshot.elements().size(), 48u);
    EXPECT_EQ(snapshot.elements().back().id(), "e.n47");
    EXPECT_EQ(snapshot.version(), 2) << "the registry's version rose";
}

TEST(OxaSnapshotInputs, IsDeliveryOnlyOnlyForAnActivitySaidToBe) {
    using P = OxaActivityPersonalization;
    // The outer optional says whether there is an activity and the inner one whether that activity
    // has a personalization. An empty std::optional<P>{} thus fills the outer level, unlike
    // std::nullopt.
    const std::vector<std::pair<std::optional<std::optional<P>>, bool>> rows{
        {std::nullopt, false},      // no activity
        {std::optional<P>{}, false}, // no personalization
        {P::playerConnected, false},
        {P::deliveryOnly, true},
    };
    for (const auto& [personalization, deliveryOnly] : rows) {
        OxaSnapshotInputs inputs = dashboardInputs();
        // This tests the outer level only; the dereferenced value below is still an optional and
        // may be empty.
        if (personalization)
            inputs.activity = OxaSnapshotActivity{OxaActivityKind::lesson, "L", "step", std::nullopt, std::nullopt,
                                                  *personalization};
        EXPECT_EQ(inputs.isDeliveryOnly(), deliveryOnly);
    }
}

TEST(OxaSnapshotBuilder, ASnapshotThatCannotBeWrittenCostsTheMost) {
    const OxaScreenSnapshot unwritable(1, 0, OxaSnapshotRoute{}, std::nullopt, std::nullopt, {}, {},
                                       OxaSnapshotFacts(OxaFactsKind::drill, {{"odds", std::nan("")}}),
                                       OxaParticipationState::listen);
    // JSON has no form for NaN. The snapshot can be constructed all the same, and the estimate
    // answers with the largest int64_t instead of throwing or returning a small number that would
    // look cheap.
    EXPECT_EQ(OxaSnapshotBuilder::estimatedTokens(unwritable), std::numeric_limits<int64_t>::max());
}

} // namespace
} // namespace oxa
