/*
 * Carries parsed hands through successive filters into stored sessions. `importHands` only parses
 * and passes the bundle to `importBundle`, which moves the hands from one vector to the next:
 * kept, assigned, unique, fresh. The account stamp must come before grouping, because the group
 * key is built from it. Both storing paths group with `groupIntoSessions`, describe each group
 * with `makeSession` and report through the same closure. No state outlives a call except what the
 * persistence port stores.
 */
#include "application/import/ImportService.h"

#include "domain/money/PokerCurrency.h"
#include "support/Clock.h"
#include "support/NumberText.h"
#include "support/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace oxa {

namespace {

std::set<GameFormat> gameFormatsOf(const std::vector<ParsedHand>& hands) {
    std::set<GameFormat> formats;
    for (const auto& hand : hands) formats.insert(hand.gameFormat);
    return formats;
}

// The account ID takes precedence over the hero name, so hands of one account share a key even
// under different names. Without an account, hero "Ann" in tournament "T7" gives
// "Ann:tournament:T7". A tournament hand without context falls back to its table name.
std::string groupKey(const ParsedHand& hand) {
    std::string key = hand.pokerIdentityID ? hand.pokerIdentityID->rawValue.string() : hand.heroUsername;
    if (hand.gameFormat == GameFormat::tournament) {
        key += ":tournament:";
        key += hand.tournamentContext ? hand.tournamentContext->tournamentId : hand.tableName;
        return key;
    }
    key += ":cash:";
    // Hands without a currency form a group of their own instead of joining one whose currency is
    // known.
    key += hand.currencyCode.value_or("unknown");
    key += ":" + number::shortest(hand.blinds.small) + ":" + number::shortest(hand.blinds.big);
    return key;
}

// Whether two hands have the same group key, without writing it.
bool sameGroupKey(const ParsedHand& hand, const ParsedHand& other) {
    // May answer false for hands whose keys are equal, such as a missing currency against the
    // literal "unknown"; that costs just a map lookup. It must not answer true for different keys,
    // since the caller would then file the hand under the wrong one. Keep it in step with
    // `groupKey`.
    if (hand.pokerIdentityID != other.pokerIdentityID || hand.gameFormat != other.gameFormat) return false;
    // The hero name counts only when there is no account ID, as in the key itself.
    if (!hand.pokerIdentityID && hand.heroUsername != other.heroUsername) return false;
    if (hand.gameFormat == GameFormat::tournament) {
        const std::string& id = hand.tournamentContext ? hand.tournamentContext->tournamentId : hand.tableName;
        const std::string& otherId = other.tournamentContext ? other.tournamentContext->tournamentId : other.tableName;
        return id == otherId;
    }
    // Blinds of equal bits write the same shortest text.
    return hand.currencyCode == other.currencyCode && std::bit_cast<uint64_t>(hand.blinds.small) ==
           std::bit_cast<uint64_t>(other.blinds.small) && std::bit_cast<uint64_t>(hand.blinds.big) ==
           std::bit_cast<uint64_t>(other.blinds.big);
}

// More than two hours between two cash hands starts a new session; exactly two does not.
constexpr double cashSessionGapSeconds = 7200;

} // namespace

ImportService::ImportService(std::shared_ptr<CanonicalImportPersisting> persistence,
                             std::shared_ptr<const CanonicalHandSourceAdapter> sourceAdapter)
    : persistence_(std::move(persistence)), sourceAdapter_(std::move(sourceAdapter)) {}

