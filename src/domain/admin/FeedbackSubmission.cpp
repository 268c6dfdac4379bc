/*
 * Generates the JSON coders for feedback submissions and their list, with snake case declared for
 * FeedbackSubmission.
 */
#include "domain/admin/FeedbackSubmission.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_SNAKE_CASE(FeedbackSubmission)
OXA_JSON_CODERS(FeedbackSubmission, id, user, category, message, appVersion, appBuild, createdAt)

OXA_JSON_CODERS(FeedbackSubmissionListResponse, submissions)

} // namespace oxa
