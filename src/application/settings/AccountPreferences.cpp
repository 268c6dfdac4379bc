/*
 * Turns an account's preferences into the JSON object of the stored file and back. Writing sets
 * the keys straight from the record. Reading treats most keys strictly, so one malformed value
 * fails the whole read, but sends three values through a lenient path and works the voice state
 * out from newer and older keys. Both directions pass the participation state through
 * restingState, so the record and the file hold a resting one.
 */
#include "application/settings/AccountPreferences.h"

#include "support/Base64.h"

namespace oxa {

namespace {

// Gives none when there is no text under the key, but throws when the text is there and does not
// decode, so a broken bookmark fails the whole read.
std::optional<std::string> optionalBytes(const Json& json, std::string_view key) {
    const auto text = json::optional<std::string>(json, key);
    if (!text) return std::nullopt;
    auto bytes = base64::decode(*text);
    if (!bytes)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, std::string(key),
                                "Encountered Data is not valid Base64.");
    return bytes;
}

// The three values a damaged file may lose without losing the rest: any failure gives the
// default.
template <class T>
T lenient(const Json& json, std::string_view key, T fallback) {
    const Json* value = json::find(json, key);
    // A missing key and a damaged value end in the same fallback, and the caller cannot tell them
    // apart. The next save of that record writes the fallback over the damaged value.
    if (!value) return fallback;
    try {
        return json::decode<T>(*value);
    } catch (const std::exception&) { // a decoding error, or a value of another JSON type
        return fallback;
    }
}

} // namespace

// The stored file's own rules: a base64 bookmark, dates in seconds, the resting participation
// state, and a lenient reader that migrates older keys.
void to_json(Json& json, const AccountPreferences& preferences) {
    // Starting from an empty object drops whatever the caller's value held before.
    json = Json::object();
    json::putOptional(json, "activePokerIdentityID", preferences.activePokerIdentityID);
    json["pokerImportSources"] = json::encode(preferences.pokerImportSources);
    json["activeHeroUsername"] = preferences.activeHeroUsername;
    json["lastAnalyzedHeroUsername"] = preferences.lastAnalyzedHeroUsername;
    json["leakThresholdOverridesJSON"] = preferences.leakThresholdOverridesJSON;
    // The bookmark is raw bytes, which a JSON string can carry only when they are valid UTF-8, so
    // it is written as base64 and optionalBytes turns it back.
    if (preferences.handHistoryDirectoryBookmark)
        json["handHistoryDirectoryBookmark"] = base64::encode(*preferences.handHistoryDirectoryBookmark);
    json["hasCompletedOnboarding"] = preferences.hasCompletedOnboarding;
    json::putOptional(json, "onboardingIntent", preferences.onboardingIntent);
    json::putOptional(json, "analysisGameFormat", preferences.analysisGameFormat);
    json["oxaQuickVoiceShortcut"] = json::encode(preferences.oxaQuickVoiceShortcut);
    json["oxaLiveModeConsentAccepted"] = preferences.oxaLiveModeConsentAccepted;
    json["oxaLiveModeEnabled"] = preferences.oxaLiveModeEnabled;
    json["oxaMicrophoneSelection"] = json::encode(preferences.oxaMicrophoneSelection);
    {
        // The stated profile's capture time is a number of seconds since 2001 in this file.
        ScopedDateEncoding seconds(DateEncodingStrategy::secondsSinceReferenceDate);
        // The braces bound the life of `seconds`, so the profile has to be encoded inside them.
        json["statedPlayerProfile"] = json::encode(preferences.statedPlayerProfile);
    }
    json["oxaMemoryDreamingEnabled"] = preferences.oxaMemoryDreamingEnabled;
    // Derived from the state rather than stored on its own. The reader below uses it only when
    // "oxaParticipationState" is absent.
    json["oxaSpeaksRepliesAloud"] = preferences.oxaSpeaksRepliesAloud();
    json["oxaParticipationState"] = json::encode(restingState(preferences.oxaParticipationState));
    json["oxaParticipationStateExplicitlyChosen"] = preferences.oxaParticipationStateExplicitlyChosen;
    // A set iterates in sorted order, so equal sets give the same array.
    json["seededOnboardingMemoryHeroes"] =
        Json(std::vector<std::string>(preferences.seededOnboardingMemoryHeroes.begin(),
                                      preferences.seededOnboardingMemoryHeroes.end()));
    json["hasSeededOnboardingMemory"] = preferences.hasSeededOnboardingMemory;
}

