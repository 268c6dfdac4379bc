/*
 * Turns an admin operation and its loose arguments into a checked request, then renders that
 * request as a relative URL. The make function first checks the window, then runs the helper for
 * the identifier, account change or upload body that the operation needs, so a refused argument
 * throws before any request object exists. Path and query are stored unencoded, and
 * relativeReference encodes them only when the address is needed. The name table at the top serves
 * both directions of the operation's text form.
 */
#include "application/admin/AdminRequest.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace oxa {
namespace {

// Read both ways, by rawValue and by adminRequestOperationFromRaw. A new operation needs a row
// here, a larger table size and its own case in make.
constexpr raw::Table<AdminRequest::Operation, 10> operationNames{{
    {AdminRequest::Operation::adminUsers, "adminUsers"},
    {AdminRequest::Operation::adminTimeline, "adminTimeline"},
    {AdminRequest::Operation::adminUpdateUser, "adminUpdateUser"},
    {AdminRequest::Operation::adminFeedback, "adminFeedback"},
    {AdminRequest::Operation::adminDeleteFeedback, "adminDeleteFeedback"},
    {AdminRequest::Operation::adminCurriculum, "adminCurriculum"},
    {AdminRequest::Operation::adminUploadCurriculum, "adminUploadCurriculum"},
    {AdminRequest::Operation::adminExportCurriculum, "adminExportCurriculum"},
    {AdminRequest::Operation::adminPublishCurriculum, "adminPublishCurriculum"},
    {AdminRequest::Operation::adminDeleteCurriculum, "adminDeleteCurriculum"},
}};

constexpr std::string_view windowMessage = "Choose a 7-day or 30-day window.";
constexpr std::string_view recordMessage = "Choose a valid admin record.";
constexpr std::string_view accountChangeMessage = "Choose one valid account change.";
constexpr std::string_view bundleMessage = "Choose a valid curriculum bundle.";

std::string accountChangeBody(const std::optional<std::string>& role, const std::optional<std::string>& status) {
    const bool validRole = role && (*role == "admin" || *role == "user");
    const bool validStatus = status && (*status == "active" || *status == "disabled");
    // Equal presence means both or neither was given, so role "admin" together with status
    // "active" is refused even though each is valid alone. The other two tests refuse a single
    // value outside its allowed pair, such as role "owner".
    if (role.has_value() == status.has_value() || (role && !validRole) || (status && !validStatus))
        throw AdminValidationError(std::string(accountChangeMessage));
    return json::dump(Json(UpdateUserRequest{role, status}));
}

std::string validatedUpload(const std::optional<std::string>& body) {
    // The size test comes before parsing, so an oversized body is never parsed.
    if (!body || body->size() > AdminRequest::maximumUploadBytes) throw AdminValidationError(std::string(bundleMessage));
    const Json document = json::parse(*body);
    // A bare value such as 42 is valid JSON but fails here as a decoding error. An array gets past
    // this test and is refused below with the bundle message, because neither member is looked up
    // in it.
    if (!document.is_object() && !document.is_array())
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "JSON text did not start with array or object.");
    const Json* structure = document.is_object() ? json::find(document, "structure") : nullptr;
    const Json* copy = document.is_object() ? json::find(document, "copy") : nullptr;
    if (!structure || !structure->is_object() || !copy || !copy->is_object())
        throw AdminValidationError(std::string(bundleMessage));
    // The parsed document serves only for checking. Dumping it instead could change spacing, key
    // order or number spelling.
    return *body;
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Works byte by byte, so a multi-byte character becomes several escapes: "é" in UTF-8 gives
// "%C3%A9". A "/" would become "%2F", so callers split paths first.
std::string percentEncoded(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Plain char may be signed. Without the cast, bytes from 0x80 up could be negative and
        // format with a minus sign.
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte))
            out += c;
        else
            out += fmt::format("%{:02X}", byte);
    }
    return out;
}

} // namespace

OXA_JSON_ENCODER(UpdateUserRequest, role, status)

std::string_view rawValue(AdminRequest::Operation operation) { return raw::valueOf(operationNames, operation); }

