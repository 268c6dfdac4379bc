#pragma once

#include "domain/admin/CurriculumVersionRecords.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace oxa {

// A curriculum folder read for upload: the envelope to send and the summary the upload
// confirmation shows. The folder holds "curriculum.v1.json" (the structure),
// "curriculum_copy.en.v1.json" (the English copy) and "curriculum-source.json"
// ({"base_curriculum_version": the version the edit started from}); other files are ignored.
struct AdminCurriculumBundle {
    // {"structure", "copy", and "base_curriculum_version" when the source file gave one}, compact.
    std::string envelopeJSON;
    std::string summary;

    static constexpr std::string_view sourceFileName = "curriculum-source.json";

    // Reads and checks the folder. The source file, when present, is checked first whatever
    // `requiresSource` says, before either content file is opened; when absent it is an error
    // only with `requiresSource` (a published version exists). Throws AcademyCatalogError
    // invalid with the folder's own messages, or the file system's or JSON reader's error.
    static AdminCurriculumBundle load(const std::filesystem::path& folder, bool requiresSource);
    // The envelope of the two content files: the structure is read and checked before the copy.
    static std::string makeEnvelope(const std::filesystem::path& structureFile, const std::filesystem::path& copyFile,
                                    const std::optional<std::string>& baseVersion);

    // Writes one file's bytes; throws on failure.
    using FileWriter = std::function<void(const std::filesystem::path&, std::string_view)>;
    // Gives a file another name, replacing what had it; sets the error on failure.
    using FileRenamer =
        std::function<void(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code&)>;
    // Writes a stored version (its raw detail document) into an existing folder as the three
    // files, recording the version's label as the base. All three are written next to their
    // targets first and take their names only once every one is written; the files they
    // replace are set aside until all three have, and put back when one cannot. So a failure
    // leaves the folder as it was: never a structure and a copy of different versions, which a
    // later upload would send. Throws the loader's AcademyCatalogError, JsonDecodingError or the
    // writer's or renamer's error.
    static void writeExport(const CurriculumVersionRow& version, const std::string& storedDocument,
                            const std::filesystem::path& folder, const FileWriter& write,
                            const FileRenamer& rename = nullptr);
    static void writeExport(const CurriculumVersionRow& version, const std::string& storedDocument,
                            const std::filesystem::path& folder);
};

} // namespace oxa
