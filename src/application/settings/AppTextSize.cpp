/*
 * Turns a text size into its stored word, scale factor and coach element id, and a stored word
 * back into a size, with one table serving both directions.
 */
#include "application/settings/AppTextSize.h"

#include "application/coach/contract/OxaElementIDFormat.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<AppTextSize, 3> sizeTable{{
    {AppTextSize::small, "small"},
    {AppTextSize::standard, "standard"},
    {AppTextSize::large, "large"},
}};
} // namespace

std::string_view rawValue(AppTextSize size) { return raw::valueOf(sizeTable, size); }

AppTextSize appTextSizeFromStored(std::string_view stored) {
    return raw::caseOf(sizeTable, stored).value_or(AppTextSize::standard);
}

double textSizeScale(AppTextSize size) {
    switch (size) {
    case AppTextSize::small: return 0.95;
    case AppTextSize::standard: return 1.0;
    case AppTextSize::large: return 1.2;
    }
    // Reached only by a value outside the three enumerators, which then scales like `standard`.
    return 1.0;
}

double effectiveTextSize(double baseSize, AppTextSize size) { return baseSize * textSizeScale(size); }

std::string SettingsOxaElementID::textSize(AppTextSize size) {
    // Takes its suffix from the table, so changing a stored word changes this id too.
    return OxaElementIDFormat::join("settings.text_size", rawValue(size));
}

} // namespace oxa
