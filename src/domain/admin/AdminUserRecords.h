#pragma once

#include "domain/account/SessionUser.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The service's answers about accounts and their usage, as the admin console reads them.
// Keys are snake_case, written out per field; optional fields read as absent when missing or
// null; a missing required key fails the whole body. Dates are service date text, so read
// these with the service's JSON decoder.
namespace oxa {

// One account with the service's usage figures and latest milestones; identified by user.id.
struct AdminTelemetryUserRow {
    SessionUser user;
    int64_t installationCount = 0;
    int64_t sessionCount = 0;
    int64_t hostedRequestCount = 0;
    std::optional<Date> lastHostedRequestAt;
    std::optional<Date> lastSeenAt;
    std::optional<std::string> latestAppVersion;
    std::optional<std::string> latestAppBuild;
    std::optional<Date> lastAuthenticatedAt;
    std::optional<Date> lastOnboardingCompletedAt;
    std::optional<Date> lastDirectorySelectedAt;
    std::optional<Date> lastSuccessfulImportAt;
    std::optional<Date> lastLeakOpenedAt;
    std::optional<Date> lastDrillCompletedAt;
    std::optional<Date> lastLiveCaptureAt;
    std::optional<std::string> latestFailureCode;
    std::optional<std::string> latestRequestID;
};

// The usage list over a window of days.
struct AdminTelemetryUsersResponse {
    int64_t windowDays = 0;
    std::vector<AdminTelemetryUserRow> users;
};

// One event of an account's timeline; identified by id.
struct AdminUserTimelineItem {
    std::string id;
    Date occurredAt;
    std::string kind;
    std::string title;
    std::string detail;
    std::optional<std::string> installationID;
    std::optional<std::string> appSessionID;
    std::optional<std::string> requestID;
    std::optional<std::string> errorCode;
};

struct AdminUserTimelineResponse {
    std::string userID;
    int64_t windowDays = 0;
    std::vector<AdminUserTimelineItem> items;
};

// An account after a role or status change; identified by user.id.
struct AdminUserRow {
    SessionUser user;
    int64_t hostedRequestCount = 0;
    std::optional<Date> lastHostedRequestAt;
};

void to_json(Json& json, const AdminTelemetryUserRow& value);
void from_json(const Json& json, AdminTelemetryUserRow& value);
void to_json(Json& json, const AdminTelemetryUsersResponse& value);
void from_json(const Json& json, AdminTelemetryUsersResponse& value);
void to_json(Json& json, const AdminUserTimelineItem& value);
void from_json(const Json& json, AdminUserTimelineItem& value);
void to_json(Json& json, const AdminUserTimelineResponse& value);
void from_json(const Json& json, AdminUserTimelineResponse& value);
void to_json(Json& json, const AdminUserRow& value);
void from_json(const Json& json, AdminUserRow& value);

} // namespace oxa
