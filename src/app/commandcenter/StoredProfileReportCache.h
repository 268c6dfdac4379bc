#pragma once

#ifndef Q_MOC_RUN
#include "domain/profile/PlayerProfileReport.h"
#include "domain/identity/AnalysisScope.h"
#include "infrastructure/database/DatabasePool.h"
#endif

#include <QCoro/QCoroTask>
#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

namespace oxa {

// The scope's stored profile report as the coach's facts read it, kept in memory: reading it (and
// rebuilding a profile stored by an older version) takes too long for the main thread, which asks
// on every screen snapshot. A question answers at once with the report held for that scope, and
// when the stored profiles have changed since it was read (or none is held) brings it up to date
// on the worker pool; `changed` is emitted once a newer report is held. A report that could not
// be read is held as none until the stored profiles change. Main thread only.
class StoredProfileReportCache final : public QObject {
    Q_OBJECT

public:
    // Reads the report; runs on a worker thread and may throw.
    using Load = std::function<PlayerProfileReport(const AnalysisScope&)>;
    // Where the stored profiles stand now, without waiting; none when that cannot be told, which
    // keeps what is held.
    using StoredVersion = std::function<std::optional<DatabasePool::TableVersion>()>;

    StoredProfileReportCache(Load load, StoredVersion storedVersion, QObject* parent = nullptr);

    // The report held for `scope`; none while its first reading runs, or when it could not be read.
    std::optional<PlayerProfileReport> report(const AnalysisScope& scope);

Q_SIGNALS:
    void changed();

private:
    struct Reading {
        AnalysisScope scope;
        std::optional<DatabasePool::TableVersion> version;
    };
    struct Held {
        Reading readAt;
        std::optional<PlayerProfileReport> report;
    };

    QCoro::Task<void> refresh(Reading reading, int64_t generation);

    Load load_;
    StoredVersion storedVersion_;
    std::optional<Held> held_;
    std::optional<Reading> inFlight_;
    // Raised by every reading started; an older one that lands is dropped.
    int64_t generation_ = 0;
};

} // namespace oxa
