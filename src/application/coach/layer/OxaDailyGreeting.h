#pragma once

#include "application/coach/layer/OxaGreetingPersisting.h"
#include "application/coach/channel/OxaTurnClientMessage.h"
#include "application/coach/channel/OxaTurnKind.h"
#include "support/Date.h"

#include <QTimeZone>

#include <optional>
#include <string>

namespace oxa {

// What a turn tells the coach about the moment, so that it can greet the player properly: the
// part of the day, the first message of a day, the days since the player was last here. Day
// keys are "yyyy-MM-dd" of the calendar day in a time zone (the system's, unless a test gives
// another), written with ASCII digits whatever the process locale.
namespace OxaDailyGreeting {

// Only conversation turns outside a delivery-only activity carry the context.
bool carriesPersonalContext(OxaTurnKind kind, bool deliveryOnly);
// 5-11 morning, 12-17 afternoon, 18-22 evening, 23 and 0-4 late.
OxaPartOfDay partOfDay(int hour);
std::string dayKey(Date date, const QTimeZone& zone = QTimeZone::systemTimeZone());
// Whole days from the earlier key to the later one; 0 when the earlier is absent, either does
// not read as a day key, or the later is not after it.
int64_t daysBetween(const std::optional<std::string>& earlier, const std::string& later);
// The context for now, leaving the markers as they are; none when not allowed.
std::optional<OxaPersonalContext> personalContext(Date now, const OxaGreetingMarkers& markers, bool allowed,
                                                  const QTimeZone& zone = QTimeZone::systemTimeZone());
// The context for now, marking today as active (and greeted, when it was not yet); none, and
// the markers untouched, when not allowed.
std::optional<OxaPersonalContext> evaluate(Date now, bool allowed, OxaGreetingMarkers& markers,
                                           const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace OxaDailyGreeting

} // namespace oxa