std::optional<AdminRequest::Operation> adminRequestOperationFromRaw(std::string_view text) {
    return raw::caseOf(operationNames, text);
}

std::string AdminRequest::validatedIdentifier(const std::optional<std::string>& id) {
    // The 128-byte limit also keeps the narrowing to int32_t below within range.
    if (!id || id->empty() || id->size() > 128) throw AdminValidationError(std::string(recordMessage));
    const auto* bytes = reinterpret_cast<const uint8_t*>(id->data());
    const int32_t length = static_cast<int32_t>(id->size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        // Moves i past the whole sequence, which is why the loop header has no increment.
        // Ill-formed UTF-8 yields a negative c, which the test below refuses.
        U8_NEXT(bytes, i, length, c);
        // Marks are admitted so that a letter followed by a combining accent passes. "/", "." and
        // "%" are not, so an identifier can't add a path segment or form "..".
        const bool allowed =
            c == '-' || c == '_' || (c >= 0 && (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0);
        if (!allowed) throw AdminValidationError(std::string(recordMessage));
    }
    return *id;
}

AdminRequest AdminRequest::make(Operation operation, const std::optional<std::string>& id, int64_t days,
                                const std::optional<std::string>& role, const std::optional<std::string>& status,
                                const std::optional<std::string>& body, int64_t timelineLimit) {
    if (days != 7 && days != 30) throw AdminValidationError(std::string(windowMessage));
    const std::string dayText = fmt::format("{}", days);
    switch (operation) {
    case Operation::adminUsers:
        return {"admin/telemetry/users", "GET", std::nullopt, {{"days", dayText}}};
    case Operation::adminTimeline:
        return {"admin/telemetry/users/" + validatedIdentifier(id) + "/timeline", "GET", std::nullopt,
                {{"days", dayText}, {"limit", fmt::format("{}", timelineLimit)}}};
    case Operation::adminUpdateUser: {
        // Built in its own statement to keep the check order. Inside the braces below, which
        // evaluate left to right, the identifier would be checked first and its message would win
        // when both are wrong.
        std::string change = accountChangeBody(role, status);
        return {"admin/users/" + validatedIdentifier(id), "PATCH", std::move(change), {}};
    }
    case Operation::adminFeedback:
        return {"admin/feedback", "GET", std::nullopt, {}};
    case Operation::adminDeleteFeedback:
        return {"admin/feedback/" + validatedIdentifier(id), "DELETE", std::nullopt, {}};
    case Operation::adminCurriculum:
        return {"admin/curriculum/versions", "GET", std::nullopt, {}};
    case Operation::adminUploadCurriculum:
        return {"admin/curriculum/versions", "POST", validatedUpload(body), {}};
    case Operation::adminExportCurriculum:
        return {"admin/curriculum/versions/" + validatedIdentifier(id), "GET", std::nullopt, {}};
    case Operation::adminPublishCurriculum:
        return {"admin/curriculum/versions/" + validatedIdentifier(id) + "/publish", "POST", std::nullopt, {}};
    case Operation::adminDeleteCurriculum:
        return {"admin/curriculum/versions/" + validatedIdentifier(id), "DELETE", std::nullopt, {}};
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    throw AdminValidationError(std::string(recordMessage));
}

std::string AdminRequest::relativeReference() const {
    std::string reference;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        // On the last segment slash is npos, and the huge length that results is cut by substr to
        // the rest of the path. Encoding between the slashes keeps them as separators.
        reference += percentEncoded(std::string_view(path).substr(start, slash - start));
        if (slash == std::string::npos) break;
        reference += '/';
        start = slash + 1;
    }
    for (size_t i = 0; i < query.size(); ++i) {
        reference += i == 0 ? '?' : '&';
        reference += percentEncoded(query[i].name);
        // An item without a value is written as its bare name, while an empty value still gets its
        // "=". The timeline's items come out as "?days=7&limit=100".
        if (query[i].value) reference += '=' + percentEncoded(*query[i].value);
    }
    return reference;
}

} // namespace oxa
