/*
 * Defines the JSON conversions of the curriculum version records; an upload answer is read through
 * the coders of its version row and diff summary, which in turn uses those of its sections.
 */
#include "domain/admin/CurriculumVersionRecords.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_SNAKE_CASE(CurriculumVersionRow)
OXA_JSON_CODERS(CurriculumVersionRow, id, curriculumVersion, schemaVersion, locale, checksum, status,
                uploadedByEmail, createdAt, publishedAt)

OXA_JSON_CODERS(CurriculumVersionListResponse, versions)
OXA_JSON_CODERS(CurriculumDiffSection, added, removed, modified)

OXA_JSON_SNAKE_CASE(CurriculumDiffSummary)
OXA_JSON_CODERS(CurriculumDiffSummary, isInitial, chapters, lessons, scenarios, copyEdits, ranksChanged)

OXA_JSON_CODERS(CurriculumUploadResponse, version, diff)

} // namespace oxa
