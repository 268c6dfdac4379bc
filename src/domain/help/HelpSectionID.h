#pragma once

namespace oxa {

// The sections of the help centre.
enum class HelpSectionID { overview, dashboard, liveTables, training, handReplay, settings, concepts, leakLibrary };

} // namespace oxa
