#pragma once

#include "domain/account/SessionSnapshot.h"

#include <optional>

namespace oxa {

// Where the last signed-in user is kept between launches. No operation fails: unreadable data
// loads as no snapshot.
class SessionSnapshotCaching {
public:
    virtual ~SessionSnapshotCaching() = default;
    virtual std::optional<SessionSnapshot> load() const = 0;
    virtual void save(const SessionSnapshot& snapshot) = 0;
    virtual void clear() = 0;
};

} // namespace oxa
