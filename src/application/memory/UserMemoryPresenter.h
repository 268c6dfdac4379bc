#pragma once

#include "support/OxaPlatform.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/memory/UserMemory.h"
#include "support/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One remembered fact as the memory list shows it.
struct UserMemoryDisplay {
    Uuid id;
    std::string content;
    std::string provenanceLabel;
    std::string relativeDate; // how long ago it was last updated, in words
    std::optional<std::string> scopeLabel;

    friend bool operator==(const UserMemoryDisplay&, const UserMemoryDisplay&) = default;
};

// One category with its facts; never empty when the presenter makes it.
struct UserMemoryGroup {
    MemoryCategory category = MemoryCategory::skillLevel;
    std::vector<UserMemoryDisplay> items;

    std::string_view title() const { return displayTitle(category); }

    friend bool operator==(const UserMemoryGroup&, const UserMemoryGroup&) = default;
};

// Pure functions from stored memories to the memory list and its clear texts.
namespace UserMemoryPresenter {

// One group per category present, by sort order (mindset before preferences); newest first
// within a group, equal times in input order.
std::vector<UserMemoryGroup> groups(const std::vector<UserMemory>& memories, Date now,
                                    const std::vector<PokerIdentity>& identities);
// "Shared personal context", "Earlier memory · excluded from analysis", "Unavailable poker
// account", or site · label · format.
std::string scopeLabel(const UserMemory& memory, const std::vector<PokerIdentity>& identities);
// The moment relative to now with full unit names in the user's locale ("3 days ago").
std::string relativeDate(Date date, Date now);
// "Clear selected scope" or "Clear all".
std::string clearButtonTitle(bool managesIdentities);
std::string clearConfirmationMessage(bool managesIdentities, OxaPlatform platform);

} // namespace UserMemoryPresenter

} // namespace oxa