std::vector<ImportService::SessionGroup> ImportService::groupIntoSessions(std::vector<ParsedHand> hands) {
    // Keys in first-seen order, each with its hands' places in input order; the final order
    // comes from the sort below. Hands are large: they are sorted by place and moved once.
    std::vector<std::string> keys;
    std::vector<std::vector<size_t>> places;
    std::unordered_map<std::string, size_t> keyIndex;
    size_t lastKey = 0;
    for (size_t place = 0; place < hands.size(); ++place) {
        // A file's hands nearly all share the key of the hand before them.
        if (place == 0 || !sameGroupKey(hands[place], hands[place - 1])) {
            // A new key is numbered with the current size of `keys`, which is the index it and its
            // list of places get just below. For keys A, A, B, A the second hand skips the lookup,
            // the fourth finds number 0 again, and the places become A = 0, 1, 3 and B = 2.
            auto [entry, inserted] = keyIndex.try_emplace(groupKey(hands[place]), keys.size());
            if (inserted) {
                keys.push_back(entry->first);
                places.emplace_back();
            }
            lastKey = entry->second;
        }
        places[lastKey].push_back(place);
    }

    std::vector<SessionGroup> groups;
    for (size_t keyNumber = 0; keyNumber < keys.size(); ++keyNumber) {
        const std::string& key = keys[keyNumber];
        std::vector<size_t>& list = places[keyNumber];
        // Sorting reads timestamps through `hands`, so it has to finish before any hand of this
        // list is moved out. Hands with equal times keep their input order.
        std::stable_sort(list.begin(), list.end(),
                         [&](size_t a, size_t b) { return hands[a].timestamp < hands[b].timestamp; });
        // The format is part of the key, so the first hand speaks for the whole list. The list is
        // never empty: a key is created only when a hand is about to be filed under it.
        if (hands[list.front()].gameFormat == GameFormat::tournament) {
            SessionGroup group{key, {}};
            group.hands.reserve(list.size());
            for (size_t place : list) group.hands.push_back(std::move(hands[place]));
            groups.push_back(std::move(group));
            continue;
        }
        // The gap is measured from the previous hand, not from the session's start, so a session
        // may last far longer than two hours. Hands at 0, 7200 and 14401 seconds have gaps of 7200
        // and 7201: the first two go into run 0, the third into run 1.
        int run = 0;
        SessionGroup current{key + ":0", {}};
        for (size_t place : list) {
            ParsedHand& hand = hands[place];
            if (!current.hands.empty() &&
                hand.timestamp.secondsSince(current.hands.back().timestamp) > cashSessionGapSeconds) {
                groups.push_back(std::move(current));
                current = SessionGroup{fmt::format("{}:{}", key, ++run), {}};
            }
            current.hands.push_back(std::move(hand));
        }
        // The last run is still open when the loop ends; it holds at least one hand.
        groups.push_back(std::move(current));
    }

    // Every group has a first hand, so `front()` is valid here. The key settles equal start times,
    // which keeps the order independent of the order in which keys were first seen.
    std::stable_sort(groups.begin(), groups.end(), [](const SessionGroup& a, const SessionGroup& b) {
        const Date& first = a.hands.front().timestamp;
        const Date& second = b.hands.front().timestamp;
        if (first != second) return first < second;
        return a.key < b.key;
    });
    return groups;
}

