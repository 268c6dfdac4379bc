#include "application/text/IntegerFormatter.h"

#include <fmt/format.h>
#include <unicode/numberformatter.h>

namespace oxa {

namespace IntegerFormatter {

std::string format(int64_t n) {
    // An ICU formatter is immutable and thread-safe, so one serves every call with the same
    // result a fresh one would give. The POSIX locale carries no grouping size of its own;
    // grouping by thousands keeps counts readable ("1,234") as every other grouped number.
    static const icu::number::LocalizedNumberFormatter formatter =
        icu::number::NumberFormatter::withLocale(icu::Locale("en_US_POSIX")).grouping(UNUM_GROUPING_THOUSANDS);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = formatter.formatInt(n, status).toString(status);
    if (U_FAILURE(status)) return fmt::format("{}", n);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string handCount(int64_t n) { return countLabel(n, "hand", "hands"); }

std::string countLabel(int64_t n, std::string_view singular, std::string_view plural) {
    return format(n) + " " + std::string(n == 1 ? singular : plural);
}

} // namespace IntegerFormatter

} // namespace oxa
