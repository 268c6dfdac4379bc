#pragma once

#include "domain/account/SessionUser.h"
#include "domain/feedback/FeedbackCategory.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One piece of player feedback as the service stored it; identified by id. The category,
// message, version and build are what the player sent; the service adds id, user and
// createdAt. A category outside the three fails the whole body.
struct FeedbackSubmission {
    std::string id;
    SessionUser user;
    FeedbackCategory category = FeedbackCategory::general;
    std::string message;
    std::optional<std::string> appVersion;
    std::optional<std::string> appBuild;
    Date createdAt;
};

// The feedback queue, in the order the service sends it.
struct FeedbackSubmissionListResponse {
    std::vector<FeedbackSubmission> submissions;
};

void to_json(Json& json, const FeedbackSubmission& value);
void from_json(const Json& json, FeedbackSubmission& value);
void to_json(Json& json, const FeedbackSubmissionListResponse& value);
void from_json(const Json& json, FeedbackSubmissionListResponse& value);

} // namespace oxa
