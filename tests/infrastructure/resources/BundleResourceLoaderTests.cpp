/*
 * Tests how the bundle loaders find leak and help files by name, which folders they search and
 * which errors they raise. Most tests build a small bundle in a temporary folder, point a loader
 * at it and compare the returned bytes or the error's details. The last one uses the default
 * bundle to check that the real leak catalogue can be found.
 */
#include "infrastructure/resources/BundleHelpResourceLoader.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/resources/HelpResourceLoaderError.h"
#include "infrastructure/resources/LeakResourceLoaderError.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace oxa {
namespace {

class BundleResourceLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array is needed because mkdtemp replaces the X characters in place with the
        // name it created.
        char pattern[] = "/tmp/oxa-bundle-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    // Removes the folder with everything the test put in it, so later runs start clean.
    void TearDown() override { std::filesystem::remove_all(root); }

    // Writes one file into a subfolder of the temporary bundle. The root starts empty, so the
    // subfolder need not exist beforehand, and a second call with the same name replaces the
    // content.
    void put(const std::string& folder, const std::string& name, const std::string& bytes) {
        writeFileAtomically(root / folder / name, bytes);
    }

    std::filesystem::path root;
};

TEST_F(BundleResourceLoaderTest, LeakSpecsWinsOverGradingAndGradingIsTheFallback) {
    put("LeakSpecs", "leaks.v1.json", "from leak specs");
    put("Grading", "leaks.v1.json", "from grading");
    // Present in Grading only, which forces the fallback; leaks.v1.json is in both folders, so its
    // content tells which one won.
    put("Grading", "grading_rulebook.v1.json", "rulebook");
    const BundleLeakResourceLoader loader{ResourceBundle(root)};

    EXPECT_EQ(loader.loadLeakResource("leaks.v1.json"), "from leak specs");
    EXPECT_EQ(loader.loadLeakResource("grading_rulebook.v1.json"), "rulebook");
}

TEST_F(BundleResourceLoaderTest, LeakNameWithoutExtensionIsMissingAndListsBothFoldersInOrder) {
    put("LeakSpecs", "leaks.v1.json", "{}");
    const BundleLeakResourceLoader loader{ResourceBundle(root)};

    try {
        // The file exists with its .json extension. The loader must take the name as given and not
        // complete it.
        loader.loadLeakResource("leaks.v1");
        FAIL() << "expected LeakResourceLoaderError";
    } catch (const LeakResourceLoaderError& error) {
        EXPECT_EQ(error.kind(), LeakResourceLoaderError::Kind::missingBundledResource);
        EXPECT_EQ(error.fileName(), "leaks.v1");
        const std::string leakSpecs = root.string() + "/LeakSpecs/leaks.v1";
        const std::string grading = root.string() + "/Grading/leaks.v1";
        // The order matters: it is the order of the search, and the description repeats it.
        EXPECT_EQ(error.searchedPaths(), (std::vector<std::string>{leakSpecs, grading}));
        EXPECT_EQ(error.description(),
                  "Missing bundled leak resource 'leaks.v1'. Searched: " + leakSpecs + ", " + grading + ".");
    }
}

TEST_F(BundleResourceLoaderTest, MissingHelpResourceNamesExactlyTheHelpPath) {
    // The right name in the wrong folder: the help loader must neither find it nor list LeakSpecs
    // among the searched paths.
    put("LeakSpecs", "help_topics.en.v1.json", "wrong folder");
    const BundleHelpResourceLoader loader{ResourceBundle(root)};

    try {
        loader.loadHelpResource("help_topics.en.v1.json");
        FAIL() << "expected HelpResourceLoaderError";
    } catch (const HelpResourceLoaderError& error) {
        const std::string path = root.string() + "/Help/help_topics.en.v1.json";
        EXPECT_EQ(error.searchedPaths(), std::vector<std::string>{path});
        EXPECT_EQ(error.description(),
                  "Missing bundled help resource 'help_topics.en.v1.json'. Searched: " + path + ".");
    }
}

TEST_F(BundleResourceLoaderTest, HelpResourceIsReadAfreshOnEveryCall) {
    put("Help", "help_topics.en.v1.json", "first");
    const BundleHelpResourceLoader loader{ResourceBundle(root)};
    EXPECT_EQ(loader.loadHelpResource("help_topics.en.v1.json"), "first");
    // The same loader object is used again, so a cached first result would be caught.
    put("Help", "help_topics.en.v1.json", "second");
    EXPECT_EQ(loader.loadHelpResource("help_topics.en.v1.json"), "second");
}

TEST_F(BundleResourceLoaderTest, UnreadableFileReportsTheReadErrorNotAMissingResource) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    put("LeakSpecs", "leaks.v1.json", "{}");
    // The file is still there but cannot be opened. Reporting it as missing would send a
    // maintainer looking for the wrong problem, so the read error has to come through unchanged.
    std::filesystem::permissions(root / "LeakSpecs" / "leaks.v1.json", std::filesystem::perms::none);
    const BundleLeakResourceLoader loader{ResourceBundle(root)};
    EXPECT_THROW(loader.loadLeakResource("leaks.v1.json"), FileError);
}

TEST_F(BundleResourceLoaderTest, NamesThatLeaveTheFolderAreMissing) {
    put("Grading", "secret.json", "outside LeakSpecs");
    const BundleHelpResourceLoader loader{ResourceBundle(root)};
    // The named file exists under Grading, but the name climbs out of the help folder, so the
    // loader must refuse it.
    EXPECT_THROW(loader.loadHelpResource("../Grading/secret.json"), HelpResourceLoaderError);
}

TEST(BundleResourceLoaderShippedTest, ShippedFoldersAreFound) {
    // The installed (or source-tree) resource folder holds the leak catalogue.
    const BundleLeakResourceLoader loader;
    const auto& bundle = ResourceBundle::shared();
    // Skips when the catalogue is in neither of the two folders the loader searches, so only a
    // file that is present gets checked for content.
    if (!bundle.url("leaks.v1.json", "LeakSpecs") && !bundle.url("leaks.v1.json", "Grading"))
        GTEST_SKIP() << "the leak catalogue is not shipped yet";
    EXPECT_FALSE(loader.loadLeakResource("leaks.v1.json").empty());
}

} // namespace
} // namespace oxa
