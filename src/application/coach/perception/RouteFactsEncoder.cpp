/*
 * Picks the facts record that matches a route and flattens it into snake-case fields tagged with a
 * kind. Control starts in routeFacts, which checks the onboarding overlay, then the detail, then
 * the tab, and asks the source for the matching record. The snapshotFacts template turns that
 * record into Json and passes it to encodedFields, which renames the keys through snakeCaseKey and
 * adds the kind last. Nothing is kept between calls, so each result reflects what the source
 * returned during that call.
 */
#include "application/coach/perception/RouteFactsEncoder.h"

#include "support/Overloaded.h"

namespace oxa::RouteFactsEncoder {

namespace {
bool isSnakeUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isSnakeLower(char c) { return c >= 'a' && c <= 'z'; }

Json factsWithSnakeCaseKeys(const Json& json) {
    if (json.is_object()) {
        Json converted = Json::object();
        // Two keys that convert to the same snake-case key share one entry, and the one visited
        // later wins.
        for (const auto& [key, value] : json.items()) converted[snakeCaseKey(key)] = factsWithSnakeCaseKeys(value);
        return converted;
    }
    if (json.is_array()) {
        Json converted = Json::array();
        for (const Json& element : json) converted.push_back(factsWithSnakeCaseKeys(element));
        return converted;
    }
    return json;
}
} // namespace

// Each pass finds the next capital, closes the word before it, then looks for the lower-case
// letter that ends the run of capitals. For "pressureBBPer100" the first capital is at 8 and the
// next lower-case letter at 11, which gives "pressure", "BB" and a new word starting at 10.
std::string snakeCaseKey(std::string_view key) {
    std::vector<std::string_view> words;
    size_t start = 0;
    // The search begins at 1 so that a leading capital does not push an empty first word.
    size_t scan = 1;
    while (true) {
        size_t upper = scan;
        while (upper < key.size() && !isSnakeUpper(key[upper])) ++upper;
        if (upper >= key.size()) break;
        words.push_back(key.substr(start, upper - start));
        size_t lower = upper + 1;
        while (lower < key.size() && !isSnakeLower(key[lower])) ++lower;
        // The run of capitals reaches the end of the key, so it is the last word: "leakID" gives
        // "leak" and "ID".
        if (lower >= key.size()) {
            start = upper;
            break;
        }
        if (lower == upper + 1) {
            start = upper;
        } else {
            // The last capital before the lower-case letter belongs to the next word, hence the
            // end at lower - 1.
            words.push_back(key.substr(upper, lower - 1 - upper));
            start = lower - 1;
        }
        scan = lower + 1;
    }
    if (start < key.size()) words.push_back(key.substr(start));

    std::string result;
    for (std::string_view word : words) {
        if (!result.empty()) result += '_';
        for (char c : word) result += isSnakeUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return result;
}

OxaJSONValue::Object encodedFields(const Json& record, OxaFactsKind kind) {
    OxaJSONValue::Object result;
    try {
        OxaJSONValue value = OxaJSONValue::fromEncodedJSON(factsWithSnakeCaseKeys(record));
        if (const auto* object = value.objectValue()) result = *object;
    } catch (const std::exception&) { // a number that is not finite has no JSON form
        result.clear();
    }
    // Set after the try block so that the kind is present even when encoding failed, and so that
    // it replaces a "kind" field of the record itself.
    result["kind"] = OxaJSONValue(rawValue(kind));
    return result;
}

OxaSnapshotFacts routeFacts(const AppRoute& route, const RouteFactsSource& source) {
    if (route.overlay && std::holds_alternative<AppRoute::Overlay::Onboarding>(route.overlay->value))
        return snapshotFacts(source.onboardingFacts(), OxaFactsKind::onboarding);
    const auto dashboard = [&] { return snapshotFacts(source.dashboardFacts(), OxaFactsKind::dashboardHome); };
    const auto playLibrary = [&] { return snapshotFacts(source.playLibraryFacts(), OxaFactsKind::playLibrary); };
    // The fallback is a callable, so its record is read from the source only when the activity has
    // none.
    const auto activity = [](const auto& facts, OxaFactsKind kind, const auto& fallback) {
        return facts ? snapshotFacts(*facts, kind) : fallback();
    };
    using Detail = AppRoute::Detail;
    // There is no catch-all lambda, so a new detail alternative must be handled here before this
    // compiles.
    return std::visit(
        Overloaded{
            [&](const Detail::LeakDeepDive& detail) {
                return snapshotFacts(source.leakFacts(detail.leakID), OxaFactsKind::leakDeepDive);
            },
            [&](const Detail::Review&) {
                return activity(source.sessionReviewFacts(), OxaFactsKind::sessionReview, dashboard);
            },
            [&](const Detail::Drill&) { return activity(source.drillFacts(), OxaFactsKind::drill, dashboard); },
            [&](const Detail::Replay&) { return activity(source.replayFacts(), OxaFactsKind::replay, dashboard); },
            [&](const Detail::Lesson&) { return activity(source.lessonFacts(), OxaFactsKind::lesson, playLibrary); },
            [&](const Detail::PlaySession&) {
                return activity(source.playFacts(), OxaFactsKind::playSession, playLibrary);
            },
            [&](const Detail::Settings& detail) {
                return snapshotFacts(source.settingsFacts(detail.section), OxaFactsKind::settings);
            },
            [&](const Detail::Home&) { return dashboard(); },
            [&](const Detail::PlayerProfile&) {
                return snapshotFacts(source.playerProfileFacts(), OxaFactsKind::playerProfile);
            },
            [&](const Detail::PlayLibrary&) { return playLibrary(); },
            [&](const Detail::None&) {
                switch (route.tab) {
                case AppTab::academy:
                    return snapshotFacts(source.academyFacts(), OxaFactsKind::lesson);
                case AppTab::admin:
                    return snapshotFacts(AdminFacts{source.isAdmin()}, OxaFactsKind::admin);
                // Without a detail these four tabs all give the dashboard facts.
                case AppTab::dashboard:
                case AppTab::play:
                case AppTab::profile:
                case AppTab::settings:
                    break;
                }
                return dashboard();
            },
        },
        route.detail.value);
}

} // namespace oxa::RouteFactsEncoder
