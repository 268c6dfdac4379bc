/*
 * Maps feedback tones to and from their text values through one table, and picks the headline for
 * a folder scan or a single-file import. Both tone conversions read the same table, so they cannot
 * drift apart.
 */
#include "application/import/ImportFeedback.h"

#include "support/RawValues.h"

namespace oxa {

namespace {

// The array size is part of the type: a new tone needs its own row and a larger count.
constexpr raw::Table<ImportFeedback::Tone, 4> importFeedbackToneValues{{
    {ImportFeedback::Tone::info, "info"},
    {ImportFeedback::Tone::success, "success"},
    {ImportFeedback::Tone::warning, "warning"},
    {ImportFeedback::Tone::error, "error"},
}};

} // namespace

std::string_view rawValue(ImportFeedback::Tone tone) { return raw::valueOf(importFeedbackToneValues, tone); }

std::optional<ImportFeedback::Tone> importFeedbackToneFromRaw(std::string_view raw) {
    return raw::caseOf(importFeedbackToneValues, raw);
}

namespace importOperation {

std::string_view failureTitle(ImportOperation operation) {
    // Anything other than a folder scan gets the single-file wording, here and in the two titles
    // below.
    return operation == ImportOperation::directoryScan ? "Folder scan could not finish" : "File could not be imported";
}

std::string_view attentionTitle(ImportOperation operation) {
    return operation == ImportOperation::directoryScan ? "Folder scan needs attention" : "Import needs attention";
}

std::string_view successTitle(ImportOperation operation) {
    return operation == ImportOperation::directoryScan ? "Folder scan complete" : "Import complete";
}

std::string_view handsAddedTitle(ImportOperation) { return "Hands added"; }

} // namespace importOperation

} // namespace oxa
