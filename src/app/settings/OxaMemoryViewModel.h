#pragma once

#ifndef Q_MOC_RUN
#include "application/memory/UserMemoryPresenter.h"
#include "application/repositories/OxaObservationRepository.h"
#include "application/repositories/PokerIdentityRepository.h"
#include "application/repositories/UserMemoryRepository.h"
#endif

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace oxa {

// What the Memory section of Settings shows of the coach's memory, and its two changes:
// forgetting one fact and clearing the current scope (or, without an identity repository, the
// current hero). Storage work runs on the worker pool; results are published on the main
// thread, and only the latest load's. Main thread only.
class OxaMemoryViewModel : public QObject {
    Q_OBJECT

public:
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    struct Loading {
        friend bool operator==(const Loading&, const Loading&) = default;
    };
    struct Loaded {
        std::vector<UserMemoryGroup> groups;
        friend bool operator==(const Loaded&, const Loaded&) = default;
    };
    struct Error {
        std::string message;
        friend bool operator==(const Error&, const Error&) = default;
    };
    using State = std::variant<Loaded, Error, Idle, Loading>;

    struct Dependencies {
        std::shared_ptr<UserMemoryRepository> repository;
        std::function<std::optional<std::string>()> heroUsernameProvider;
        std::shared_ptr<PokerIdentityRepository> identityRepository; // present: the scoped way
        std::shared_ptr<OxaObservationRepository> observationRepository;
        std::function<std::optional<AnalysisScope>()> scopeProvider;
        std::function<void(const std::string&)> onUserEditedMemory;
        std::function<void(const std::string&)> onClearExtras; // may throw
        std::function<Date()> now;
    };

    explicit OxaMemoryViewModel(Dependencies dependencies, QObject* parent = nullptr);

    const State& state() const { return state_; }
    bool isClearing() const { return isClearing_; }
    bool managesIdentities() const { return dependencies_.identityRepository != nullptr; }

    void load();
    void dismiss(const Uuid& memoryID);
    void clear();

Q_SIGNALS:
    void stateChanged();
    void isClearingChanged();

private:
    std::optional<std::string> heroName() const;
    void setState(State state);
    void setClearing(bool clearing);
    void changeThenReload(std::function<bool()> work, bool endsClear);

    Dependencies dependencies_;
    State state_ = Idle{};
    bool isClearing_ = false;
    int loadGeneration_ = 0;
};

} // namespace oxa