// Sorts for itself, so callers may pass hands in any order. Site, source and ID are taken as
// given; the rest is derived from the hands.
Session ImportService::makeSession(const std::vector<ParsedHand>& unordered, const std::string& site,
                                   SessionSource source, const Uuid& id) {
    // The hands in time order (stable), by pointer: hands are large.
    std::vector<const ParsedHand*> hands;
    hands.reserve(unordered.size());
    for (const auto& hand : unordered) hands.push_back(&hand);
    std::stable_sort(hands.begin(), hands.end(),
                     [](const ParsedHand* a, const ParsedHand* b) { return a->timestamp < b->timestamp; });
    Session session;
    session.id = id;
    session.site = site;
    session.source = source;
    // Without hands there is no time to take, so both dates are the current moment; stakes come
    // from zero blinds and the format is cash.
    if (hands.empty()) {
        const Date now = SystemClock().now();
        session.startDate = now;
        session.endDate = now;
        session.stakes = PokerCurrency::stakesLabel(std::nullopt, 0, 0);
        session.gameFormat = GameFormat::cash;
        return session;
    }

    const ParsedHand& first = *hands.front();
    session.startDate = first.timestamp;
    session.endDate = hands.back()->timestamp;

    // Hands without a currency have no say: USD, none, USD gives USD. Two different currencies,
    // such as USD and EUR, leave the session without one.
    std::optional<std::string> currency;
    bool severalCurrencies = false;
    for (const ParsedHand* hand : hands) {
        if (!hand->currencyCode) continue;
        if (!currency) currency = hand->currencyCode;
        else if (*currency != *hand->currencyCode) severalCurrencies = true;
    }
    session.currencyCode = severalCurrencies ? std::nullopt : currency;
    // Stakes, format and account come from the earliest hand. The groups made above share these
    // values in their key, except the blinds of a tournament, where the session therefore shows
    // the opening level.
    session.stakes = PokerCurrency::stakesLabel(session.currencyCode, first.blinds.small, first.blinds.big);
    session.gameFormat = first.gameFormat;
    if (session.gameFormat == GameFormat::tournament) {
        // The earliest hand may lack a context, so the first one in time order that has it
        // supplies the session's.
        auto withContext = std::find_if(hands.begin(), hands.end(),
                                        [](const ParsedHand* hand) { return hand->tournamentContext.has_value(); });
        if (withContext != hands.end()) session.tournamentContext = (*withContext)->tournamentContext;
    }
    session.pokerIdentityID = first.pokerIdentityID;
    return session;
}

ImportResult ImportService::importHands(std::string_view text, const std::optional<std::string>& expectedSite,
                                        const std::optional<Uuid>& existingSessionID,
                                        const std::optional<std::string>& heroUsername,
                                        const std::optional<PokerIdentityID>& pokerIdentityID,
                                        const std::optional<PokerIdentity>& pokerIdentity) const {
    // 1. Parse.
    return importBundle(sourceAdapter_->makeBundle(text, expectedSite), existingSessionID, heroUsername,
                        pokerIdentityID, pokerIdentity);
}

