#include "application/repositories/UsageEventRepository.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<UsageEventKind, 6> kindTable{{{UsageEventKind::drillStarted, "drillStarted"},
                                                   {UsageEventKind::drillCompleted, "drillCompleted"},
                                                   {UsageEventKind::lessonStarted, "lessonStarted"},
                                                   {UsageEventKind::lessonCompleted, "lessonCompleted"},
                                                   {UsageEventKind::botSessionStarted, "botSessionStarted"},
                                                   {UsageEventKind::oxaLiveStarted, "oxaLiveStarted"}}};
} // namespace

std::string_view rawValue(UsageEventKind kind) { return raw::valueOf(kindTable, kind); }
std::optional<UsageEventKind> usageEventKindFromRaw(std::string_view text) { return raw::caseOf(kindTable, text); }

} // namespace oxa
