/*
 * Turns doubles into text independently of the process locale, using fmt for plain forms and ICU
 * for grouped ones.
 */
#include "support/NumberText.h"

#include <cmath>
#include <fmt/format.h>
#include <unicode/numberformatter.h>

namespace oxa::number {

std::string fixed(double value, int fractionDigits) {
    return fmt::format("{:.{}f}", value, fractionDigits);
}

std::string grouped(double value, int minFractionDigits, int maxFractionDigits) {
    // Infinities and NaN bypass ICU and come out in fmt's spelling, such as "inf".
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // en_US symbols with explicit grouping; the formatter is immutable and thread-safe.
    static const icu::number::LocalizedNumberFormatter base =
        icu::number::NumberFormatter::withLocale(icu::Locale("en_US"))
            .grouping(UNUM_GROUPING_ON_ALIGNED)
            .roundingMode(UNUM_ROUND_HALFEVEN);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text =
        base.precision(icu::number::Precision::minMaxFraction(minFractionDigits, maxFractionDigits))
            .formatDouble(value, status)
            .toString(status);
    // ICU calls pass an earlier failure along, so one check covers the chain; the fallback has no
    // commas.
    if (U_FAILURE(status)) return fixed(value, maxFractionDigits);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string shortest(double value) {
    std::string text = fmt::format("{}", value);
    // 2.0 formats as "2" and gains ".0"; the "n" keeps "inf" and "nan" unchanged.
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

} // namespace oxa::number
