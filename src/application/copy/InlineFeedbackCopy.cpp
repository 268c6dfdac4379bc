/*
 * Fills the count into moreTemplate, whose placeholder name must match the key "count".
 */
#include "application/copy/InlineFeedbackCopy.h"

#include "application/copy/MessageFormat.h"

#include <fmt/format.h>

namespace oxa::InlineFeedbackCopy {

std::string more(int64_t count) { return MessageFormat::format(moreTemplate, {{"count", fmt::format("{}", count)}}); }

} // namespace oxa::InlineFeedbackCopy
