#include "domain/admin/AdminUserRecords.h"

#include "support/JsonFields.h"

namespace oxa {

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

} // namespace oxa
