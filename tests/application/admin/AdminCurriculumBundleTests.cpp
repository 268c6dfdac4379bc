/*
 * Checks how a folder of edited curriculum files becomes one upload envelope, and how a stored
 * envelope is written back out as such a folder. The load tests put small files into a folder,
 * call load, and compare either the resulting bundle or a short text for the error it threw. The
 * export tests take a snapshot of the folder, make one chosen write or rename fail, and require
 * the same names and bytes afterwards. All folders lie inside a temporary directory held by the
 * fixture, so nothing is shared between tests.
 */
#include "application/admin/AdminCurriculumBundle.h"

#include "application/academy/AuthoredCurriculumEnvelope.h"
#include "application/admin/AdminTestRecords.h"
#include "domain/academy/AcademyCatalogError.h"
#include "support/Files.h"
#include "support/Json.h"

#include <gtest/gtest.h>

#include <memory>

#include <QTemporaryDir>

#include <filesystem>
#include <map>

namespace oxa::testing {
namespace {

namespace fs = std::filesystem;

// Expected when the caller requires a source file and the folder has none.
const std::string bundleMissingSource = "Invalid Academy curriculum: Missing curriculum-source.json. Export the current "
                                  "curriculum, reapply your edits, and keep all three files together.";
// Expected when the source file is readable JSON but does not hold a base version that is a string
// with more than blanks in it.
const std::string bundleInvalidSource =
    "Invalid Academy curriculum: Invalid export source metadata. Export the current curriculum and reapply your edits.";

// The test framework makes a new fixture object for each test, so each starts with an empty
// temporary directory.
class AdminCurriculumBundleTest : public ::testing::Test {
protected:
    // Asking twice for the same name gives the same folder with its files still in it, so cases
    // that must not mix need different names.
    fs::path folder(const std::string& name = "bundle") {
        const fs::path path = fs::path(temporary.path().toStdString()) / name;
        fs::create_directories(path);
        return path;
    }
    static void put(const fs::path& folder, const std::string& name, const std::string& bytes) {
        writeFileAtomically(folder / name, bytes);
    }
    // Every file of the folder with its bytes.
    // Renames as the file system does, except that the `failing`th call fails.
    static AdminCurriculumBundle::FileRenamer renameFailingAt(int failing) {
        // The count lives behind a shared pointer so that copies of the renamer go on counting
        // together, and so that the lambda can raise it without being mutable.
        return [renames = std::make_shared<int>(0), failing](const fs::path& from, const fs::path& to,
                                                               std::error_code& error) {
            // The failing call returns before anything is moved, as a refused rename would. Later
            // calls work again, so renames made to restore the old files can succeed.
            if (++*renames == failing) {
                error = std::make_error_code(std::errc::permission_denied);
                return;
            }
            fs::rename(from, to, error);
        };
    }
    // The map is ordered by file name, so two snapshots compare equal whatever order the directory
    // is listed in. A leftover temporary or backup file shows up as an extra entry.
    static std::map<std::string, std::string> contents(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files[entry.path().filename().string()] = readWholeFile(entry.path());
        return files;
    }
    // The message of the error `load` throws, or "loaded".
    static std::string loadFailure(const fs::path& folder, bool requiresSource) {
        // Catalogue errors are compared by their full sentence. For JSON and file errors only the
        // kind is returned, which keeps the parser's wording and the temporary path out of the
        // expected texts.
        try {
            AdminCurriculumBundle::load(folder, requiresSource);
        } catch (const AcademyCatalogError& error) {
            return error.description();
        } catch (const JsonDecodingError&) {
            return "JSON reader's error";
        } catch (const FileError&) {
            return "file error";
        }
        return "loaded";
    }

