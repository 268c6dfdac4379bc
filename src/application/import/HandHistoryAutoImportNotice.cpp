/*
 * Maps automatic import triggers and notice tones to their text values and back, with one table
 * per enum serving both directions.
 */
#include "application/import/HandHistoryAutoImportNotice.h"

#include "support/RawValues.h"

namespace oxa {

namespace {

// A new trigger needs a row here and a larger table size, or it has no text in either direction.
// Changing a text changes what the reverse lookup accepts.
constexpr raw::Table<HandHistoryAutoImportTrigger, 2> triggerValues{{
    {HandHistoryAutoImportTrigger::launch, "launch"},
    {HandHistoryAutoImportTrigger::fileSystemEvent, "fileSystemEvent"},
}};

constexpr raw::Table<HandHistoryAutoImportNoticeTone, 4> handHistoryAutoImportNoticeToneValues{{
    {HandHistoryAutoImportNoticeTone::info, "info"},
    {HandHistoryAutoImportNoticeTone::success, "success"},
    {HandHistoryAutoImportNoticeTone::warning, "warning"},
    {HandHistoryAutoImportNoticeTone::error, "error"},
}};

} // namespace

std::string_view rawValue(HandHistoryAutoImportTrigger trigger) { return raw::valueOf(triggerValues, trigger); }

// The result is optional because a text may match no row.
std::optional<HandHistoryAutoImportTrigger> handHistoryAutoImportTriggerFromRaw(std::string_view raw) {
    return raw::caseOf(triggerValues, raw);
}

std::string_view rawValue(HandHistoryAutoImportNoticeTone tone) { return raw::valueOf(handHistoryAutoImportNoticeToneValues, tone); }

std::optional<HandHistoryAutoImportNoticeTone> handHistoryAutoImportNoticeToneFromRaw(std::string_view raw) {
    return raw::caseOf(handHistoryAutoImportNoticeToneValues, raw);
}

} // namespace oxa
