/*
 * Builds the confirmation sentence around the shortcut's display text, which is inserted
 * unchanged.
 */
#include "application/copy/ShortcutRecorderCopy.h"

namespace oxa::ShortcutRecorderCopy {

std::string captured(std::string_view shortcutDisplayText) {
    std::string text = "Captured ";
    text.append(shortcutDisplayText);
    text += ".";
    return text;
}

} // namespace oxa::ShortcutRecorderCopy
