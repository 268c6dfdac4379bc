/*
 * Converts between JSON values and the application's types, reporting failures as
 * JsonDecodingError or JsonEncodingError. Text enters through parse, which checks nesting before
 * the library builds the value; the typed readers then take single values and the templates in the
 * header add keys and indices to the path of an error as it travels outwards. On the way out, dump
 * and dumpPretty walk the value for non-finite numbers before writing. How dates are read and
 * written depends on per-thread settings that scoped objects change and restore.
 */
#include "support/Json.h"
#include "support/JsonNesting.h"

#include "support/RFC3339Date.h"
#include "support/ScopedDateDecoding.h"
#include "support/ServiceDate.h"

#include <cmath>
#include <fmt/format.h>

namespace oxa {

// The user sees one fixed sentence; what failed and where is kept in the path and the debug
// description.
JsonDecodingError::JsonDecodingError(Kind kind, std::string codingPath, std::string debugDescription)
    : UserFacingError("The data couldn’t be read because it isn’t in the correct format."),
      kind_(kind), codingPath_(std::move(codingPath)), debugDescription_(std::move(debugDescription)) {}

// Builds the path from the inside out: an error at "1" prefixed with "items" becomes "items.1". An
// empty path yields the component alone, without a trailing dot.
JsonDecodingError JsonDecodingError::prefixed(std::string_view component) const {
    std::string path(component);
    if (!codingPath_.empty()) {
        path += '.';
        path += codingPath_;
    }
    return JsonDecodingError(kind_, std::move(path), debugDescription_);
}

namespace {
// One value per thread, so a scope affects encoding on its own thread only, and a new thread
// starts with seconds.
thread_local DateEncodingStrategy currentDateEncoding = DateEncodingStrategy::secondsSinceReferenceDate;
}

// Remembers the strategy it replaces, so scopes can nest; they must end in reverse order for the
// outer one to be restored correctly.
ScopedDateEncoding::ScopedDateEncoding(DateEncodingStrategy strategy) : previous_(currentDateEncoding) {
    currentDateEncoding = strategy;
}

ScopedDateEncoding::~ScopedDateEncoding() { currentDateEncoding = previous_; }

DateEncodingStrategy ScopedDateEncoding::current() { return currentDateEncoding; }

// The form follows the date encoding in effect on this thread, so the coders are written by hand.
void to_json(Json& json, const Date& date) {
    if (currentDateEncoding == DateEncodingStrategy::iso8601)
        json = formatISO8601(date);
    else
        json = date.secondsSinceReferenceDate;
}

namespace {
// Separate from the encoding setting: changing how dates are written does not change how they are
// read.
thread_local DateDecodingStrategy currentDateDecoding = DateDecodingStrategy::numberOrText;
}

ScopedDateDecoding::ScopedDateDecoding(DateDecodingStrategy strategy) : previous_(currentDateDecoding) {
    currentDateDecoding = strategy;
}

ScopedDateDecoding::~ScopedDateDecoding() { currentDateDecoding = previous_; }

// The strategy picks the parser for text: RFC 3339, the service's form, or ISO 8601 by default.
// Text the chosen parser rejects is dataCorrupted, with no second try in another form.
void from_json(const Json& json, Date& date) {
    const DateDecodingStrategy strategy = currentDateDecoding;
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (strategy == DateDecodingStrategy::rfc3339Text) {
            const auto parsed = parseRFC3339(text);
            if (!parsed)
                throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                        "Not an RFC 3339 date-time: " + text);
            date = *parsed;
            return;
        }
        if (auto parsed = strategy == DateDecodingStrategy::serviceText ? parseServiceDate(text) : parseISO8601(text)) {
            date = *parsed;
            return;
        }
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "", "Invalid date: " + text);
    }
    // Numbers are accepted only under numberOrText; the other strategies report any value that is
    // not text as a mismatch. Under numberOrText, asDouble rejects what is not a number.
    if (strategy != DateDecodingStrategy::numberOrText) json::throwTypeMismatch("a date text", json);
    date = Date{json::asDouble(json)};
}

// An identifier travels as its upper-case text.
void to_json(Json& json, const Uuid& id) {
    json = id.string();
}

// A value that is not text fails in asString as a type mismatch or a missing value; text that is
// no UUID fails here as dataCorrupted.
void from_json(const Json& json, Uuid& id) {
    const std::string text = json::asString(json);
    auto parsed = Uuid::parse(text);
    if (!parsed)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "Attempted to decode UUID from invalid UUID string.");
    id = *parsed;
}

namespace json {

const char* typeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "array";
    case Json::value_t::string: return "string";
    case Json::value_t::boolean: return "boolean";
    // The library's three number kinds share one name, since JSON itself does not tell them apart.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "number";
    default: return "unknown";
    }
}

// Null is reported as valueNotFound, so callers can tell an absent value from one of the wrong
// type. It never returns, which is why the readers below may end with this call and no return
// statement.
void throwTypeMismatch(std::string_view expected, const Json& found) {
    if (found.is_null())
        throw JsonDecodingError(JsonDecodingError::Kind::valueNotFound, "",
                                fmt::format("Expected {} value but found null instead.", expected));
    throw JsonDecodingError(JsonDecodingError::Kind::typeMismatch, "",
                            fmt::format("Expected to decode {} but found {} instead.", expected,
                                        typeName(found)));
}

