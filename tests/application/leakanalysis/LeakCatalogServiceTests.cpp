/*
 * Checks a catalogue service that is built by loading a leaks.v1.json text from memory, so the
 * specs pass through the real registry loader. The fixture writes four entries (linked, partial,
 * planned, plain) plus matching rulebook thresholds, and each test asks it for a service of its
 * own. The tests then follow one id through name, spec and profile lookups, and look at the
 * registries behind the service. Ids that are not in the catalogue are part of the contract: they
 * give an empty result or the id itself, not an error.
 */
#include "application/leakanalysis/LeakCatalogService.h"
#include "LeakCatalogTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::catalogueText;
using testing::leakJson;
using testing::leakThreshold;
using testing::MemoryLeakResources;
using testing::validRulebook;

class LeakCatalogServiceTest : public ::testing::Test {
protected:
    // Builds the file and the rulebook anew on each call and overwrites the same resource key, so
    // a test can call it without any setup.
    LeakCatalogService catalog() {
        GradingRulebook rulebook = validRulebook();
        // The thresholds are tied to the entries by id, so an id added below needs a threshold
        // here as well.
        rulebook.leakThresholds = {leakThreshold("linked", 0, 30, 20), leakThreshold("partial", 0, 30, 20),
                                   leakThreshold("planned", 0, 30, 20), leakThreshold("plain", 0, 30, 20)};
        Json linked = leakJson("linked");
        linked["displayName"] = "Linked Leak";
        linked["profile"] = Json{{"dimension", "defense_discipline"},
                                 {"gapDirection", "belowTarget"},
                                 {"failureMode", "defense_overcall"}};
        Json partial = leakJson("partial");
        // Leaves out failureMode on purpose: the link must still exist, with that one part empty.
        partial["profile"] = Json{{"dimension", "initiative"}, {"gapDirection", "aboveTarget"}};
        Json planned = leakJson("planned");
        planned["status"] = "planned";
        planned["displayName"] = "Planned Leak";
        resources.files["leaks.v1.json"] = catalogueText({linked, partial, planned, leakJson("plain")});
        // The copy is made by hand rather than loaded, so the leak file is the only resource
        // needed.
        LeakCopyRegistry copy;
        copy.defaults.help = LeakHelpEntry{"what", "why"};
        return LeakCatalogService(LeakSpecRegistry::load(resources, rulebook, ""), copy);
    }

    MemoryLeakResources resources;
};

TEST_F(LeakCatalogServiceTest, NamesKnownLeaksAndFallsBackToTheId) {
    const LeakCatalogService service = catalog();
    EXPECT_EQ(service.displayName("linked"), "Linked Leak");
    EXPECT_EQ(service.displayName("planned"), "Planned Leak");
    // An id that has left the catalogue is its own name, so old stored leaks can still be shown.
    EXPECT_EQ(service.displayName("retired.leak_id"), "retired.leak_id");
    EXPECT_EQ(service.displayName(""), "");
}

TEST_F(LeakCatalogServiceTest, LookupsSeePlannedSpecsButTheListDoesNot) {
    const LeakCatalogService service = catalog();
    ASSERT_TRUE(service.spec("planned"));
    EXPECT_EQ(service.spec("planned")->status, LeakStatus::planned);
    EXPECT_FALSE(service.spec("missing"));
    std::vector<std::string> ids;
    for (const LeakSpec& spec : service.implementedSpecs()) ids.push_back(spec.id);
    // The order is that of the file with the planned entry taken out.
    EXPECT_EQ(ids, (std::vector<std::string>{"linked", "partial", "plain"}));
}

TEST_F(LeakCatalogServiceTest, ProfileLinksCarryTheSpecsProfile) {
    const LeakCatalogService service = catalog();
    EXPECT_EQ(service.profileLink("linked"),
              (PlayerProfileLeakLink{PlayerProfileDimensionID::defenseDiscipline, PlayerProfileGapDirection::belowTarget,
                                     PlayerProfileFailureModeID::defenseOvercall}));
    EXPECT_EQ(service.profileLink("partial"),
              (PlayerProfileLeakLink{PlayerProfileDimensionID::initiative, PlayerProfileGapDirection::aboveTarget,
                                     std::nullopt}));
    // Empty for two different reasons: plain has a spec but no profile, missing has no spec at
    // all.
    EXPECT_FALSE(service.profileLink("plain"));
    EXPECT_FALSE(service.profileLink("missing"));
}

TEST_F(LeakCatalogServiceTest, TheProviderOutlivesTheServiceItWasTakenFrom) {
    // Declared outside the block so that the service is already destroyed when the provider is
    // called; a provider that pointed back into the service would dangle here.
    LeakProfileLinkProvider provider;
    {
        const LeakCatalogService service = catalog();
        provider = service.profileLinkProvider();
    }
    ASSERT_TRUE(provider("linked"));
    EXPECT_EQ(provider("linked")->dimensionID, PlayerProfileDimensionID::defenseDiscipline);
    EXPECT_FALSE(provider("plain"));
}

TEST_F(LeakCatalogServiceTest, ExposesBothRegistriesAndACopyServiceOverTheCopy) {
    const LeakCatalogService service = catalog();
    EXPECT_EQ(service.copyRegistry().defaults.help, (LeakHelpEntry{"what", "why"}));
    EXPECT_EQ(service.copyService().registry.defaults.help, service.copyRegistry().defaults.help);
    // Planned entries count here, so this is four while implementedSpecs() gives three.
    EXPECT_EQ(service.specRegistry().leaks().size(), 4u);
    EXPECT_EQ(service.rulebook().leakThresholds.size(), 4u);
}

} // namespace
} // namespace oxa
