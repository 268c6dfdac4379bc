#pragma once

#include "application/repositories/UsageEventRepository.h"
#include "application/usage/UsageRecording.h"

#include <exception>
#include <functional>
#include <memory>

namespace oxa {

// Builds the event on the caller's thread and stores it on a worker of its own, so that two
// events recorded one after the other may reach the database in either order (their
// `occurredAt` keeps the order of the calls). A failed write is handed to `reportFailure` once,
// with the event's kind, and the event is lost.
struct DefaultUsageRecorder final : UsageRecording {
    // Called on the worker that failed.
    using FailureReporter = std::function<void(std::exception_ptr error, UsageEventKind kind)>;
    using Clock = std::function<Date()>; // callable from any thread

    std::shared_ptr<UsageEventRepository> repository;
    FailureReporter reportFailure;
    Clock now;

    DefaultUsageRecorder(std::shared_ptr<UsageEventRepository> repository, FailureReporter reportFailure, Clock now);

    void record(UsageEventKind kind, std::optional<std::string> subjectId,
                std::optional<std::map<std::string, std::string>> metadata) override;

    // The compact JSON object of the entries, every value a string; none without entries or
    // when the text cannot be encoded (text that is not UTF-8).
    static std::optional<std::string> metadataJSON(const std::optional<std::map<std::string, std::string>>& metadata);
};

} // namespace oxa