std::string asString(const Json& value) {
    if (!value.is_string()) throwTypeMismatch("String", value);
    return value.get<std::string>();
}

int64_t asInt(const Json& value) {
    // nlohmann counts unsigned values as integers too, so ask about them first.
    if (value.is_number_unsigned()) {
        // The check must precede the cast: 9223372036854775807 passes, while 9223372036854775808
        // would not fit and throws.
        const uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                    "Number does not fit in Int.");
        return static_cast<int64_t>(v);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) {
        // The lower bound -2^63 is itself a valid result, but the upper bound is excluded, so the
        // cast stays in range. 1.5 and 1e30 both throw dataCorrupted.
        const double d = value.get<double>();
        // An integral value written with a point (1.0) is an integer; 2^63 is out of range.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 &&
            d < 9223372036854775808.0)
            return static_cast<int64_t>(d);
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                fmt::format("Parsed JSON number <{}> does not fit in Int.", value.dump()));
    }
    throwTypeMismatch("Int", value);
}

// Takes integers too, so 3 reads as 3.0; large ones beyond 2^53 may be rounded.
double asDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    throwTypeMismatch("Double", value);
}

bool asBool(const Json& value) {
    if (!value.is_boolean()) throwTypeMismatch("Bool", value);
    return value.get<bool>();
}

void requireObject(const Json& value) {
    if (!value.is_object()) throwTypeMismatch("Dictionary<String, Any>", value);
}

void requireArray(const Json& value) {
    if (!value.is_array()) throwTypeMismatch("Array<Any>", value);
}

// These errors already carry the key as their path. The header's required calls this outside its
// try block, so the key is not added a second time. The result refers into the object and lives no
// longer than it.
const Json& require(const Json& object, std::string_view key) {
    requireObject(object);
    auto it = object.find(key);
    if (it == object.end())
        throw JsonDecodingError(JsonDecodingError::Kind::keyNotFound, std::string(key),
                                fmt::format("No value associated with key \"{}\".", key));
    if (it->is_null())
        throw JsonDecodingError(JsonDecodingError::Kind::valueNotFound, std::string(key),
                                fmt::format("Expected a value for key \"{}\" but found null instead.", key));
    return *it;
}

// Missing and null look the same to the caller, but a value that is not an object still throws.
// The pointer refers into the object, so it must not outlive it.
const Json* find(const Json& object, std::string_view key) {
    requireObject(object);
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

namespace {

// Walks the value depth first, with one path string shared by all levels. In {"a":[1,{"b":NaN}]}
// it grows from "a" to "a[1]" to "a[1].b", which the error then names.
void checkFinite(const Json& value, std::string& path) {
    switch (value.type()) {
    case Json::value_t::number_float:
        if (!std::isfinite(value.get<double>()))
            throw JsonEncodingError(fmt::format("Unable to encode {} directly in JSON at '{}'.",
                                                value.get<double>(), path));
        break;
    case Json::value_t::object:
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Cutting back to this length after the child removes its part, so the next sibling
            // starts from the parent's path.
            const size_t length = path.size();
            path += path.empty() ? "" : ".";
            path += it.key();
            checkFinite(it.value(), path);
            path.resize(length);
        }
        break;
    case Json::value_t::array: {
        size_t index = 0;
        for (const Json& element : value) {
            const size_t length = path.size();
            path += fmt::format("{}[{}]", path.empty() ? "" : "", index++);
            checkFinite(element, path);
            path.resize(length);
        }
        break;
    }
    default: break;
    }
}

} // namespace

// The check runs first because the library would write a non-finite number as null. In the call,
// -1 means no line breaks and false leaves non-ASCII characters unescaped; the strict handler
// throws the library's own exception on invalid UTF-8.
std::string dump(const Json& value) {
    std::string path;
    checkFinite(value, path);
    return value.dump(-1, ' ', false, Json::error_handler_t::strict);
}

std::string dumpPretty(const Json& value) {
    std::string path;
    checkFinite(value, path);
    // Differs from dump only in the indent of 2.
    return value.dump(2, ' ', false, Json::error_handler_t::strict);
}

namespace {

// One pass over the text, counting the brackets that open outside strings: far cheaper than
// the parse it guards, and it never recurses.
bool nestsWithinLimit(std::string_view text) {
    size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so in "a\"[" the inner quote does not
            // end the string and the bracket is not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            // Exactly maximumNestingDepth open brackets still pass; the next one stops the scan.
            if (++depth > maximumNestingDepth) return false;
            break;
        case ']':
        case '}':
            // A stray closing bracket must not wrap the unsigned depth around. Mismatched brackets
            // are not judged here; the parser rejects them.
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return true;
}

} // namespace

Json parse(std::string_view text) {
    // Checked before any value is built, so a parsed document also has bounded depth when
    // recursive code such as checkFinite walks it.
    if (!nestsWithinLimit(text))
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                "The given data was not valid JSON. It nests deeper than " +
                                    std::to_string(maximumNestingDepth) + " levels.");
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        // A syntax error, and also a number too large for a double ("1e999"), which the
        // library reports as out of range: both are text that is not JSON we can read.
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                std::string("The given data was not valid JSON. ") + error.what());
    }
}

} // namespace json
} // namespace oxa
