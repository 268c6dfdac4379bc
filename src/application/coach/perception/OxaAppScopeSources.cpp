/*
 * Answers a coach scope start by reading the account's sources anew on each call, with nothing
 * cached here. The personal answers first pass mayShare(), which asks the permission callback
 * again each time, then check that their source exists. The scope is also fetched per call, so two
 * answers can belong to different scopes if it changes in between. Rows and lines are built here,
 * while the profile and learning objects come from OxaAppSummaries.
 */
#include "application/coach/perception/OxaAppScopeSources.h"

#include "application/coach/perception/OxaAppSummaries.h"
#include "application/memory/OxaMemoryGrounding.h"
#include "application/repositories/OxaObservationRepository.h"
#include "application/repositories/UserMemoryRepository.h"
#include "support/Text.h"

namespace oxa {

namespace {
constexpr int64_t scopeStartObservationLimit = 6;
} // namespace

OxaAppScopeSources::OxaAppScopeSources(OxaReadToolSources read,
                                       std::function<std::optional<OxaScopePreferences>()> preferences,
                                       std::function<bool()> personalContextAllowed)
    : read_(std::move(read)), preferences_(std::move(preferences)),
      personalContextAllowed_(std::move(personalContextAllowed)) {}

OxaScopeStartSources OxaAppScopeSources::scopeStartSources() {
    // shared_from_this() needs this object to be owned by a std::shared_ptr already; on a stack
    // object it throws std::bad_weak_ptr.
    const std::shared_ptr<OxaAppScopeSources> self = shared_from_this();
    return {self, self, self, self, self};
}

std::optional<AnalysisScope> OxaAppScopeSources::activeScope() const {
    return read_.activeScope ? read_.activeScope() : std::nullopt;
}

std::vector<OxaScopeMemory> OxaAppScopeSources::memoryRows() {
    // Read once into a local, so the check below and the query use the same scope.
    const std::optional<AnalysisScope> scope = activeScope();
    if (!mayShare() || !scope || !read_.memories) return {};
    std::vector<UserMemory> memories;
    try {
        memories = read_.memories->activeMemoriesForScope(scope, std::nullopt);
    } catch (const std::exception&) {
        // The caller can't tell a failed read from an account with nothing remembered.
        return {};
    }
    std::vector<OxaScopeMemory> rows;
    rows.reserve(memories.size());
    for (const UserMemory& memory : memories) rows.push_back(OxaMemoryGrounding::row(memory));
    return rows;
}

std::vector<std::string> OxaAppScopeSources::observations() {
    const std::optional<AnalysisScope> scope = activeScope();
    if (!mayShare() || !scope || !read_.observations) return {};
    std::vector<OxaObservation> stored;
    try {
        stored = read_.observations->fetchObservations(scopeStartObservationLimit, *scope, std::nullopt, std::nullopt);
    } catch (const std::exception&) {
        return {};
    }
    std::vector<std::string> lines;
    for (const OxaObservation& observation : stored) lines.push_back(observationLine(observation));
    return lines;
}

std::string OxaAppScopeSources::observationLine(const OxaObservation& observation) {
    const std::string title = text::trimWhitespaceNewlines(observation.title);
    const std::string body = text::trimWhitespaceNewlines(observation.body);
    // With both parts blank the result is an empty string; "Folds" and "Too tight" give "Folds.
    // Too tight".
    if (title.empty()) return body;
    if (body.empty()) return title;
    return title + ". " + body;
}

std::optional<OxaJSONValue> OxaAppScopeSources::profileSummary() {
    if (!mayShare() || !read_.playerProfiles) return std::nullopt;
    // The scope needs no check here, since an empty one already yields no summary there.
    return OxaAppSummaries::profileSummary(activeScope(), *read_.playerProfiles);
}

std::optional<OxaJSONValue> OxaAppScopeSources::learning() {
    if (!mayShare() || !read_.academy) return std::nullopt;
    // The callback may be set and still return null, so both are checked before the dereference
    // below.
    const std::shared_ptr<OxaAcademyReading> academy = read_.academy();
    if (!academy) return std::nullopt;
    const AcademyLessonAccess access = read_.academyAccess ? read_.academyAccess() : AcademyLessonAccess::standard;
    return OxaAppSummaries::learningSummary(*academy, access, true);
}

std::optional<OxaScopePreferences> OxaAppScopeSources::preferences() {
    return preferences_ ? preferences_() : std::nullopt;
}

} // namespace oxa
