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
// these with the service's JSON decoder. A row's identity is a plain string compared exactly;
// nothing checks that it is unique within a list.
namespace oxa {

// One account with the service's usage figures and latest milestones.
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

    std::string identity() const { return user.id; }
};

// The usage list over a window of days.
struct AdminTelemetryUsersResponse {
    int64_t windowDays = 0;
    std::vector<AdminTelemetryUserRow> users;
};

// One event of an account's timeline.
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

    std::string identity() const { return id; }
};

struct AdminUserTimelineResponse {
    std::string userID;
    int64_t windowDays = 0;
    std::vector<AdminUserTimelineItem> items;
};

// An account after a role or status change.
struct AdminUserRow {
    SessionUser user;
    int64_t hostedRequestCount = 0;
    std::optional<Date> lastHostedRequestAt;

    std::string identity() const { return user.id; }
};

// Answers the service may give that no request of the console asks for yet; they read by the
// same rules when one does.

// A plain list of accounts.
struct AdminUserListResponse {
    std::vector<AdminUserRow> users;
};

// One headline figure, already written as display text by the service.
struct AdminSummaryCard {
    std::string label;
    std::string value;

    std::string identity() const { return label; }
};

struct AdminSummaryResponse {
    std::vector<AdminSummaryCard> cards;
};

// One kind of failed delivery of events to Posthog, the service's outside analytics.
struct PosthogDeliveryFailureRow {
    std::string kind;
    std::optional<int64_t> httpStatus;
    std::optional<std::string> errorMessage;
    Date lastSeenAt;

    // The kind, "-", and the last time seen in seconds since 1970 as the shortest decimal that
    // reads back, a whole second with ".0": "timeout-1740824100.0".
    std::string identity() const;
};

// A recurring point where users meet trouble.
struct AdminTelemetryIssueRow {
    std::string label;
    int64_t count = 0;
    Date lastSeenAt;

    std::string identity() const { return label; }
};

// The failures of hosted requests of one error code, provider and model.
struct HostedFailure {
    std::string errorCode;
    std::string provider;
    std::string model;
    int64_t count = 0;
    Date lastSeenAt;

    // "rate_limited-p1-m1".
    std::string identity() const { return errorCode + "-" + provider + "-" + model; }
};

// The counts of one day, the day as the service writes it.
struct AdminTelemetryTrendPoint {
    std::string day;
    int64_t activeUsers = 0;
    int64_t appOpens = 0;
    int64_t authSuccesses = 0;
    int64_t firstImports = 0;
    int64_t drillsCompleted = 0;
    int64_t academyLessonsCompleted = 0;
    int64_t playHandsCompleted = 0;
    int64_t liveCaptureStarts = 0;

    std::string identity() const { return day; }
};

// The telemetry overview of a window of days.
struct AdminTelemetryOverviewResponse {
    int64_t windowDays = 0;
    std::vector<AdminSummaryCard> ingestionHealth;
    std::vector<AdminSummaryCard> activationFunnel;
    std::vector<AdminSummaryCard> journeyTimings;
    std::vector<AdminSummaryCard> liveHealth;
    std::vector<AdminSummaryCard> posthogDelivery;
    std::vector<PosthogDeliveryFailureRow> posthogRecentFailures;
    std::vector<AdminTelemetryIssueRow> frictionPoints;
    std::vector<HostedFailure> topFailures;
    std::vector<AdminTelemetryTrendPoint> trends;
};

// A list of hosted failures on its own.
struct HostedFailureListResponse {
    std::vector<HostedFailure> failures;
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
void to_json(Json& json, const AdminUserListResponse& value);
void from_json(const Json& json, AdminUserListResponse& value);
void to_json(Json& json, const AdminSummaryCard& value);
void from_json(const Json& json, AdminSummaryCard& value);
void to_json(Json& json, const AdminSummaryResponse& value);
void from_json(const Json& json, AdminSummaryResponse& value);
void to_json(Json& json, const PosthogDeliveryFailureRow& value);
void from_json(const Json& json, PosthogDeliveryFailureRow& value);
void to_json(Json& json, const AdminTelemetryIssueRow& value);
void from_json(const Json& json, AdminTelemetryIssueRow& value);
void to_json(Json& json, const HostedFailure& value);
void from_json(const Json& json, HostedFailure& value);
void to_json(Json& json, const AdminTelemetryTrendPoint& value);
void from_json(const Json& json, AdminTelemetryTrendPoint& value);
void to_json(Json& json, const AdminTelemetryOverviewResponse& value);
void from_json(const Json& json, AdminTelemetryOverviewResponse& value);
void to_json(Json& json, const HostedFailureListResponse& value);
void from_json(const Json& json, HostedFailureListResponse& value);

} // namespace oxa