void from_json(const Json& json, AccountPreferences& preferences) {
    json::requireObject(json);
    // Everything is read into a local record, so an exception halfway leaves the caller's
    // preferences as they were.
    AccountPreferences decoded;

    // The voice keys, newest first: an older file knows only whether replies were spoken.
    std::optional<bool> speaks = json::optional<bool>(json, "oxaSpeaksRepliesAloud");
    // The older key counts only when the newer one is absent: newer false with older true gives
    // false.
    if (!speaks) speaks = json::optional<bool>(json, "oxaSpeaksSectionExplanations");
    const auto storedState = json::optional<OxaParticipationState>(json, "oxaParticipationState");
    // A stored state wins over both flags. With no state and no flag, replies count as spoken.
    decoded.oxaParticipationState =
        storedState ? restingState(*storedState) : participationFromSpeaksRepliesAloud(speaks.value_or(true));
    // Without this key a silent state counts as the player's own choice and the other states do
    // not. The default reads the state decoded just above, so the two steps cannot be swapped.
    decoded.oxaParticipationStateExplicitlyChosen =
        json::valueOr<bool>(json, "oxaParticipationStateExplicitlyChosen",
                            decoded.oxaParticipationState == OxaParticipationState::silent);

    decoded.activePokerIdentityID = json::optional<PokerIdentityID>(json, "activePokerIdentityID");
    decoded.pokerImportSources = json::valueOr<std::vector<PokerImportSource>>(json, "pokerImportSources", {});
    decoded.activeHeroUsername = json::valueOr<std::string>(json, "activeHeroUsername", "");
    decoded.lastAnalyzedHeroUsername = json::valueOr<std::string>(json, "lastAnalyzedHeroUsername", "");
    decoded.leakThresholdOverridesJSON = json::valueOr<std::string>(json, "leakThresholdOverridesJSON", "");
    decoded.handHistoryDirectoryBookmark = optionalBytes(json, "handHistoryDirectoryBookmark");
    decoded.hasCompletedOnboarding = json::valueOr<bool>(json, "hasCompletedOnboarding", false);
    decoded.onboardingIntent = json::optional<OnboardingIntent>(json, "onboardingIntent");
    decoded.analysisGameFormat = json::optional<GameFormat>(json, "analysisGameFormat");
    decoded.oxaLiveModeConsentAccepted = json::valueOr<bool>(json, "oxaLiveModeConsentAccepted", false);
    // An absent key means on here, while an absent consent key means not accepted.
    decoded.oxaLiveModeEnabled = json::valueOr<bool>(json, "oxaLiveModeEnabled", true);
    decoded.oxaMemoryDreamingEnabled = json::valueOr<bool>(json, "oxaMemoryDreamingEnabled", false);
    const auto heroes = json::valueOr<std::vector<std::string>>(json, "seededOnboardingMemoryHeroes", {});
    // Repeated names collapse in the set: "a", "b", "a" leaves two entries.
    decoded.seededOnboardingMemoryHeroes = {heroes.begin(), heroes.end()};
    decoded.hasSeededOnboardingMemory = json::valueOr<bool>(json, "hasSeededOnboardingMemory", false);

    decoded.oxaQuickVoiceShortcut =
        lenient(json, "oxaQuickVoiceShortcut", OxaQuickVoiceShortcut::defaultShortcut());
    decoded.oxaMicrophoneSelection = lenient(json, "oxaMicrophoneSelection", OxaMicrophoneSelection{});
    decoded.statedPlayerProfile = lenient(json, "statedPlayerProfile", StatedPlayerProfile{});

    preferences = std::move(decoded);
}

} // namespace oxa
