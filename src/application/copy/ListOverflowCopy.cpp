/*
 * Fills the two overflow hints from their templates through MessageFormat.
 */
#include "application/copy/ListOverflowCopy.h"

#include "application/copy/MessageFormat.h"

#include <fmt/format.h>

namespace oxa::ListOverflowCopy {

std::string scrollHint(int64_t hiddenCount) {
    return MessageFormat::format(scrollHintTemplate, {{"count", fmt::format("{}", hiddenCount)}});
}

// The noun goes in as given and is not inflected, so the caller picks the form that suits the
// count.
std::string remainingItems(int64_t hiddenCount, std::string_view itemNoun) {
    return MessageFormat::format(remainingItemsTemplate,
                                 {{"count", fmt::format("{}", hiddenCount)}, {"item", std::string(itemNoun)}});
}

} // namespace oxa::ListOverflowCopy
