#pragma once

#include "support/Date.h"
#include "support/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Who said a line of the conversation: the player ("player") or the coach ("oxa").
enum class OxaTranscriptRole { player, oxa };
inline constexpr std::array<OxaTranscriptRole, 2> allOxaTranscriptRoles{OxaTranscriptRole::player,
                                                                       OxaTranscriptRole::oxa};
std::string_view rawValue(OxaTranscriptRole role);
std::optional<OxaTranscriptRole> oxaTranscriptRoleFromRaw(std::string_view raw);
void to_json(Json& json, const OxaTranscriptRole& role);
void from_json(const Json& json, OxaTranscriptRole& role);

// One line of the recent conversation a coach turn carries. Made only through its constructor,
// which cuts the text to 2000 characters. Equal lines have the same instant.
class OxaTranscriptEntry {
public:
    OxaTranscriptEntry() = default;
    OxaTranscriptEntry(OxaTranscriptRole role, std::string_view text, Date at,
                       std::optional<std::string> activityID = std::nullopt,
                       std::optional<bool> interrupted = std::nullopt);

    OxaTranscriptRole role() const { return role_; }
    const std::string& text() const { return text_; }
    Date at() const { return at_; }
    const std::optional<std::string>& activityID() const { return activityID_; }
    // Set when the line was cut off before it finished.
    const std::optional<bool>& interrupted() const { return interrupted_; }

    friend bool operator==(const OxaTranscriptEntry&, const OxaTranscriptEntry&) = default;
    // Decoding keeps what it reads: bounds are the sender's.
    friend void from_json(const Json& json, OxaTranscriptEntry& entry);

private:
    OxaTranscriptRole role_ = OxaTranscriptRole::player;
    std::string text_;
    Date at_;
    std::optional<std::string> activityID_;
    std::optional<bool> interrupted_;
};

// {"role", "text", "at"} and the optional keys when present; "at" as RFC 3339 text under the
// contract's coding.
void to_json(Json& json, const OxaTranscriptEntry& entry);

} // namespace oxa
