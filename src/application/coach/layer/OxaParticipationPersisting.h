#pragma once

#include "application/coach/contract/OxaParticipationState.h"

namespace oxa {

// Where the participation the coach rests in outside Live is kept.
class OxaParticipationPersisting {
public:
    virtual ~OxaParticipationPersisting() = default;
    virtual OxaParticipationState load() = 0;
    virtual void save(OxaParticipationState state) = 0;
};

// The resting participation of a layer with no settings behind it. It never rests in Live:
// a saved live is kept as listen.
class OxaInMemoryParticipationStore final : public OxaParticipationPersisting {
public:
    explicit OxaInMemoryParticipationStore(OxaParticipationState resting) : resting_(resting) {}

    OxaParticipationState resting() const { return resting_; }
    OxaParticipationState load() override { return resting_; }
    void save(OxaParticipationState state) override { resting_ = restingState(state); }

private:
    OxaParticipationState resting_;
};

} // namespace oxa
