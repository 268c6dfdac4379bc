/*
 * Fills templates in one forward scan, copying literal text and replacements to the output as it
 * goes.
 */
#include "application/copy/MessageFormat.h"

namespace oxa::MessageFormat {

std::string format(std::string_view templateText, const Values& values) {
    std::string out;
    out.reserve(templateText.size());
    size_t position = 0;
    while (position < templateText.size()) {
        const size_t open = templateText.find('{', position);
        // Without a complete brace pair ahead, the rest of the template is copied unchanged after
        // the loop.
        if (open == std::string_view::npos) break;
        const size_t close = templateText.find('}', open + 1);
        if (close == std::string_view::npos) break;
        // The placeholder starts at the last opening brace before the closing one, so "{{a}}"
        // fills the inner "{a}".
        const size_t nameStart = templateText.rfind('{', close) + 1;
        const std::string_view name = templateText.substr(nameStart, close - nameStart);
        // With count as "2", "{{count}}" has nameStart 2, so this copies the outer "{", then "2"
        // follows and the tail adds "}", giving "{2}".
        out.append(templateText.substr(position, nameStart - 1 - position));
        if (const auto entry = values.find(name); entry != values.end()) {
            out.append(entry->second);
        } else {
            out.append(templateText.substr(nameStart - 1, close + 1 - (nameStart - 1)));
        }
        position = close + 1;
    }
    out.append(templateText.substr(position));
    return out;
}

} // namespace oxa::MessageFormat