// The bundle is taken by value so its hands and errors can be moved out; its site and source stay
// in place and are read again when sessions are made.
ImportResult ImportService::importBundle(CanonicalHandBundle bundle, const std::optional<Uuid>& existingSessionID,
                                         const std::optional<std::string>& heroUsername,
                                         const std::optional<PokerIdentityID>& pokerIdentityID,
                                         const std::optional<PokerIdentity>& pokerIdentity) const {
    // 2. Keep the hero's hands (all of them without a hero name).
    std::vector<ParsedHand> kept;
    // A name made up of whitespace alone counts as no name and keeps every hand.
    const std::string hero = heroUsername ? text::trimWhitespaceNewlines(*heroUsername) : std::string();
    if (hero.empty()) {
        kept = std::move(bundle.hands);
    } else {
        const std::string foldedHero = text::foldedCaseDiacritics(hero);
        // A file's hands nearly all name one hero: each name is folded once.
        const std::string* lastName = nullptr;
        bool lastKept = false;
        kept.reserve(bundle.hands.size());
        for (auto& hand : bundle.hands) {
            if (!lastName || hand.heroUsername != *lastName)
                lastKept = text::foldedCaseDiacritics(hand.heroUsername) == foldedHero;
            lastName = &hand.heroUsername;
            if (lastKept) kept.push_back(std::move(hand));
        }
    }

    // 3. Stamp the hands with their poker account.
    std::vector<ParsedHand> assigned = persistence_->assignHandsToIdentity(std::move(kept), pokerIdentityID, pokerIdentity);

    ImportResult result;
    result.errors = std::move(bundle.errors);
    // Counted after the hero filter but before repeats are dropped, so other players' hands do not
    // appear in the total while repeats later show up as skipped duplicates.
    result.totalHandsParsed = static_cast<int>(assigned.size());

    // 4. Nothing left: nothing is stored.
    if (assigned.empty()) return result;

    // 5. A hand repeated within the text counts once.
    std::vector<ParsedHand> unique;
    unique.reserve(assigned.size());
    {
        std::unordered_set<std::string> seen;
        seen.reserve(assigned.size());
        // The first occurrence of a site and hand number wins. These are the same two fields that
        // identify a stored hand in step 7.
        for (auto& hand : assigned)
            if (seen.insert(hand.site + "|" + hand.handNumber).second) unique.push_back(std::move(hand));
        assigned.clear();
    }

    // Skipped duplicates are whatever was counted but not inserted: of 10 hands with 2 repeats and
    // 3 already stored, 5 are imported and 5 skipped. The formats must be gathered before
    // `inserted` is moved away. The closure empties `result`, so call it once and only as the
    // final return.
    auto finish = [&](std::vector<ParsedHand> inserted, std::optional<Uuid> sessionId) {
        result.handsImported = static_cast<int>(inserted.size());
        result.duplicatesSkipped = std::max(0, result.totalHandsParsed - result.handsImported);
        result.sessionId = std::move(sessionId);
        result.importedGameFormats = gameFormatsOf(inserted);
        result.insertedHands = std::move(inserted);
        // Moved out: each call returns once, and a copy of every stored hand cost the storing
        // thread as much as grouping them.
        return std::move(result);
    };

    // 6. The file's earlier session takes the hands when they still form one session.
    if (existingSessionID) {
        // A copy: when the hands no longer form one session, they are stored below.
        std::vector<SessionGroup> groups = groupIntoSessions(unique);
        // `unique` is not empty, so there is at least one group; more than one falls through to
        // the general path, which makes new sessions under new IDs.
        if (groups.size() == 1) {
            Session session = makeSession(groups.front().hands, bundle.site, bundle.source, *existingSessionID);
            // This path does not look up stored hands first; the counts rest on the hands the
            // persistence reports as inserted. The existing session ID is returned even if that
            // list is empty.
            HandReconciliationResult stored = persistence_->persistHandsInSession(session, groups.front().hands);
            return finish(std::move(stored.insertedHands), existingSessionID);
        }
    }

    // 7. Leave out what is already stored.
    const std::unordered_set<CanonicalHandIdentity> stored = persistence_->storedHandIdentities(unique);
    std::vector<ParsedHand> fresh;
    fresh.reserve(unique.size());
    // Moving out of `unique` is fine now that the lookup has read it. Later grouping sees only the
    // fresh hands: with cash hands at 0, 1.5 and 3 hours and the middle one already stored, the
    // remaining gap of 3 hours splits them into two sessions.
    for (auto& hand : unique)
        if (!stored.contains(CanonicalHandIdentity{hand.site, hand.handNumber})) fresh.push_back(std::move(hand));
    unique.clear();

    // 8. Everything was stored before.
    if (fresh.empty()) return finish({}, std::nullopt);

    // 9, 10. One batch per session, stored in one call.
    std::vector<CanonicalSessionBatch> batches;
    for (auto& group : groupIntoSessions(std::move(fresh))) {
        // The session has to be built before the next line moves the group's hands into the batch.
        Session session = makeSession(group.hands, bundle.site, bundle.source, Uuid::random());
        batches.push_back(CanonicalSessionBatch{std::move(session), std::move(group.hands)});
    }
    CanonicalImportPersistenceResult persisted = persistence_->persistSessionBatches(std::move(batches), pokerIdentity);

    // 11. Report.
    std::optional<Uuid> sessionId;
    // The result has room for one session ID, so it is set only when exactly one session was
    // inserted; with none or several it stays empty.
    if (persisted.insertedSessionIDs.size() == 1) sessionId = persisted.insertedSessionIDs.front();
    return finish(std::move(persisted.insertedHands), std::move(sessionId));
}

} // namespace oxa
