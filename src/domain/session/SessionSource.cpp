/*
 * Maps a session's source to and from its stored text, with one table behind both lookups and the
 * JSON coders.
 */
#include "domain/session/SessionSource.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The enumerator imported is stored as "import", so the text must not be derived from the
// enumerator's name.
constexpr raw::Table<SessionSource, 2> sessionSourceTable{{
    {SessionSource::imported, "import"},
    {SessionSource::live, "live"},
}};
} // namespace

std::string_view rawValue(SessionSource source) { return raw::valueOf(sessionSourceTable, source); }

std::optional<SessionSource> sessionSourceFromRaw(std::string_view raw) { return raw::caseOf(sessionSourceTable, raw); }

OXA_RAW_VALUE_CODERS(SessionSource, sessionSourceTable, "SessionSource")

} // namespace oxa
