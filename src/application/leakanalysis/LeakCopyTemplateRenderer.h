#pragma once

#include <map>
#include <string>
#include <string_view>

namespace oxa {

using TemplateVariables = std::map<std::string, std::string, std::less<>>;

namespace TemplateRenderer {

// Replaces every "{key}" of the map's keys with its value as plain text. Tokens whose key is
// not in the map stay as written; keys are case-sensitive.
std::string render(std::string_view templateText, const TemplateVariables& variables);

} // namespace TemplateRenderer
} // namespace oxa
