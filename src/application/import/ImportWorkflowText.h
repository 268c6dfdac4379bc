#pragma once

namespace oxa::ImportWorkflowText {

// The description of the error a folder site detection throws when the folder cannot be read.
inline constexpr const char* folderUnreadable = "The selected folder could not be read.";

} // namespace oxa::ImportWorkflowText
