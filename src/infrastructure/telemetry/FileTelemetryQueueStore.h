#pragma once

#include "application/telemetry/TelemetryQueueStoring.h"

#include <QThreadPool>

#include <filesystem>

namespace oxa {

// The telemetry queue in "telemetry-queue.json": one JSON array of queued events, oldest first,
// dates as the service writes them. Loads and saves run one at a time on the store's own
// thread, never on the main thread; the file is replaced atomically, so a load never sees half
// a save.
class FileTelemetryQueueStore final : public TelemetryQueueStoring {
public:
    explicit FileTelemetryQueueStore(std::filesystem::path fileURL);
    ~FileTelemetryQueueStore() override;

    // Empty when there is no file (nothing is created then). Throws the file's and the reader's
    // errors; one element that cannot be read makes the whole file unreadable.
    QCoro::Task<std::vector<QueuedTelemetryEvent>> load() override;
    // Creates the folders when missing. Throws the file's and the writer's errors.
    QCoro::Task<void> save(std::vector<QueuedTelemetryEvent> events) override;

    const std::filesystem::path& fileURL() const { return fileURL_; }

private:
    std::filesystem::path fileURL_;
    QThreadPool executor_;
};

} // namespace oxa
