#include "infrastructure/telemetry/FileTelemetryQueueStore.h"

#include "infrastructure/service/ServiceJSONDecoder.h"
#include "infrastructure/service/ServiceJSONEncoder.h"
#include "support/Files.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace oxa {

FileTelemetryQueueStore::FileTelemetryQueueStore(std::filesystem::path fileURL) : fileURL_(std::move(fileURL)) {
    executor_.setMaxThreadCount(1);
}

FileTelemetryQueueStore::~FileTelemetryQueueStore() { executor_.waitForDone(); }

// The file work runs on the store's own thread; its error, whatever its type, is handed back
// to the awaiting thread and thrown there. (The future is named before it is awaited: this
// compiler destroys a closure that is a temporary of a co_await expression twice.)
QCoro::Task<std::vector<QueuedTelemetryEvent>> FileTelemetryQueueStore::load() {
    std::exception_ptr failure;
    QFuture<std::vector<QueuedTelemetryEvent>> loading = QtConcurrent::run(&executor_, [file = fileURL_, &failure] {
        try {
            std::error_code error;
            if (!std::filesystem::exists(file, error)) return std::vector<QueuedTelemetryEvent>{};
            return makeServiceJSONDecoder().decode<std::vector<QueuedTelemetryEvent>>(readWholeFile(file));
        } catch (...) {
            failure = std::current_exception();
            return std::vector<QueuedTelemetryEvent>{};
        }
    });
    auto events = co_await loading;
    if (failure) std::rethrow_exception(failure);
    co_return events;
}

QCoro::Task<void> FileTelemetryQueueStore::save(std::vector<QueuedTelemetryEvent> events) {
    std::exception_ptr failure;
    QFuture<void> saving = QtConcurrent::run(&executor_, [file = fileURL_, events = std::move(events), &failure] {
        try {
            const std::string text = makeServiceJSONEncoder().encode(events);
            createDirectories(file.parent_path());
            writeFileAtomically(file, text);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    co_await saving;
    if (failure) std::rethrow_exception(failure);
}

} // namespace oxa
