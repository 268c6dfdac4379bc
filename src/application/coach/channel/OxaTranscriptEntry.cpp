/*
 * Turns one transcript line into JSON and back, and bounds its text on creation. The public
 * constructor cuts the text, while decoding fills the fields directly and leaves the length as
 * read. The role travels as a string from the table below, which both directions share.
 */
#include "application/coach/channel/OxaTranscriptEntry.h"

#include "application/coach/contract/OxaContractLimits.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
// These strings end up in the JSON, so changing one changes what earlier data can be read back.
constexpr raw::Table<OxaTranscriptRole, 2> oxaTranscriptRoleTable{{
    {OxaTranscriptRole::player, "player"},
    {OxaTranscriptRole::oxa, "oxa"},
}};
} // namespace

std::string_view rawValue(OxaTranscriptRole role) { return raw::valueOf(oxaTranscriptRoleTable, role); }
std::optional<OxaTranscriptRole> oxaTranscriptRoleFromRaw(std::string_view raw) { return raw::caseOf(oxaTranscriptRoleTable, raw); }
OXA_RAW_VALUE_CODERS(OxaTranscriptRole, oxaTranscriptRoleTable, "OxaTranscriptRole")

OxaTranscriptEntry::OxaTranscriptEntry(OxaTranscriptRole role, std::string_view text, Date at,
                                       std::optional<std::string> activityID, std::optional<bool> interrupted)
    : role_(role), text_(OxaContractLimits::cut(text, OxaContractLimits::maxTranscriptTextLength)), at_(at),
      activityID_(std::move(activityID)), interrupted_(interrupted) {}

void to_json(Json& json, const OxaTranscriptEntry& entry) {
    json = Json::object();
    json["role"] = entry.role();
    json["text"] = entry.text();
    json["at"] = entry.at();
    json::putOptional(json, "activityID", entry.activityID());
    json::putOptional(json, "interrupted", entry.interrupted());
}

// Reads into a fresh entry and assigns it last, so a missing or mistyped field that throws leaves
// the caller's entry as it was.
void from_json(const Json& json, OxaTranscriptEntry& entry) {
    json::requireObject(json);
    OxaTranscriptEntry read;
    read.role_ = json::required<OxaTranscriptRole>(json, "role");
    read.text_ = json::required<std::string>(json, "text");
    read.at_ = json::required<Date>(json, "at");
    read.activityID_ = json::optional<std::string>(json, "activityID");
    read.interrupted_ = json::optional<bool>(json, "interrupted");
    entry = std::move(read);
}

} // namespace oxa
