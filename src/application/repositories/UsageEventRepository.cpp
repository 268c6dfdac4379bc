/*
 * Maps usage event kinds to their stored text and back. Both directions read one shared table, so
 * writing and parsing cannot drift apart.
 */
#include "application/repositories/UsageEventRepository.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// One row per enumerator: a new kind needs its own row here and a larger size. Stored events carry
// these texts, so renaming one affects entries already written.
constexpr raw::Table<UsageEventKind, 6> usageEventRepositoryKindTable{{{UsageEventKind::drillStarted, "drillStarted"},
                                                   {UsageEventKind::drillCompleted, "drillCompleted"},
                                                   {UsageEventKind::lessonStarted, "lessonStarted"},
                                                   {UsageEventKind::lessonCompleted, "lessonCompleted"},
                                                   {UsageEventKind::botSessionStarted, "botSessionStarted"},
                                                   {UsageEventKind::oxaLiveStarted, "oxaLiveStarted"}}};
} // namespace

std::string_view rawValue(UsageEventKind kind) { return raw::valueOf(usageEventRepositoryKindTable, kind); }
std::optional<UsageEventKind> usageEventKindFromRaw(std::string_view text) { return raw::caseOf(usageEventRepositoryKindTable, text); }

} // namespace oxa
