#include "application/leakanalysis/LeakCopyTemplateRenderer.h"

namespace oxa::TemplateRenderer {

std::string render(std::string_view templateText, const TemplateVariables& variables) {
    std::string text(templateText);
    for (const auto& [key, value] : variables) {
        const std::string token = "{" + key + "}";
        // Scan past each inserted value so a value is never read as a token of its own key.
        std::string::size_type at = 0;
        while ((at = text.find(token, at)) != std::string::npos) {
            text.replace(at, token.size(), value);
            at += value.size();
        }
    }
    return text;
}

} // namespace oxa::TemplateRenderer
