/*
 * Reads a curriculum folder into an upload envelope, and writes a stored version back out as such
 * a folder. The two directions share the three file names, and the base version an export records
 * is the one load later reads back. Reading checks the base version and that each content file is
 * a JSON object. An export stages its files and swaps them in by renaming, with an undo step for a
 * failure midway.
 */
#include "application/admin/AdminCurriculumBundle.h"

#include "application/academy/AcademyCatalog.h"
#include "application/academy/PublishedCurriculum.h"
#include "domain/academy/AcademyCatalogError.h"
#include "support/Files.h"
#include "support/Json.h"
#include "support/Text.h"
#include "support/Uuid.h"

#include <cerrno>
#include <vector>

namespace oxa {
namespace {

const std::string bundleStructureName{AcademyCatalog::structureFileName};
const std::string bundleCopyName{AcademyCatalog::copyFileName};

// A path ending in a slash has an empty last part, so the name is then taken from its parent: both
// "/a/bundle" and "/a/bundle/" give "bundle".
std::string bundleFolderName(const std::filesystem::path& folder) {
    const std::filesystem::path normal = folder.lexically_normal();
    return normal.has_filename() ? normal.filename().string() : normal.parent_path().filename().string();
}

// The base version the source file records, untrimmed; throws the invalid-metadata error.
std::string readBundleBaseVersion(const std::filesystem::path& sourceFile) {
    const Json source = json::parse(readWholeFile(sourceFile));
    // A wrong root type, an absent or non-string member and a blank version share this message. A
    // file that cannot be read or parsed fails on the line above with its own error.
    const auto invalid = [] {
        return AcademyCatalogError::invalid(
            "Invalid export source metadata. Export the current curriculum and reapply your edits.");
    };
    if (!source.is_object()) throw invalid();
    const auto member = source.find("base_curriculum_version");
    if (member == source.end() || !member->is_string()) throw invalid();
    const std::string& version = member->get_ref<const std::string&>();
    if (text::isBlank(version)) throw invalid();
    return version;
}

Json bundleContentObject(const std::string& bytes, const std::string& fileName) {
    Json document = json::parse(bytes);
    if (!document.is_object()) throw AcademyCatalogError::invalid("'" + fileName + "' is not a JSON object.");
    return document;
}

} // namespace

AdminCurriculumBundle AdminCurriculumBundle::load(const std::filesystem::path& folder, bool requiresSource) {
    const std::filesystem::path sourceFile = folder / std::string(sourceFileName);
    std::optional<std::string> baseVersion;
    // The error_code overload does not throw: if the lookup itself fails, exists gives false and
    // the source file is handled as absent.
    std::error_code error;
    if (std::filesystem::exists(sourceFile, error))
        baseVersion = readBundleBaseVersion(sourceFile);
    else if (requiresSource)
        throw AcademyCatalogError::invalid("Missing " + std::string(sourceFileName) +
                                           ". Export the current curriculum, reapply your edits, and keep all "
                                           "three files together.");

    AdminCurriculumBundle bundle;
    bundle.envelopeJSON = makeEnvelope(folder / bundleStructureName, folder / bundleCopyName, baseVersion);
    bundle.summary = "Folder: " + bundleFolderName(folder) + "\n\n" + bundleStructureName + "\n" + bundleCopyName + "\n\n" +
                     (baseVersion ? "Edited from version " + *baseVersion + "." : "Initial curriculum; no published base.") +
                     "\n\nThis creates a draft. Players see no changes until you publish it.";
    return bundle;
}

std::string AdminCurriculumBundle::makeEnvelope(const std::filesystem::path& structureFile,
                                                const std::filesystem::path& copyFile,
                                                const std::optional<std::string>& baseVersion) {
    // Both files are read before either is parsed, so an unreadable copy file is reported ahead of
    // malformed JSON in the structure file.
    const std::string structureBytes = readWholeFile(structureFile);
    const std::string copyBytes = readWholeFile(copyFile);
    Json envelope = Json::object();
    envelope["structure"] = bundleContentObject(structureBytes, structureFile.filename().string());
    envelope["copy"] = bundleContentObject(copyBytes, copyFile.filename().string());
    // Without a base the member is left out, not written as null.
    if (baseVersion) envelope["base_curriculum_version"] = *baseVersion;
    return json::dump(envelope);
}

void AdminCurriculumBundle::writeExport(const CurriculumVersionRow& version, const std::string& storedDocument,
                                        const std::filesystem::path& folder, const FileWriter& write,
                                        const FileRenamer& renameOrNone) {
    const FileRenamer rename = renameOrNone ? renameOrNone
                                            : FileRenamer([](const std::filesystem::path& from,
                                                             const std::filesystem::path& to, std::error_code& error) {
                                                  std::filesystem::rename(from, to, error);
                                              });
    // Both embedded files are pulled out before the folder is touched, so a stored document that
    // lacks one of them throws with nothing written.
    const InMemoryCurriculumResourceLoader loader{storedDocument};
    const std::string structure = loader.loadAcademyResource(bundleStructureName);
    const std::string copy = loader.loadAcademyResource(bundleCopyName);
    const std::string source = json::dumpPretty(Json{{"base_curriculum_version", version.curriculumVersion}});

    std::error_code error;
    // The folder is never created here. is_directory also gives false when the lookup fails, so
    // that case ends in the same error.
    if (!std::filesystem::is_directory(folder, error))
        throw FileError(std::make_error_code(std::errc::no_such_file_or_directory), folder, "Could not write into");

    // The random part keeps the temporary names apart from other files and other exports. Staging
    // inside the target folder keeps each rename within one directory. With an id of X, the
    // structure is staged as ".X.export.curriculum.v1.json" and the file it replaces steps aside
    // as ".X.export.old.curriculum.v1.json".
    const std::string staging = "." + Uuid::random().string() + ".export";
    // The same index means the same file in files, written and swaps; the loops below rely on that
    // order.
    const std::pair<std::string, const std::string*> files[] = {
        {bundleStructureName, &structure}, {bundleCopyName, &copy}, {std::string(sourceFileName), &source}};
    std::vector<std::filesystem::path> written;
    try {
        for (const auto& [name, bytes] : files) {
            const std::filesystem::path staged = folder / (staging + "." + name);
            write(staged, *bytes);
            // Recorded only after the write has returned, so the clean-up below covers the files
            // finished before the one that failed.
            written.push_back(staged);
        }
    } catch (...) {
        for (const auto& staged : written) std::filesystem::remove(staged, error);
        throw;
    }
    // The files being replaced step aside first, then the new ones take their names; a failure
    // on the way puts the old set back, so the folder never holds files of two versions.
    struct Swap {
        // How far one target has got. hadTarget is fixed before any rename, while setAside and
        // placed turn true only after their rename succeeds, so undo reverses just the steps that
        // happened.
        std::filesystem::path target, aside;
        bool hadTarget = false, setAside = false, placed = false;
    };
    std::vector<Swap> swaps;
    for (size_t i = 0; i < written.size(); ++i) {
        const std::filesystem::path target = folder / files[i].first;
        swaps.push_back(Swap{target, folder / (staging + ".old." + files[i].first),
                             std::filesystem::exists(target, error), false, false});
    }
    // Always ends by throwing, which is what stops the loops that call it. If the first file was
    // replaced and the second only set aside, both old files are renamed back, the first one over
    // its new version. A new file that replaced nothing is removed instead.
    auto undo = [&](const std::error_code& failure, const std::filesystem::path& path) {
        // failure refers to the caller's error variable, so the clean-up needs a code of its own
        // or it would overwrite the one to be reported.
        std::error_code ignored;
        for (Swap& swap : swaps) {
            if (swap.placed && !swap.hadTarget) std::filesystem::remove(swap.target, ignored);
            if (swap.setAside) rename(swap.aside, swap.target, ignored);
        }
        // Files already placed no longer exist under their staged names, and removing a missing
        // file does nothing.
        for (const auto& staged : written) std::filesystem::remove(staged, ignored);
        throw FileError(failure, path, "Could not replace");
    };
    for (Swap& swap : swaps) {
        if (!swap.hadTarget) continue;
        rename(swap.target, swap.aside, error);
        if (error) undo(error, swap.target);
        swap.setAside = true;
    }
    for (size_t i = 0; i < written.size(); ++i) {
        rename(written[i], swaps[i].target, error);
        if (error) undo(error, swaps[i].target);
        swaps[i].placed = true;
    }
    // The new set is complete by now, so an old file that cannot be deleted does not fail the
    // export.
    std::error_code ignored;
    for (const Swap& swap : swaps)
        if (swap.setAside) std::filesystem::remove(swap.aside, ignored);
}

void AdminCurriculumBundle::writeExport(const CurriculumVersionRow& version, const std::string& storedDocument,
                                        const std::filesystem::path& folder) {
    writeExport(version, storedDocument, folder, writeFileAtomically);
}

} // namespace oxa
