/*
 * Builds the error value for failed service calls and translates it for other layers. Named
 * factories funnel into one private constructor, which also fixes the text a user may see.
 * makeAPIError turns an error body into an api error by trying the envelope shapes in order, and
 * sessionFailure and diagnosticDescription derive their views from the stored fields.
 */
#include "application/service/APIClientError.h"

#include "support/JsonFields.h"
#include "support/Text.h"

namespace oxa {
namespace {

// The three error bodies of the service. A body is of a shape when it decodes as it.
struct ErrorEnvelope {
    struct FieldDetail {
        std::string field;
        std::string message;
    };
    struct Detail {
        std::optional<std::string> errorCode;
        std::string message;
        // Optional, so an envelope without a field list still decodes.
        std::optional<std::vector<FieldDetail>> fields;
    };
    Detail detail;
};

struct ValidationIssueEnvelope {
    struct Issue {
        std::string msg;
    };
    std::vector<Issue> detail;
};

struct StringDetailEnvelope {
    std::string detail;
};

void from_json(const Json& json, ErrorEnvelope::FieldDetail& value);
void from_json(const Json& json, ErrorEnvelope::Detail& value);
void from_json(const Json& json, ErrorEnvelope& value);
void from_json(const Json& json, ValidationIssueEnvelope::Issue& value);
void from_json(const Json& json, ValidationIssueEnvelope& value);
void from_json(const Json& json, StringDetailEnvelope& value);

OXA_JSON_DECODER(ErrorEnvelope::FieldDetail, field, message)
OXA_JSON_SNAKE_CASE(ErrorEnvelope::Detail)
OXA_JSON_DECODER(ErrorEnvelope::Detail, errorCode, message, fields)
OXA_JSON_DECODER(ErrorEnvelope, detail)
OXA_JSON_DECODER(ValidationIssueEnvelope::Issue, msg)
OXA_JSON_DECODER(ValidationIssueEnvelope, detail)
OXA_JSON_DECODER(StringDetailEnvelope, detail)

template <class Envelope>
std::optional<Envelope> decodeAs(const std::optional<Json>& document) {
    // No document means the body was not JSON; every shape then misses and the caller ends at its
    // plain-text fallback.
    if (!document) return std::nullopt;
    try {
        return json::decode<Envelope>(*document);
    } catch (const JsonDecodingError&) {
        // A wrong shape is an expected outcome here, so it becomes an empty result that lets the
        // next shape be tried. Other exception types pass through.
        return std::nullopt;
    }
}

} // namespace

// The base class is initialised before the members, so it copies the message while the parameter
// is still intact; only afterwards is the parameter moved into message_.
APIClientError::APIClientError(Kind kind, std::optional<int64_t> statusCode, std::optional<std::string> errorCode,
                               std::string message, std::vector<std::string> details,
                               std::optional<std::string> requestID)
    : UserFacingError(kind == Kind::invalidResponse ? std::string(ServiceErrorText::generic) : message),
      kind_(kind), statusCode_(statusCode), errorCode_(std::move(errorCode)), message_(std::move(message)),
      details_(std::move(details)), requestID_(std::move(requestID)) {}

APIClientError APIClientError::network(std::string message, std::optional<std::string> requestID) {
    return APIClientError(Kind::network, std::nullopt, std::nullopt, std::move(message), {}, std::move(requestID));
}

APIClientError APIClientError::api(int64_t statusCode, std::optional<std::string> errorCode, std::string message,
                                   std::vector<std::string> details, std::optional<std::string> requestID) {
    return APIClientError(Kind::api, statusCode, std::move(errorCode), std::move(message), std::move(details),
                          std::move(requestID));
}

APIClientError APIClientError::invalidResponse(std::string message, std::optional<std::string> requestID) {
    return APIClientError(Kind::invalidResponse, std::nullopt, std::nullopt, std::move(message), {},
                          std::move(requestID));
}

// Shown text and diagnostic travel separately: an api error with message "Invalid" and detail "Too
// short" shows "Invalid" and has the diagnostic "Invalid Too short".
SessionFailure APIClientError::sessionFailure() const {
    switch (kind_) {
    case Kind::network:
        return SessionFailure::make(std::nullopt, std::nullopt, message_, requestID_, true,
                                    SessionFailure::Kind::network, diagnosticDescription());
    case Kind::api:
        return SessionFailure::make(statusCode_, errorCode_, message_, requestID_, false, SessionFailure::Kind::api,
                                    diagnosticDescription());
    case Kind::invalidResponse:
        break;
    }
    // Reached for invalidResponse. The technical message goes only into the diagnostic argument,
    // never into the text to show.
    return SessionFailure::make(std::nullopt, std::nullopt, std::string(ServiceErrorText::generic), requestID_, false,
                                SessionFailure::Kind::invalidResponse, diagnosticDescription());
}

// Being of kind api, this refusal looks to callers like a 401 from the service; the error code is
// what tells the two apart.
APIClientError APIClientError::missingAccessToken(std::optional<std::string> requestID) {
    return api(401, std::string(ServiceErrorText::missingAccessTokenCode), std::string(ServiceErrorText::signInRequired),
               {}, std::move(requestID));
}

// Without details the result is the message alone. An empty message followed by details starts
// with a blank.
std::string APIClientError::diagnosticDescription() const {
    std::string text = message_;
    for (const std::string& detail : details_) {
        text += ' ';
        text += detail;
    }
    return text;
}

// The three shapes share the key "detail" and differ in its type: object, list or string. For
// example, {"detail": "Not found"} with status 404 misses the first two and gives the message "Not
// found" without an error code.
APIClientError makeAPIError(std::string_view body, int64_t statusCode, std::optional<std::string> requestID) {
    std::optional<Json> document;
    try {
        // A parse failure is swallowed on purpose, leaving the document empty so that the status
        // still reaches the caller.
        document = json::parse(body);
    } catch (const JsonDecodingError&) {
    }

    if (auto envelope = decodeAs<ErrorEnvelope>(document)) {
        std::vector<std::string> details;
        // A field message equal to the main one is skipped, so the diagnostic text does not say it
        // twice. With message "Invalid" and fields "Invalid" and "Too short", only "Too short"
        // becomes a detail. Field names are not carried over.
        for (const auto& field : envelope->detail.fields.value_or(std::vector<ErrorEnvelope::FieldDetail>{}))
            if (field.message != envelope->detail.message) details.push_back(field.message);
        return APIClientError::api(statusCode, envelope->detail.errorCode, envelope->detail.message,
                                   std::move(details), std::move(requestID));
    }
    // The emptiness check protects front() below; an empty list falls through to the later rules.
    if (auto issues = decodeAs<ValidationIssueEnvelope>(document); issues && !issues->detail.empty()) {
        std::vector<std::string> details;
        // Starts at 1 because the first issue becomes the message: issues a, b, c give message a
        // and details b, c.
        for (size_t i = 1; i < issues->detail.size(); ++i) details.push_back(issues->detail[i].msg);
        return APIClientError::api(statusCode, std::string(ServiceErrorText::validationErrorCode),
                                   issues->detail.front().msg, std::move(details), std::move(requestID));
    }
    if (auto text = decodeAs<StringDetailEnvelope>(document))
        return APIClientError::api(statusCode, std::nullopt, text->detail, {}, std::move(requestID));
    // JSON of an unknown shape also ends here, so its raw text becomes the message.
    std::string message = text::isValidUTF8(body) ? std::string(body) : std::string(ServiceErrorText::unknownError);
    return APIClientError::api(statusCode, std::nullopt, std::move(message), {}, std::move(requestID));
}

} // namespace oxa
