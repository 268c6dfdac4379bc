#pragma once

#include "support/OxaJSONValue.h"
#include "application/coach/contract/OxaSnapshotFacts.h"
#include "application/coach/perception/RouteFactsSource.h"
#include "application/navigation/AppRoute.h"
#include "support/Json.h"

#include <string>
#include <string_view>

namespace oxa {

// Turns a screen's facts record into the flat map the coach's snapshot carries, and picks the
// record of the route on display. Pure; main thread (the source reads live state).
namespace RouteFactsEncoder {

// A field name in snake case: words start at each capital, a run of capitals (with any digits
// among them) is one word up to the capital that starts a lower-case word, digits stay in the
// word they stand in. "pressureBBPer100" is "pressure_bb_per100".
std::string snakeCaseKey(std::string_view key);

// The record's JSON with its keys in snake case at every depth, whole numbers as integers, and
// "kind" set to the kind's wire name. A record that cannot be written (a number that is not
// finite) gives the kind alone.
OxaJSONValue::Object encodedFields(const Json& record, OxaFactsKind kind);

template <class Record>
OxaJSONValue::Object fields(const Record& record, OxaFactsKind kind) {
    return encodedFields(Json(record), kind);
}

template <class Record>
std::string jsonText(const Record& record, OxaFactsKind kind);

template <class Record>
OxaSnapshotFacts snapshotFacts(const Record& record, OxaFactsKind kind) {
    return OxaSnapshotFacts(kind, fields(record, kind));
}

// The facts of the route: the onboarding overlay first, then by detail, an activity that is
// not open falling back to the dashboard or the play library.
OxaSnapshotFacts routeFacts(const AppRoute& route, const RouteFactsSource& source);

} // namespace RouteFactsEncoder

} // namespace oxa

#include "application/coach/contract/OxaCanonicalJSON.h"

template <class Record>
std::string oxa::RouteFactsEncoder::jsonText(const Record& record, OxaFactsKind kind) {
    return OxaCanonicalJSON::string(OxaJSONValue(fields(record, kind)));
}
