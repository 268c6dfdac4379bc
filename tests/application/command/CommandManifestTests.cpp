/*
 * Checks that the command manifest is reproducible to the byte, because a hash is compared along
 * with it. The document is held against a golden file, then parsed back and hashed again, then
 * built from a version that cannot be encoded. The last test writes single argument schemas as
 * canonical JSON and shows which keys appear under which conditions.
 */
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "TestPaths.h"
#include "application/command/AppCommandDescriptor.h"
#include "application/command/AppCommandManifest.h"
#include "application/command/CommandManifest.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace oxa {
namespace {

// Nothing is trimmed or normalised here, so a changed line ending in the fixture is enough to
// break the comparison.
std::string fixture(const char* name) {
    return readWholeFile(oxa::test::fixturesDir() / "command" / name);
}

// The golden document was written from the command tables by a separate script and reviewed
// by hand; every byte of it enters the hash the coach service compares.
TEST(CommandManifest, IsTheReviewedDocumentAndItsHash) {
    // The version is part of the document, so this text, the golden file and the expected hash
    // belong together and change together.
    const CommandManifest manifest("1.4.2 (318)");
    EXPECT_EQ(manifest.appVersion, "1.4.2 (318)");
    EXPECT_EQ(manifest.document, fixture("manifest-linux-1.4.2-318.json"));
    EXPECT_EQ(manifest.hash, "8d9647d22505388d6000cd8bf86bf78b9d9c167fda35a103ca17b87a045d9f9c");
    EXPECT_EQ(CommandManifest("1.4.2 (318)"), manifest) << "the same version gives the same bytes";
    // A new version changes the hash even when the commands stay the same.
    EXPECT_NE(CommandManifest("1.4.3").hash, manifest.hash);
}

TEST(CommandManifest, ReadsBackIntoTheManifestItWasWrittenFrom) {
    const CommandManifest manifest("2.0");
    // Reads the text through the ordinary JSON conversion, so a field that is written but not
    // read, or the reverse, shows up as an inequality.
    const auto decoded = Json::parse(manifest.document).get<OxaManifest>();
    EXPECT_EQ(decoded, AppCommandManifest::manifest(OxaPlatform::linux, "2.0"));
    EXPECT_EQ(decoded.platform, OxaPlatform::linux);
    // The hash is computed anew from the parsed manifest and has to equal the stored one, so the
    // trip through text changes nothing that is hashed.
    EXPECT_EQ(OxaManifestHash::compute(decoded), manifest.hash);
}

TEST(CommandManifest, IsEmptyWhenTheManifestCannotBeWritten) {
    // The byte 0xff cannot occur in UTF-8, so JSON text cannot be written from it. The constructor
    // still has to return normally.
    const CommandManifest manifest("1.0\xff"); // a version text that is not UTF-8
    EXPECT_EQ(manifest.document, "");
    // The hash is not empty in this case, so a caller has to look at the document to notice the
    // failure.
    EXPECT_EQ(manifest.hash, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(AppCommandManifest, WritesArgumentSchemas) {
    // The descriptor is dereferenced unchecked, so the name must exist. The canonical text puts
    // keys in alphabetical order, which the expected strings below follow.
    const auto schemaOf = [](std::string_view name) {
        return OxaCanonicalJSON::string(
            AppCommandManifest::argumentSchema(AppCommandDescriptor::byName(name)->argumentSchema));
    };
    // No arguments means a bare object, without the "type" and "additionalProperties" that the
    // other schemas carry.
    EXPECT_EQ(schemaOf("go_back"), "{}");
    // The one field is optional, and "required" is then left out instead of being written as an
    // empty list.
    EXPECT_EQ(schemaOf("open_help_topic"),
              R"({"additionalProperties":false,"properties":{"topicID":{"description":"A Help Center topic identifier.",)"
              R"("type":"string"}},"type":"object"})");
    // Only handID is listed as required. The integer field also gains a minimum of 0.
    EXPECT_EQ(schemaOf("open_hand"),
              R"({"additionalProperties":false,"properties":{"decisionPointIndex":{"description":"The action index to )"
              R"(pause before.","minimum":0,"type":"integer"},"handID":{"description":"The hand identifier.","type":)"
              R"("string"}},"required":["handID"],"type":"object"})");
    EXPECT_EQ(schemaOf("set_memory_learning_enabled"),
              R"({"additionalProperties":false,"properties":{"enabled":{"description":"Whether OXA learns from )"
              R"(chats.","type":"boolean"}},"required":["enabled"],"type":"object"})");
    // A field list with the same name twice keeps the later property.
    const CommandArgumentSchema repeated{{{"a", CommandArgumentField::Kind::string, false, "first", std::nullopt},
                                          {"a", CommandArgumentField::Kind::integer, false, "second", std::nullopt}}};
    // Nothing of "first" remains, neither its description nor its string type. The minimum comes
    // from the integer kind, as the field itself gives none.
    EXPECT_EQ(OxaCanonicalJSON::string(AppCommandManifest::argumentSchema(repeated)),
              R"({"additionalProperties":false,"properties":{"a":{"description":"second","minimum":0,)"
              R"("type":"integer"}},"type":"object"})");
    // An empty list still writes its "enum".
    EXPECT_EQ(OxaCanonicalJSON::string(AppCommandManifest::propertySchema(
                  {"x", CommandArgumentField::Kind::string, true, "d", std::vector<std::string>{}})),
              R"({"description":"d","enum":[],"type":"string"})");
}

} // namespace
} // namespace oxa
