#pragma once

#include <string>

namespace oxa::number {

// printf-style fixed notation with a point and no grouping, whatever the process locale:
// fixed(2.5, 2) == "2.50".
std::string fixed(double value, int fractionDigits);

// Decimal text with a comma every three digits and a point for decimals, whatever the
// process locale, rounded half-even on the shortest decimal form: grouped(1234.5, 2, 2) ==
// "1,234.50".
std::string grouped(double value, int minFractionDigits, int maxFractionDigits);

// The shortest text that reads back as the same double, with ".0" added to integral values
// ("2.0", "0.1", "1e+300").
std::string shortest(double value);

} // namespace oxa::number
