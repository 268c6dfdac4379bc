#pragma once

#include "application/repositories/OxaObservationRepository.h"
#include "infrastructure/database/DatabasePool.h"
#include "support/Clock.h"
#include "support/UserFacingError.h"

#include <memory>

namespace oxa {

// A stored observation row that cannot be read back.
class OxaObservationRecordError : public UserFacingError {
public:
    enum class Kind { invalidRecordIdentity, invalidGameFormat };

    static OxaObservationRecordError invalidRecordIdentity(const std::string& id) {
        return {Kind::invalidRecordIdentity, "Invalid OXA observation id '" + id + "'.", id, ""};
    }
    static OxaObservationRecordError invalidGameFormat(const std::string& id, const std::string& rawValue) {
        return {Kind::invalidGameFormat, "Invalid game format '" + rawValue + "' for OXA observation id '" + id + "'.",
                id, rawValue};
    }

    Kind kind() const { return kind_; }
    const std::string& id() const { return id_; }
    const std::string& rawValue() const { return rawValue_; }

private:
    OxaObservationRecordError(Kind kind, std::string description, std::string id, std::string rawValue)
        : UserFacingError(std::move(description)), kind_(kind), id_(std::move(id)), rawValue_(std::move(rawValue)) {}

    Kind kind_;
    std::string id_;
    std::string rawValue_;
};

// The observation repository over tables "oxa_observation" and "oxa_observation_dismissal".
// Dismissals outlive the observation rows, so a writer that derives a dismissed observation
// again does not bring it back.
class SQLiteOxaObservationRepository final : public OxaObservationRepository {
public:
    // The clock decides which observations have expired for the fetches.
    explicit SQLiteOxaObservationRepository(DatabaseHandle writer, std::shared_ptr<const Clock> clock = nullptr);

    void saveObservation(const OxaObservation& observation) override;
    void saveObservationUnlessDismissed(const OxaObservation& observation) override;
    void deleteObservation(const Uuid& id) override;
    void deleteObservationsByIDs(const std::vector<Uuid>& ids) override;
    void dismissObservation(const Uuid& id, Date moment) override;
    void deleteObservationsInScope(const AnalysisScope& scope) override;
    void clearDismissals(const std::optional<std::string>& heroUsername) override;
    std::vector<OxaObservation> fetchObservationsForHero(int64_t limit, const std::optional<std::string>& heroUsername,
                                                         std::optional<GameFormat> gameFormat,
                                                         std::optional<OxaObservation::SubjectType> subjectType,
                                                         const std::optional<std::string>& subjectID) override;
    std::vector<OxaObservation> fetchObservations(int64_t limit, const AnalysisScope& scope,
                                                  std::optional<OxaObservation::SubjectType> subjectType,
                                                  const std::optional<std::string>& subjectID) override;
    void deleteExpiredObservations(Date cutoff) override;

    // The dismissal key of a hero name: the SHA-256 hex digest of the trimmed name; none
    // when the name is absent or blank.
    static std::optional<std::string> heroKey(const std::optional<std::string>& heroUsername);

    DatabaseHandle writer;

private:
    std::shared_ptr<const Clock> clock_;
};

} // namespace oxa
