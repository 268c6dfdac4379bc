#pragma once

#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The service's answers about stored Academy curriculum versions, as the admin console reads
// them. Keys are snake_case; a missing required key fails the whole body.
namespace oxa {

// One stored curriculum version; identified by id. `status` is free text: "published" (live),
// "uploaded" (a draft) and "archived" are the ones the console recognises.
struct CurriculumVersionRow {
    std::string id;
    std::string curriculumVersion;
    int64_t schemaVersion = 0;
    std::string locale;
    std::string checksum;
    std::string status;
    std::optional<std::string> uploadedByEmail;
    Date createdAt;
    std::optional<Date> publishedAt;

    friend bool operator==(const CurriculumVersionRow&, const CurriculumVersionRow&) = default;
};

struct CurriculumVersionListResponse {
    std::vector<CurriculumVersionRow> versions;

    friend bool operator==(const CurriculumVersionListResponse&, const CurriculumVersionListResponse&) = default;
};

// Identifiers of the items of one kind that an upload adds, removes and changes.
struct CurriculumDiffSection {
    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::vector<std::string> modified;

    friend bool operator==(const CurriculumDiffSection&, const CurriculumDiffSection&) = default;
};

// How an upload differs from the live curriculum of its time; with isInitial (nothing was
// live) the other fields carry no meaning.
struct CurriculumDiffSummary {
    bool isInitial = false;
    CurriculumDiffSection chapters;
    CurriculumDiffSection lessons;
    CurriculumDiffSection scenarios;
    int64_t copyEdits = 0;
    bool ranksChanged = false;

    friend bool operator==(const CurriculumDiffSummary&, const CurriculumDiffSummary&) = default;
};

// The answer to an upload: the stored draft and its difference from the live curriculum.
struct CurriculumUploadResponse {
    CurriculumVersionRow version;
    CurriculumDiffSummary diff;

    friend bool operator==(const CurriculumUploadResponse&, const CurriculumUploadResponse&) = default;
};

void to_json(Json& json, const CurriculumVersionRow& value);
void from_json(const Json& json, CurriculumVersionRow& value);
void to_json(Json& json, const CurriculumVersionListResponse& value);
void from_json(const Json& json, CurriculumVersionListResponse& value);
void to_json(Json& json, const CurriculumDiffSection& value);
void from_json(const Json& json, CurriculumDiffSection& value);
void to_json(Json& json, const CurriculumDiffSummary& value);
void from_json(const Json& json, CurriculumDiffSummary& value);
void to_json(Json& json, const CurriculumUploadResponse& value);
void from_json(const Json& json, CurriculumUploadResponse& value);

} // namespace oxa
