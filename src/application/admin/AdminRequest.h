#pragma once

#include "support/Json.h"
#include "support/UserFacingError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// A refused admin request; its description is the message written for the admin:
// "Choose a 7-day or 30-day window.", "Choose a valid admin record.",
// "Choose one valid account change." or "Choose a valid curriculum bundle.".
class AdminValidationError : public UserFacingError {
public:
    using UserFacingError::UserFacingError;
};

// The body of an account update: exactly one of the two is sent; an absent one is left out.
struct UpdateUserRequest {
    std::optional<std::string> role;
    std::optional<std::string> status;
};

void to_json(Json& json, const UpdateUserRequest& value);

// One admin endpoint request, validated before it exists, independent of the transport. The
// admin service builds every admin request through make(), so no identifier can change the
// path: an identifier holds only letters, marks, numbers, "-" and "_", and is percent-encoded
// as one path segment when the request is addressed.
struct AdminRequest {
    enum class Operation {
        adminUsers,
        adminTimeline,
        adminUpdateUser,
        adminFeedback,
        adminDeleteFeedback,
        adminCurriculum,
        adminUploadCurriculum,
        adminExportCurriculum,
        adminPublishCurriculum,
        adminDeleteCurriculum,
    };

    struct QueryItem {
        std::string name;
        std::optional<std::string> value;
        friend bool operator==(const QueryItem&, const QueryItem&) = default;
    };

    // Relative to the API's "v1/" root, without a leading "/" and without the query.
    std::string path;
    std::string method;
    std::optional<std::string> body;
    std::vector<QueryItem> query;

    // The largest upload accepted, in bytes.
    static constexpr size_t maximumUploadBytes = 16'000'000;
    static constexpr int64_t defaultTimelineLimit = 100;

    // Checks the arguments the operation uses and builds its request; arguments it does not use
    // are ignored. The window rule (7 or 30 days) holds for every operation; then the
    // operation's own: the identifier, the account change (exactly one of role "admin"/"user"
    // and status "active"/"disabled", checked before the identifier), or the upload body (at
    // most maximumUploadBytes, a JSON object whose "structure" and "copy" are objects; sent
    // byte for byte). Throws AdminValidationError, or the JSON reader's error for an upload that
    // is not JSON. The timeline asks for `timelineLimit` items.
    static AdminRequest make(Operation operation, const std::optional<std::string>& id, int64_t days,
                             const std::optional<std::string>& role, const std::optional<std::string>& status,
                             const std::optional<std::string>& body, int64_t timelineLimit = defaultTimelineLimit);

    // The identifier unchanged when it holds 1 to 128 UTF-8 bytes, each scalar a letter, mark,
    // number, "-" or "_"; otherwise throws "Choose a valid admin record.".
    static std::string validatedIdentifier(const std::optional<std::string>& id);

    // The relative URL reference to send: every path segment and query item percent-encoded
    // (only the unreserved characters stay), the query after "?".
    std::string relativeReference() const;

    friend bool operator==(const AdminRequest&, const AdminRequest&) = default;
};

std::string_view rawValue(AdminRequest::Operation operation);
std::optional<AdminRequest::Operation> adminRequestOperationFromRaw(std::string_view raw);

} // namespace oxa
