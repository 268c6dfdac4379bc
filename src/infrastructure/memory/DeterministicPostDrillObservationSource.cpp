/*
 * Turns a finished drill session into stored observations about its leak: one on the score, and
 * one when the same mistake recurs over recent drills. Both writers start from aboutLeak and save
 * through the same repository, which may hold back what was dismissed. Observation ids are built
 * from fixed text instead of being drawn at random, so a later run can address the record an
 * earlier one left. Expired observations are cleared after both writers have run.
 */
#include "infrastructure/memory/DeterministicPostDrillObservationSource.h"

#include "domain/memory/OxaObservationIdentity.h"

#include <fmt/format.h>

#include <algorithm>

namespace oxa {

namespace {

constexpr double lifetime = 1'814'400; // 21 days
// Also bounds the pattern's count, which is therefore between 2 and 5 whenever an observation is
// saved.
constexpr size_t recentDrills = 5;

// An observation about the session's leak, owned by the session's scope.
OxaObservation aboutLeak(const OxaPostDrillObservationContext& context) {
    // Fills only what both kinds share. The id, kind, texts, evidence, confidence and source are
    // left to the caller.
    OxaObservation observation;
    observation.pokerIdentityID = context.session.pokerIdentityID;
    observation.heroUsername = context.session.heroUsername;
    observation.gameFormat = context.session.gameFormat;
    observation.subjectType = OxaObservation::SubjectType::leak;
    observation.subjectID = context.session.leakId;
    observation.createdAt = context.now;
    observation.expiresAt = context.now.addingSeconds(lifetime);
    return observation;
}

} // namespace

void OxaPostDrillReflectionObservationWriter::write(const OxaPostDrillObservationContext& context) const {
    const double accuracy = context.session.accuracy();
    OxaObservation observation = aboutLeak(context);
    const std::string sessionID = context.session.id.string();
    // Built from the session alone, so each session has its own reflection and writing it again
    // names the same one.
    observation.id = OxaObservationIdentity::make("post_drill_reflection|" + sessionID);
    observation.kind = OxaObservation::Kind::postDrillReflection;
    observation.title = "Post-drill reflection on " + context.displayName;
    // Printf's "%.0f": no grouping, exact halves to even.
    observation.body = fmt::format("Scored {:.0f}% on {} drill scenarios.", accuracy * 100, context.session.scenarios.size());
    observation.evidenceIDs = {sessionID};
    // Kept between 0.2 and 1: an accuracy of 0.85 stays 0.85, while 0 becomes 0.2.
    observation.confidence = std::max(std::min(accuracy, 1.0), 0.2);
    observation.source = OxaObservation::Source::drillSession;
    observationRepository->saveObservationUnlessDismissed(observation);
}

// Leaves the session's own id out, so all sessions of one player, game format and leak share a
// single pattern observation. The poker identity is preferred, with the username used only when
// there is none.
Uuid OxaDrillPatternObservationWriter::patternObservationID(const DrillSession& session) {
    const std::string identity =
        session.pokerIdentityID ? session.pokerIdentityID->rawValue.string() : session.heroUsername.value_or("");
    return OxaObservationIdentity::make("drill_pattern|" + identity + "|" + std::string(rawValue(session.gameFormat)) +
                                        "|" + session.leakId);
}

void OxaDrillPatternObservationWriter::write(const OxaPostDrillObservationContext& context) const {
    const DrillSession& session = context.session;
    const auto scope = AnalysisScope::resolve(session.pokerIdentityID, session.heroUsername, session.gameFormat);
    if (!scope) return;
    auto drills = drillRepository->fetchDrillSessionsForLeak(session.leakId, *scope);
    // Keeps the front of the list, which relies on the repository returning the newest drills
    // first.
    if (drills.size() > recentDrills) drills.resize(recentDrills);

    // Groups of drills by their most common mistake, in the order met (newest first).
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const auto& drill : drills) {
        const auto mistake = drill.mostCommonMistake();
        // A drill without a mistake forms no group, yet it has already used one of the five
        // places.
        if (!mistake) continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == *mistake; });
        // Inserting may move the vector's storage, so the iterator is replaced by the one that
        // insert returns.
        if (group == groups.end()) group = groups.insert(groups.end(), {*mistake, {}});
        group->second.push_back(drill.id.string());
    }
    const std::pair<std::string, std::vector<std::string>>* chosen = nullptr;
    // Strictly greater, so a tie stays with the group met first: for mistakes A, B, B, A, C both A
    // and B count 2, and A, the newest, is chosen.
    for (const auto& group : groups)
        if (!chosen || group.second.size() > chosen->second.size()) chosen = &group;

    const Uuid id = patternObservationID(session);
    // One drill is no pattern. An observation from an earlier run is removed because the recent
    // drills no longer bear it out.
    if (!chosen || chosen->second.size() < 2) {
        observationRepository->deleteObservation(id);
        return;
    }
    const size_t k = chosen->second.size();
    OxaObservation observation = aboutLeak(context);
    observation.id = id;
    observation.kind = OxaObservation::Kind::drillPattern;
    observation.title = "Recurring drill pattern on " + context.displayName;
    // `k` counts the drills that share the mistake, not those looked at: 3 out of 5 reads "Across
    // 3 recent drills".
    observation.body = fmt::format("Across {} recent drills, the same mistake kept showing up: {}.", k, chosen->first);
    observation.evidenceIDs = chosen->second;
    // Two drills give 0.5, three give 0.75, and four or five give 1.
    observation.confidence = std::min(0.25 * static_cast<double>(k), 1.0);
    observation.source = OxaObservation::Source::drillAggregate;
    observationRepository->saveObservationUnlessDismissed(observation);
}

// The repository parameter is copied, not moved, because the member and both writers each need it.
// Inside the initialisers its name means the parameter, not the member it hides.
DeterministicPostDrillObservationSource::DeterministicPostDrillObservationSource(
    std::shared_ptr<DrillRepository> drillRepository, std::shared_ptr<OxaObservationRepository> observationRepository,
    double pruneGrace)
    : observationRepository(observationRepository), postDrillReflectionWriter{observationRepository},
      drillPatternWriter{std::move(drillRepository), observationRepository}, pruneGrace(pruneGrace) {}

void DeterministicPostDrillObservationSource::makeObservations(const OxaPostDrillObservationContext& context) {
    postDrillReflectionWriter.write(context);
    drillPatternWriter.write(context);
    // The cut-off lies `pruneGrace` seconds in the past, so an observation outlives its expiry by
    // that long: with 3600, a run at 12:00 passes 11:00. If a writer throws, nothing is pruned in
    // this run.
    observationRepository->deleteExpiredObservations(context.now.addingSeconds(-pruneGrace));
}

} // namespace oxa
