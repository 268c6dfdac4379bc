/*
 * Turns a value tree into its canonical text by recursion: write() gives writeValue() a fresh
 * writer, writeValue() walks arrays and objects depth first, and writeNumber() and writeText()
 * throw on what JSON cannot hold. Key order comes from the object's own map, since nothing is
 * sorted here. The object {"b": [1.0, true], "a": null} becomes {"a":null,"b":[1,true]}.
 */
#include "application/coach/contract/OxaCanonicalJSON.h"

#include "support/JsonText.h"

#include <cmath>
#include <fmt/format.h>

namespace oxa::OxaCanonicalJSON {

namespace {

// The double 5.0 gives "5", the same text as the int64_t 5, while 0.5 goes to the writer's own
// number form. The bound also keeps the cast below well inside the range of int64_t.
void writeNumber(double number, json_text::Writer& writer) {
    if (!std::isfinite(number)) throw JsonEncodingError("Unable to encode a non-finite number.");
    // Integral numbers below 10^15 in magnitude read the same as integers; -0.0 becomes 0.
    if (std::fabs(number) < 1e15 && number == std::round(number)) {
        writer.raw(fmt::format("{}", static_cast<int64_t>(number)));
        return;
    }
    writer.number(number);
}

void writeText(const std::string& text, json_text::Writer& writer) {
    if (!writer.text(text)) throw JsonEncodingError("Unable to encode a text that is not valid UTF-8.");
}

// The last branch takes whatever the earlier ones do not name, which is the object; a new payload
// type needs its own branch before it.
void writeValue(const OxaJSONValue& value, json_text::Writer& writer) {
    std::visit(
        [&](const auto& payload) {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                writer.raw("null");
            } else if constexpr (std::is_same_v<T, bool>) {
                writer.boolean(payload);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                writer.raw(fmt::format("{}", payload));
            } else if constexpr (std::is_same_v<T, double>) {
                writeNumber(payload, writer);
            } else if constexpr (std::is_same_v<T, std::string>) {
                writeText(payload, writer);
            } else if constexpr (std::is_same_v<T, OxaJSONValue::Array>) {
                writer.raw('[');
                bool first = true;
                for (const auto& element : payload) {
                    if (!first) writer.raw(',');
                    first = false;
                    writeValue(element, writer);
                }
                writer.raw(']');
            } else {
                // The object's map keeps its keys in ascending byte order already.
                writer.raw('{');
                bool first = true;
                for (const auto& [key, member] : payload) {
                    if (!first) writer.raw(',');
                    first = false;
                    writeText(key, writer);
                    writer.raw(':');
                    writeValue(member, writer);
                }
                writer.raw('}');
            }
        },
        value.storage());
}

} // namespace

// The text is built in a separate writer and appended only once complete, so a throw leaves `out`
// as it was.
void write(const OxaJSONValue& value, std::string& out) {
    json_text::Writer writer(256);
    writeValue(value, writer);
    out += writer.take();
}

std::string string(const OxaJSONValue& value) {
    std::string out;
    write(value, out);
    return out;
}

std::string data(const OxaJSONValue& value) { return string(value); }

} // namespace oxa::OxaCanonicalJSON
