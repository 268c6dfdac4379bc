/*
 * Reads and writes a rank as JSON, keyed by field name.
 */
#include "domain/academy/AcademyRankDefinition.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(AcademyRankDefinition, id, title, minimumCompletedLessons)

} // namespace oxa
