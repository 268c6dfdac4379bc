#include "application/usage/DefaultUsageRecorder.h"

#include "support/Json.h"

#include <QThreadPool>

namespace oxa {

DefaultUsageRecorder::DefaultUsageRecorder(std::shared_ptr<UsageEventRepository> repository,
                                           FailureReporter reportFailure, Clock now)
    : repository(std::move(repository)), reportFailure(std::move(reportFailure)), now(std::move(now)) {}

std::optional<std::string> DefaultUsageRecorder::metadataJSON(
    const std::optional<std::map<std::string, std::string>>& metadata) {
    if (!metadata || metadata->empty()) return std::nullopt;
    try {
        Json object = Json::object();
        for (const auto& [key, value] : *metadata) object[key] = value;
        return object.dump();
    } catch (const std::exception&) {
        // The event is still worth keeping without its facts.
        return std::nullopt;
    }
}

void DefaultUsageRecorder::record(UsageEventKind kind, std::optional<std::string> subjectId,
                                  std::optional<std::map<std::string, std::string>> metadata) {
    UsageEvent event{Uuid::random(), kind, std::move(subjectId), now(), metadataJSON(metadata)};
    // The task holds what it needs, so a write still under way when the account closes ends by
    // itself.
    QThreadPool::globalInstance()->start([repository = repository, reportFailure = reportFailure,
                                          event = std::move(event)] {
        try {
            repository->recordUsageEvent(event);
        } catch (...) {
            if (reportFailure) reportFailure(std::current_exception(), event.kind);
        }
    });
}

} // namespace oxa
