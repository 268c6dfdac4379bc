#pragma once

class QQmlEngine;

namespace oxa {

// Makes an engine ready for the design system: the application fonts registered (once per
// process), the tinted-icon provider under "image://icon", and the module's import path.
// Every engine that loads the OXAPoker module calls it first.
void installDesignSystem(QQmlEngine& engine);

// The font families the components ask for.
inline constexpr const char* poppinsFamily = "Poppins";
inline constexpr const char* interFamily = "Inter";

} // namespace oxa
