#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The composer's submit rule, shared by Return and the send button: the draft trimmed of white
// space and newlines at both ends (inner newlines stay); none when nothing is left, in which
// case the draft is left as it is.
namespace OxaComposerView {

std::optional<std::string> submission(std::string_view draft);
bool canSend(std::string_view draft);

} // namespace OxaComposerView

// The symbol of the read-aloud button: stop while reading, retry after a failure, else the speaker.
namespace OxaReadAloudButton {
std::string_view symbol(bool isReading, bool failed);
} // namespace OxaReadAloudButton

} // namespace oxa
