#include "app/design/UXAdaptiveColumnPolicy.h"

#include <algorithm>
#include <cmath>

namespace oxa {

int UXAdaptiveColumnPolicy::columnCount(double availableWidth) const {
    const int maximum = std::max(1, maximumColumnCount);
    if (!(availableWidth > 0) || !std::isfinite(availableWidth)) return 1;
    const double step = minimumCardWidth + spacing;
    if (!(step > 0)) return 1;
    const double fitting = std::floor((availableWidth + spacing) / step);
    // Compared as a floating-point number first, so a huge quotient cannot overflow an int.
    if (!(fitting >= 1)) return 1;
    if (fitting >= maximum) return maximum;
    return static_cast<int>(fitting);
}

} // namespace oxa
