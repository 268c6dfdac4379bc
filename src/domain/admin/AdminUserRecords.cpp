/*
 * Defines the JSON conversions of the admin console's account and telemetry records, plus the one
 * row identity that needs number formatting. The field lists name what is carried over, so a field
 * added to a struct must be added to its list too. Records nest: an overview is read through the
 * coders of its cards, failures, issues and trend points.
 */
#include "domain/admin/AdminUserRecords.h"

#include "support/JsonFields.h"
#include "support/NumberText.h"

namespace oxa {

// The snake_case line is given for records with multi-word fields; those without it, such as
// AdminSummaryCard, have single-word fields whose keys are the same either way.
OXA_JSON_SNAKE_CASE(AdminTelemetryUserRow)
OXA_JSON_CODERS(AdminTelemetryUserRow, user, installationCount, sessionCount, hostedRequestCount,
                lastHostedRequestAt, lastSeenAt, latestAppVersion, latestAppBuild, lastAuthenticatedAt,
                lastOnboardingCompletedAt, lastDirectorySelectedAt, lastSuccessfulImportAt, lastLeakOpenedAt,
                lastDrillCompletedAt, lastLiveCaptureAt, latestFailureCode, latestRequestID)

OXA_JSON_SNAKE_CASE(AdminTelemetryUsersResponse)
OXA_JSON_CODERS(AdminTelemetryUsersResponse, windowDays, users)

OXA_JSON_SNAKE_CASE(AdminUserTimelineItem)
OXA_JSON_CODERS(AdminUserTimelineItem, id, occurredAt, kind, title, detail, installationID, appSessionID, requestID,
                errorCode)

OXA_JSON_SNAKE_CASE(AdminUserTimelineResponse)
OXA_JSON_CODERS(AdminUserTimelineResponse, userID, windowDays, items)

OXA_JSON_SNAKE_CASE(AdminUserRow)
OXA_JSON_CODERS(AdminUserRow, user, hostedRequestCount, lastHostedRequestAt)

OXA_JSON_CODERS(AdminUserListResponse, users)

OXA_JSON_CODERS(AdminSummaryCard, label, value)

OXA_JSON_CODERS(AdminSummaryResponse, cards)

OXA_JSON_SNAKE_CASE(PosthogDeliveryFailureRow)
OXA_JSON_CODERS(PosthogDeliveryFailureRow, kind, httpStatus, errorMessage, lastSeenAt)

std::string PosthogDeliveryFailureRow::identity() const {
    // The time is part of the identity because several rows may share a kind: "timeout" last seen
    // at 1740824100.5 gives "timeout-1740824100.5". Two rows with the same kind and time still get
    // the same identity, and the identity changes when lastSeenAt moves on.
    return kind + "-" + number::shortest(lastSeenAt.unixSeconds());
}

OXA_JSON_SNAKE_CASE(AdminTelemetryIssueRow)
OXA_JSON_CODERS(AdminTelemetryIssueRow, label, count, lastSeenAt)

OXA_JSON_SNAKE_CASE(HostedFailure)
OXA_JSON_CODERS(HostedFailure, errorCode, provider, model, count, lastSeenAt)

OXA_JSON_SNAKE_CASE(AdminTelemetryTrendPoint)
OXA_JSON_CODERS(AdminTelemetryTrendPoint, day, activeUsers, appOpens, authSuccesses, firstImports, drillsCompleted,
                academyLessonsCompleted, playHandsCompleted, liveCaptureStarts)

OXA_JSON_SNAKE_CASE(AdminTelemetryOverviewResponse)
OXA_JSON_CODERS(AdminTelemetryOverviewResponse, windowDays, ingestionHealth, activationFunnel, journeyTimings,
                liveHealth, posthogDelivery, posthogRecentFailures, frictionPoints, topFailures, trends)

OXA_JSON_CODERS(HostedFailureListResponse, failures)

} // namespace oxa