    // Deletes the directory and all it holds when the fixture is destroyed.
    QTemporaryDir temporary;
};

// The same folder is loaded twice, and only the requiresSource argument differs: false gives an
// initial bundle, true gives the missing-source error.
TEST_F(AdminCurriculumBundleTest, AFolderOfTheTwoContentFilesIsAnInitialBundleUnlessAPublishedVersionNeedsTheSource) {
    const fs::path edited = folder("my edit 2");
    put(edited, "curriculum.v1.json", R"({"curriculumVersion": "2026.2", "chapters": []})");
    put(edited, "curriculum_copy.en.v1.json", R"({"locale": "en"})");
    put(edited, "notes.txt", "ignored");

    const AdminCurriculumBundle bundle = AdminCurriculumBundle::load(edited, false);
    // Equality with the whole object also shows what is absent: no base version is added, and
    // nothing of notes.txt gets in.
    EXPECT_EQ(json::parse(bundle.envelopeJSON),
              (Json{{"structure", {{"curriculumVersion", "2026.2"}, {"chapters", Json::array()}}},
                    {"copy", {{"locale", "en"}}}}));
    EXPECT_EQ(bundle.summary, "Folder: my edit 2\n\ncurriculum.v1.json\ncurriculum_copy.en.v1.json\n\n"
                              "Initial curriculum; no published base.\n\n"
                              "This creates a draft. Players see no changes until you publish it.");
    EXPECT_EQ(loadFailure(edited, true), bundleMissingSource);
}

// Each source is tried with and without the two content files. A bad source must give its own
// error both times; if the content were read first, the folder without it would report a file
// error instead.
TEST_F(AdminCurriculumBundleTest, TheSourceFileIsCheckedFirstAndItsVersionKeptAsStored) {
    const struct {
        const char* name;
        const char* source;
        std::string outcome;
    } cases[] = {
        {"a version with spaces", R"({"base_curriculum_version": " 2026.1 ", "note": 3})", "loaded"},
        {"a number", R"({"base_curriculum_version": 20261})", bundleInvalidSource},
        {"only spaces", R"({"base_curriculum_version": "  \n "})", bundleInvalidSource},
        {"no version", R"({"version": "2026.1"})", bundleInvalidSource},
        {"an array", R"(["2026.1"])", bundleInvalidSource},
        {"not JSON", "base 2026.1", "JSON reader's error"},
    };
    for (const auto& c : cases) {
        for (const bool contentIsBroken : {false, true}) {
            // The suffix gives the two runs of a case separate folders. Without it the second run
            // would find the content files of the first and would no longer be broken.
            const fs::path edited = folder(std::string(c.name) + (contentIsBroken ? " broken" : ""));
            put(edited, "curriculum-source.json", c.source);
            if (!contentIsBroken) {
                put(edited, "curriculum.v1.json", "{}");
                put(edited, "curriculum_copy.en.v1.json", "{}");
            }
            // The source is optional here, yet one that is present is still checked.
            const std::string outcome = loadFailure(edited, false);
            if (c.outcome == "loaded")
                EXPECT_EQ(outcome, contentIsBroken ? "file error" : "loaded") << c.name;
            else
                EXPECT_EQ(outcome, c.outcome) << c.name << ", content broken: " << contentIsBroken;
        }
    }

    const fs::path edited = folder("spaced");
    put(edited, "curriculum-source.json", R"({"base_curriculum_version": " 2026.1 "})");
    put(edited, "curriculum.v1.json", "{}");
    put(edited, "curriculum_copy.en.v1.json", "{}");
    const AdminCurriculumBundle bundle = AdminCurriculumBundle::load(edited, true);
    EXPECT_EQ(json::parse(bundle.envelopeJSON).at("base_curriculum_version"), " 2026.1 ");
    // The stored version " 2026.1 " keeps its blanks, hence two spaces before the number and one
    // before the full stop.
    EXPECT_NE(bundle.summary.find("Edited from version  2026.1 ."), std::string::npos) << bundle.summary;
}

// In the first case both files are bad, and the error names the structure. Text that parses to an
// array gets the sentence with the file name; text that does not parse gets the reader's error.
TEST_F(AdminCurriculumBundleTest, TheStructureIsParsedBeforeTheCopy) {
    const struct {
        const char* structure;
        const char* copy;
        std::string outcome;
    } cases[] = {
        {"[]", "not JSON", "Invalid Academy curriculum: 'curriculum.v1.json' is not a JSON object."},
        {"{}", "[1]", "Invalid Academy curriculum: 'curriculum_copy.en.v1.json' is not a JSON object."},
        {"{}", "not JSON", "JSON reader's error"},
        {"{", "{}", "JSON reader's error"},
    };
    int index = 0;
    for (const auto& c : cases) {
        const fs::path edited = folder("case" + std::to_string(index++));
        put(edited, "curriculum.v1.json", c.structure);
        put(edited, "curriculum_copy.en.v1.json", c.copy);
        EXPECT_EQ(loadFailure(edited, false), c.outcome) << c.structure << " / " << c.copy;
    }
}

// The target starts with old files under all three names, so the round trip also proves that they
// are replaced. The version's id and label differ on purpose, to show which one becomes the base.
TEST_F(AdminCurriculumBundleTest, AnExportReadBackGivesTheStoredMembersAndTheVersionLabelAsBase) {
    const std::string stored = authoredCurriculumEnvelope();
    const fs::path target = folder("export");
    put(target, "curriculum.v1.json", "old structure");
    put(target, "curriculum_copy.en.v1.json", "old copy");
    put(target, "curriculum-source.json", "old source");

    AdminCurriculumBundle::writeExport(adminCurriculumVersion("v-id-1", "published", "2026.1"), stored, target);

    const Json read = json::parse(AdminCurriculumBundle::load(target, true).envelopeJSON);
    const Json original = json::parse(stored);
    EXPECT_EQ(read.at("structure"), original.at("structure"));
    EXPECT_EQ(read.at("copy"), original.at("copy"));
    EXPECT_EQ(read.at("base_curriculum_version"), "2026.1") << "the label, never the id";
    EXPECT_EQ(contents(target).size(), 3u) << "nothing left beside the three files";
}

TEST_F(AdminCurriculumBundleTest, AFailedExportLeavesTheFolderAsItWas) {
    const fs::path target = folder("export");
    put(target, "curriculum.v1.json", "structure of 2026.0");
    put(target, "curriculum_copy.en.v1.json", "copy of 2026.0");
    put(target, "curriculum-source.json", R"({"base_curriculum_version": "2026.0"})");
    // Taken once and compared after each failure below, so every round also starts from the
    // untouched old set.
    const auto before = contents(target);

    // An export writes three files, so each write gets its turn to fail. A round beyond the last
    // write would see the export succeed, and the expected error would not come.
    for (int failingWrite = 1; failingWrite <= 3; ++failingWrite) {
        int writes = 0;
        const auto write = [&](const fs::path& path, std::string_view bytes) {
            // Throws before any byte is written, with the error type a full disk would give.
            if (++writes == failingWrite) throw FileError(std::make_error_code(std::errc::no_space_on_device), path, "Could not write");
            writeFileAtomically(path, bytes);
        };
        EXPECT_THROW(AdminCurriculumBundle::writeExport(adminCurriculumVersion("v2", "uploaded", "2026.1"),
                                                        authoredCurriculumEnvelope(), target, write),
                     FileError);
        EXPECT_EQ(contents(target), before) << "write " << failingWrite << " failed";
    }

    // A rename that fails part way, whether setting the old set aside or placing the new one,
    // puts the old set back: never files of two versions side by side.
    for (int failingRename = 1; failingRename <= 6; ++failingRename) {
        // Six renames are made when old files exist: three set the old set aside and three place
        // the new one. A new renamer in each round starts the count at zero again.
        const auto rename = renameFailingAt(failingRename);
        EXPECT_THROW(AdminCurriculumBundle::writeExport(adminCurriculumVersion("v2", "uploaded", "2026.1"),
                                                        authoredCurriculumEnvelope(), target, writeFileAtomically, rename),
                     FileError);
        EXPECT_EQ(contents(target), before) << "rename " << failingRename << " failed";
    }
    // Into an empty folder, a failure leaves it empty.
    const fs::path empty = folder("empty");
    for (int failingRename = 1; failingRename <= 3; ++failingRename) {
        // There is nothing to set aside in an empty folder, so only the three placing renames can
        // fail.
        const auto rename = renameFailingAt(failingRename);
        EXPECT_THROW(AdminCurriculumBundle::writeExport(adminCurriculumVersion("v2", "uploaded", "2026.1"),
                                                        authoredCurriculumEnvelope(), empty, writeFileAtomically, rename),
                     FileError);
        EXPECT_TRUE(contents(empty).empty()) << "rename " << failingRename << " failed";
    }

    const struct {
        const char* stored;
        std::string message;
    } documents[] = {
        {R"({"structure": {}})", "Invalid Academy curriculum: Published curriculum envelope is missing 'copy'."},
        {"[]", "Invalid Academy curriculum: Published curriculum envelope is not a JSON object."},
    };
    // The stored text is checked before the folder is touched: an envelope without its copy, or
    // one that is no object, must leave the old export in place.
    for (const auto& document : documents) {
        try {
            AdminCurriculumBundle::writeExport(adminCurriculumVersion("v2", "uploaded"), document.stored, target);
            ADD_FAILURE() << document.stored;
        } catch (const AcademyCatalogError& error) {
            EXPECT_EQ(error.description(), document.message);
        }
        EXPECT_EQ(contents(target), before);
    }
    EXPECT_THROW(AdminCurriculumBundle::writeExport(adminCurriculumVersion("v2", "uploaded"), authoredCurriculumEnvelope(),
                                                    target / "missing"),
                 FileError)
        << "the folder is not made";
}

} // namespace
} // namespace oxa::testing
