#pragma once

#include "application/academy/AcademyCatalog.h"
#include "application/academy/AcademyResourceLoading.h"

#include <map>
#include <string>
#include <string_view>

namespace oxa {

class LeakSpecRegistry;

// The curriculum the service publishes, as one envelope:
// {"structure": the structure file, "copy": the copy file, "curriculum_version", "checksum"}.
// Building one checks the metadata, builds the catalogue from the two embedded files, checks
// that the version matches and joins the shipped leak catalogue. The checksum is carried as
// received and never checked.
struct PublishedCurriculum {
    AcademyCatalog catalog;
    std::map<std::string, std::string> lessonIDByLeakID;
    std::string checksum; // untrimmed

    // Throws the JSON reader's or decoder's JsonDecodingError, or AcademyCatalogError.
    static PublishedCurriculum init(std::string_view envelope, const LeakSpecRegistry& leaks);
    // The member for `fileName` ("structure" for the structure file, "copy" for the copy file)
    // written anew as compact JSON. Throws JsonDecodingError for text that is not JSON,
    // AcademyCatalogError missingResource for any other name and invalid when the envelope or
    // the member is not an object.
    static std::string parse(std::string_view fileName, std::string_view envelope);
};

// Serves the catalogue's two files out of the envelope's bytes.
class InMemoryCurriculumResourceLoader final : public AcademyResourceLoading {
public:
    explicit InMemoryCurriculumResourceLoader(std::string envelopeData) : envelopeData_(std::move(envelopeData)) {}

    const std::string& envelopeData() const { return envelopeData_; }
    std::string loadAcademyResource(std::string_view fileName) const override;

private:
    std::string envelopeData_;
};

} // namespace oxa
