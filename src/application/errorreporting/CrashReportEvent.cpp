/*
 * Turns crash-report events and their parts into JSON through macros that list the fields to
 * write, with the kind taken from a table of strings. A field added to a struct must also be named
 * in its list here to be sent.
 */
#include "application/errorreporting/CrashReportEvent.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<CrashReportEvent::Kind, 4> crashReportEventKindTable{{
    {CrashReportEvent::Kind::error, "error"},
    {CrashReportEvent::Kind::crash, "crash"},
    {CrashReportEvent::Kind::hang, "hang"},
    {CrashReportEvent::Kind::httpFailure, "http_failure"},
}};
} // namespace

std::string_view rawValue(CrashReportEvent::Kind kind) { return raw::valueOf(crashReportEventKindTable, kind); }
OXA_RAW_VALUE_ENCODER(CrashReportEvent::Kind)

using CrashReportException = CrashReportEvent::Exception;

// The exception has no such line because its keys are single words.
OXA_JSON_SNAKE_CASE(CrashReportBreadcrumb)
OXA_JSON_ENCODER(CrashReportBreadcrumb, timestamp, level, category, type, message, data)
OXA_JSON_ENCODER(CrashReportException, type, value, mechanism)
OXA_JSON_SNAKE_CASE(CrashReportEvent)
OXA_JSON_ENCODER(CrashReportEvent, eventID, timestamp, kind, level, release, environment, userID, tags, contexts,
                breadcrumbs, exception, requestURL)

} // namespace oxa
