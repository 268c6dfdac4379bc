/*
 * Builds the texts of the memory list from stored memories and the known poker identities. groups
 * drives the work: it buckets memories by category, sorts them, and calls relativeDate and
 * scopeLabel for the row texts. Nothing is stored between calls; the current time is passed in,
 * while the language comes from ICU's default locale.
 */
#include "application/memory/UserMemoryPresenter.h"

#include "application/presentation/PlatformWording.h"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>

namespace oxa::UserMemoryPresenter {

// The offset is date minus now, so the past is negative and ICU words it as "ago". For 3.5 days
// back, -302400 seconds selects the day unit, -3.5 is cut to -3, and English gives "3 days ago".
std::string relativeDate(Date date, Date now) {
    const double seconds = date.secondsSinceReferenceDate - now.secondsSinceReferenceDate;
    const double magnitude = std::fabs(seconds);
    struct Unit {
        double seconds;
        URelativeDateTimeUnit unit;
    };
    // Ordered from largest to smallest because the loop stops at the first unit that fits. Months
    // count as 30 days and years as 365, so 364 days reads as 12 months.
    static constexpr Unit units[] = {{365.0 * 86400, UDAT_REL_UNIT_YEAR}, {30.0 * 86400, UDAT_REL_UNIT_MONTH},
                                     {7.0 * 86400, UDAT_REL_UNIT_WEEK},   {86400, UDAT_REL_UNIT_DAY},
                                     {3600, UDAT_REL_UNIT_HOUR},          {60, UDAT_REL_UNIT_MINUTE}};
    // Stays in force for offsets under a minute.
    Unit chosen{1, UDAT_REL_UNIT_SECOND};
    for (const Unit& unit : units)
        if (magnitude >= unit.seconds) {
            chosen = unit;
            break;
        }
    // Truncation goes towards zero, so past and future both count whole units elapsed; floor would
    // turn -3.5 days into 4 days ago.
    const double count = std::trunc(seconds / chosen.seconds);
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale::getDefault(), nullptr, UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString text;
    // formatNumeric keeps the number, as in "1 day ago" where format could say "yesterday". If ICU
    // reports an error, the result is an empty string.
    if (U_SUCCESS(status)) formatter.formatNumeric(count, chosen.unit, text, status);
    std::string utf8;
    if (U_SUCCESS(status)) text.toUTF8String(utf8);
    return utf8;
}

std::string scopeLabel(const UserMemory& memory, const std::vector<PokerIdentity>& identities) {
    switch (memory.ownership) {
    case MemoryOwnership::account: return "Shared personal context";
    case MemoryOwnership::legacy: return "Earlier memory · excluded from analysis";
    case MemoryOwnership::scoped: break;
    }
    // A scoped memory without an identity id matches nothing and gets the same label as one whose
    // identity is not in the list.
    const auto identity = std::find_if(identities.begin(), identities.end(), [&](const PokerIdentity& candidate) {
        return memory.pokerIdentityID && candidate.id == *memory.pokerIdentityID;
    });
    if (identity == identities.end()) return "Unavailable poker account";
    const std::string format = !memory.gameFormat                       ? "Unknown format"
                               : *memory.gameFormat == GameFormat::cash ? "Cash"
                                                                        : "Tournaments";
    return std::string(displayName(identity->site)) + " · " + identity->label + " · " + format;
}

std::vector<UserMemoryGroup> groups(const std::vector<UserMemory>& memories, Date now,
                                    const std::vector<PokerIdentity>& identities) {
    // Sorts a copy, leaving the shared category list as it is; categories with equal sort order
    // keep their listed order.
    std::vector<MemoryCategory> categories(allMemoryCategories.begin(), allMemoryCategories.end());
    std::stable_sort(categories.begin(), categories.end(),
                     [](MemoryCategory a, MemoryCategory b) { return sortOrder(a) < sortOrder(b); });
    std::vector<UserMemoryGroup> result;
    for (MemoryCategory category : categories) {
        // Pointers into the caller's vector avoid copying memories while sorting; they stay valid
        // because that vector is not changed here.
        std::vector<const UserMemory*> members;
        for (const UserMemory& memory : memories)
            if (memory.category == category) members.push_back(&memory);
        if (members.empty()) continue;
        std::stable_sort(members.begin(), members.end(), [](const UserMemory* a, const UserMemory* b) {
            return a->updatedAt.secondsSinceReferenceDate > b->updatedAt.secondsSinceReferenceDate;
        });
        UserMemoryGroup group{category, {}};
        for (const UserMemory* memory : members)
            group.items.push_back({memory->id, memory->content, std::string(displayLabel(memory->provenance.source)),
                                   relativeDate(memory->updatedAt, now), scopeLabel(*memory, identities)});
        result.push_back(std::move(group));
    }
    return result;
}

std::string clearButtonTitle(bool managesIdentities) {
    return managesIdentities ? "Clear selected scope" : "Clear all";
}

// The two texts promise different extents, so the flag has to agree with what the clear action
// really removes.
std::string clearConfirmationMessage(bool managesIdentities, OxaPlatform platform) {
    if (managesIdentities)
        return "Forget shared personal memories and memories for the selected poker account and game format. Other "
               "poker accounts, other formats, and earlier unassigned memories are kept. This can't be undone.";
    return "OXA will forget everything it knows about you on " + PlatformWording{platform}.thisDevice() +
           ". This can't be undone.";
}

} // namespace oxa::UserMemoryPresenter
