/*
 * Checks how a help catalogue is read from JSON, from the text a loader returns to the lookups
 * made on the finished registry. The helpers build a valid catalogue, a test changes it, and
 * load() turns it into text and passes it on through an in-memory loader. Faults come out in two
 * kinds: content that cannot be decoded raises JsonDecodingError, while a decoded catalogue whose
 * ids clash or point nowhere raises HelpCatalogError. The last test goes the other way, from a
 * record back to JSON.
 */
#include "application/help/HelpCatalogRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace oxa {
namespace {

class MemoryHelpResources final : public HelpResourceLoading {
public:
    // The std::less<> comparator lets find() take the string_view as it is, without building a
    // std::string for the lookup.
    std::map<std::string, std::string, std::less<>> files;
    mutable std::vector<std::string> requests;

    std::string loadHelpResource(std::string_view name) const override {
        // Noted before the lookup, so a request that ends in the exception is counted as well.
        requests.emplace_back(name);
        const auto found = files.find(name);
        if (found == files.end()) throw std::runtime_error("no resource " + std::string(name));
        return found->second;
    }
};

Json sectionJson(const std::string& id, std::vector<std::string> topicIDs) {
    return Json{{"id", id}, {"title", "Title " + id}, {"summary", "Summary " + id}, {"topicIDs", topicIDs}};
}

// The related id "nowhere" names no topic in the catalogues below. A check that rejected unknown
// related ids would stop the good catalogue from loading.
Json topicJson(const std::string& id, const std::string& sectionID = "overview") {
    return Json{{"id", id},
                {"sectionID", sectionID},
                {"title", "Title " + id},
                {"summary", "Summary " + id},
                {"articleSections", Json::array({Json{{"title", "How it is detected"}, {"body", "Body"}}})},
                {"relatedTopicIDs", Json::array({"nowhere"})}};
}

// The loader is a local and is gone when the registry is returned, so the registry must have read
// all it needs inside its constructor.
HelpCatalogRegistry load(const Json& file) {
    MemoryHelpResources resources;
    resources.files["help_topics.en.v1.json"] = json::dump(file);
    return HelpCatalogRegistry(resources);
}

Json catalogue(std::vector<Json> sections, std::vector<Json> topics) {
    return Json{{"version", 1}, {"sections", sections}, {"topics", topics}};
}

// Trace of the last case: "a" in overview exists, live-tables passes "a" and stops at "gone", so
// "lost" and the "missing" of settings are not reported.
TEST(HelpCatalogRegistryTest, AWrongCatalogueFailsWithTheFirstFaultInCheckingOrder) {
    struct Case {
        const char* reason;
        Json file;
        std::string message;
    };
    const std::vector<Case> cases{
        {"two overview sections, and a duplicate topic too: sections are checked first",
         catalogue({sectionJson("overview", {}), sectionJson("dashboard", {}), sectionJson("overview", {})},
                   {topicJson("a"), topicJson("a")}),
         "Duplicate help section id 'overview' found in help_topics.en.v1.json."},
        {"a topic id twice",
         catalogue({sectionJson("overview", {"a"})}, {topicJson("a"), topicJson("b"), topicJson("a")}),
         "Duplicate help topic id 'a' found in help_topics.en.v1.json."},
        {"the first missing reference in file order names its section",
         catalogue({sectionJson("overview", {"a"}), sectionJson("live-tables", {"a", "gone", "lost"}),
                    sectionJson("settings", {"missing"})},
                   {topicJson("a")}),
         "Help section 'live-tables' references missing topic 'gone'."},
    };
    for (const Case& c : cases) {
        try {
            load(c.file);
            ADD_FAILURE() << c.reason << ": loaded";
        } catch (const HelpCatalogError& error) {
            EXPECT_EQ(error.description(), c.message) << c.reason;
        }
    }
}

TEST(HelpCatalogRegistryTest, MalformedFilesFailDecoding) {
    struct Case {
        const char* reason;
        Json file;
    };
    // Each bad topic starts as a complete one and differs in a single key, so no other field can
    // cause the failure.
    Json noRelated = topicJson("a");
    noRelated.erase("relatedTopicIDs");
    Json noArticle = topicJson("a");
    noArticle.erase("articleSections");
    Json badTooltip = topicJson("a");
    badTooltip["tooltip"] = Json{{"text", "x"}};
    const std::vector<Case> cases{
        {"a section id outside the eight", catalogue({sectionJson("Overview", {})}, {})},
        {"a topic section id outside the eight", catalogue({}, {topicJson("a", "leak_library")})},
        {"a topic without related ids", catalogue({}, {noRelated})},
        {"a topic without an article", catalogue({}, {noArticle})},
        {"a tooltip without overview", catalogue({}, {badTooltip})},
        {"no version", Json{{"sections", Json::array()}, {"topics", Json::array()}}},
        {"a version with a fraction", Json{{"version", 1.5}, {"sections", Json::array()}, {"topics", Json::array()}}},
    };
    for (const Case& c : cases) EXPECT_THROW(load(c.file), JsonDecodingError) << c.reason;

    MemoryHelpResources broken;
    broken.files["help_topics.en.v1.json"] = "{\"version\": 1,";
    EXPECT_THROW(HelpCatalogRegistry{broken}, JsonDecodingError);
}

TEST(HelpCatalogRegistryTest, TheLoaderIsAskedOnceAndItsErrorPassesUnchanged) {
    MemoryHelpResources resources;
    // Braces matter: as a statement, HelpCatalogRegistry(resources) with parentheses would declare
    // a new variable called resources instead of building a registry from this one.
    EXPECT_THROW(HelpCatalogRegistry{resources}, std::runtime_error);
    resources.files["help_topics.en.v1.json"] = json::dump(catalogue({}, {}));
    // Drops the name noted by the failed attempt above; otherwise the list would hold two entries
    // below.
    resources.requests.clear();
    HelpCatalogRegistry{resources};
    EXPECT_EQ(resources.requests, std::vector<std::string>{"help_topics.en.v1.json"});
}

// Membership comes from a section's topicIDs, not from the topic's own sectionID: "b" says
// "overview" and still appears under dashboard.
TEST(HelpCatalogRegistryTest, SectionsListTheirTopicsInTheirOwnOrder) {
    Json withTooltip = topicJson("shared", "dashboard");
    withTooltip["tooltip"] = Json{{"overview", "Short text"}};
    const HelpCatalogRegistry registry =
        load(catalogue({sectionJson("dashboard", {"shared", "b"}), sectionJson("settings", {}),
                        sectionJson("overview", {"b", "shared"})},
                       {topicJson("b"), withTooltip, topicJson("orphan")}));

    EXPECT_EQ(registry.sectionIDs(),
              (std::vector{HelpSectionID::dashboard, HelpSectionID::settings, HelpSectionID::overview}));

    const auto ids = [](const std::vector<HelpTopic>& topics) {
        std::vector<std::string> result;
        for (const HelpTopic& topic : topics) result.push_back(topic.id.rawValue);
        return result;
    };
    EXPECT_EQ(ids(registry.topics(HelpSectionID::dashboard)), (std::vector<std::string>{"shared", "b"}));
    EXPECT_EQ(ids(registry.topics(HelpSectionID::overview)), (std::vector<std::string>{"b", "shared"}));
    EXPECT_TRUE(registry.topics(HelpSectionID::settings).empty());
    // A topic listed twice comes twice; one listed nowhere is only found by id.
    EXPECT_EQ(ids(registry.allTopics()), (std::vector<std::string>{"shared", "b", "b", "shared"}));
    ASSERT_TRUE(registry.topic("orphan"));
    EXPECT_EQ(registry.topic("orphan")->sectionID, HelpSectionID::overview);

    // A section without a record has no heading and no topics.
    EXPECT_EQ(registry.sectionHeading(HelpSectionID::handReplay), std::nullopt);
    EXPECT_TRUE(registry.topics(HelpSectionID::handReplay).empty());
    EXPECT_EQ(registry.sectionHeading(HelpSectionID::settings),
              (std::pair<std::string, std::string>{"Title settings", "Summary settings"}));

    const HelpTopic shared = *registry.topic("shared");
    EXPECT_EQ(shared.tooltip, (HelpTooltipContent{"Short text", std::nullopt}));
    EXPECT_EQ(registry.topic("b")->tooltip, std::nullopt);
    // Related ids are kept even when they name no topic.
    EXPECT_EQ(shared.relatedTopicIDs, std::vector<HelpTopicID>{"nowhere"});
    // The read-aloud id joins the topic id and the block title, spaces included, so rewording a
    // title changes the id.
    EXPECT_EQ(shared.articleSections.front().readAloudID(shared.id), "help.shared.How it is detected");
}

TEST(HelpCatalogRegistryTest, RecordsAreWrittenBackWithTheSameKeys) {
    // With no tooltip the key is left out altogether rather than written as null; an extra key
    // would make the two objects unequal.
    HelpTopicRecord record{"a", HelpSectionID::liveTables, "T", "S", std::nullopt, {{"x", "y"}}, {"b"}};
    EXPECT_EQ(json::encode(record), (Json{{"id", "a"},
                                           {"sectionID", "live-tables"},
                                           {"title", "T"},
                                           {"summary", "S"},
                                           {"articleSections", Json::array({Json{{"title", "x"}, {"body", "y"}}})},
                                           {"relatedTopicIDs", Json::array({"b"})}}));
    // The topic id held in the tooltip is not written. The overview text alone reaches the JSON,
    // just as a tooltip read from a file has no id.
    record.tooltip = HelpTooltipContent{"O", HelpTopicID("a")};
    EXPECT_EQ(json::encode(record)["tooltip"], (Json{{"overview", "O"}}));
}

} // namespace
} // namespace oxa
