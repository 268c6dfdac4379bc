/*
 * Gives each test a throwaway SQLite file and the values to fill it with. The free functions build
 * identities, sessions and hands purely in memory; nothing is stored until one is passed to an
 * insert method of RepositoryDatabase or to the code under test. Those inserts bypass the
 * repositories, so a test can plant a state first and later inspect it with plain SQL. Code under
 * test receives the same writer handle that the helpers use, so both work on one database.
 */
#pragma once

// Shared by the repository tests: a real account database in a temporary folder, and small
// builders for identities, sessions and hands whose hero flags are known.

#include "domain/hand/ParsedHand.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/leak/LeakEvidenceSpot.h"
#include "domain/session/Session.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/records/HandRecord.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "infrastructure/database/records/SessionRecord.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa::testing {

// Owns a temporary folder and the database inside it. Copying is disabled because the destructor
// deletes the folder, which would pull the files from under a second copy.
class RepositoryDatabase {
public:
    RepositoryDatabase() {
        // A writable array, since mkdtemp replaces the six X characters in place; afterwards the
        // array holds the real folder name.
        char pattern[] = "/tmp/oxa-repositories-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        database_ = AppDatabase::open(folder_ / "db.sqlite");
    }
    ~RepositoryDatabase() {
        // Lets go of the writer before the files under it are removed.
        database_.writer.reset();
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    RepositoryDatabase(const RepositoryDatabase&) = delete;
    RepositoryDatabase& operator=(const RepositoryDatabase&) = delete;

    const DatabaseHandle& handle() const { return database_.writer; }

    template <typename Closure>
    auto write(Closure&& closure) {
        return database_.writer->write(std::forward<Closure>(closure));
    }
    // Reads go through the writer handle too, so they see what write() and the code under test
    // have stored.
    template <typename Closure>
    auto read(Closure&& closure) {
        return database_.writer->read(std::forward<Closure>(closure));
    }

    // Returns -1 when the query yields no value, so a missing row cannot pass for a count of zero.
    int64_t count(const std::string& sql, const DatabaseArguments& arguments = {}) {
        return read([&](DatabaseConnection& connection) { return connection.fetchInt64(sql, arguments).value_or(-1); });
    }
    std::optional<std::string> text(const std::string& sql, const DatabaseArguments& arguments = {}) {
        return read([&](DatabaseConnection& connection) { return connection.fetchText(sql, arguments); });
    }

    // The legacy hero name is a separate argument and null by default, so a test can plant an
    // identity known by its nickname, by its legacy name, or by both.
    void insertIdentity(const PokerIdentity& identity, std::optional<std::string> legacyHeroUsername = std::nullopt) {
        write([&](DatabaseConnection& connection) {
            connection.execute("INSERT INTO poker_identity (id, siteID, label, knownExportedNickname, legacyHeroUsername) "
                               "VALUES (?, ?, ?, ?, ?)",
                               {DatabaseValue(identity.id.rawValue), std::string(rawValue(identity.site)), identity.label,
                                DatabaseValue(identity.knownExportedNickname), DatabaseValue(legacyHeroUsername)});
        });
    }
    void insertSession(const Session& session) {
        write([&](DatabaseConnection& connection) { insertRecord(connection, SessionRecord::fromSession(session)); });
    }
    // Without a sessionId the hand is stored unattached to any session.
    void insertHand(const ParsedHand& hand, const std::optional<Uuid>& sessionId = std::nullopt) {
        write([&](DatabaseConnection& connection) { insertRecord(connection, HandRecord::fromHand(hand, sessionId)); });
    }

private:
    std::filesystem::path folder_;
    AppDatabase database_;
};

// Counts from 12:00 on 1 May 2024: at(5) is 12:05 and at(1200) is 08:00 the next day. Larger
// arguments give later times, which the ordering checks depend on.
inline Date at(int minutes) { return dateFromCivil(CivilDateTime{2024, 5, 1, 12, 0, 0, 0}).addingSeconds(minutes * 60.0); }

// Generates a new id per call, so two identities with equal nicknames are still different
// accounts.
inline PokerIdentity identity(PokerSiteID site, std::optional<std::string> nickname, std::string label = "Main") {
    return PokerIdentity{PokerIdentityID::generate(), site, std::move(label), std::move(nickname)};
}

// Defaults to an imported cash session. The id is random per call; keep the returned value when
// the same session is needed twice.
inline Session session(const std::optional<PokerIdentityID>& owner, std::string site = "PokerStars",
                       SessionSource source = SessionSource::imported, GameFormat format = GameFormat::cash,
                       Date start = at(0)) {
    Session value;
    value.id = Uuid::random();
    value.pokerIdentityID = owner;
    value.startDate = start;
    value.site = std::move(site);
    value.stakes = "$0.50/$1";
    value.currencyCode = "USD";
    value.source = source;
    value.gameFormat = format;
    return value;
}

// How the hero played a hand; each line sets a known combination of the stored hero flags.
enum class HeroLine {
    foldPreflop,        // nothing set
    callPreflop,        // VPIP
    raiseAndCBet,       // VPIP, PFR, c-bet taken
    raiseAndCheck,      // VPIP, PFR, c-bet chance declined
    raiseToShowdownWin, // VPIP, PFR, c-bet declined, showdown won (hero result must be positive)
    callToShowdownLose, // VPIP, showdown lost
};

// The position follows from isHero alone, button for the hero and big blind otherwise, so it suits
// only the two-player hands built below.
inline HandAction act(Street street, const std::string& name, bool isHero, ActionType type,
                      std::optional<double> amount = std::nullopt) {
    return HandAction{Uuid::random(), street, name, isHero ? Position::btn : Position::bb, type, amount, false, isHero};
}

// Builds a two-player hand whose actions follow from the chosen line. The owner and the hero's
// result are not set here; callers that need them assign them afterwards.
inline ParsedHand hand(std::string site, std::string handNumber, std::string hero, Date timestamp,
                       HeroLine line = HeroLine::foldPreflop, std::string villain = "Villain") {
    ParsedHand value;
    value.id = Uuid::random();
    value.site = std::move(site);
    value.handNumber = std::move(handNumber);
    value.timestamp = timestamp;
    value.tableName = "Table A";
    value.tableSize = 6;
    value.currencyCode = "USD";
    value.blinds = Blinds{0.5, 1};
    value.buttonSeat = 1;
    // Copied, because hero is used again for the player list and the actions.
    value.heroUsername = hero;
    value.heroSeat = 1;
    value.heroPosition = Position::btn;
    value.finalStreet = Street::preflop;
    // The same for each line and not summed from the actions: after a raise to 3 the pot still
    // reads 2.
    value.pot = 2;
    value.players = {HandPlayer{hero, 1, Position::btn, 100, std::nullopt},
                     HandPlayer{villain, 2, Position::bb, 100, std::nullopt}};
    value.actions = {act(Street::preflop, villain, false, ActionType::postBigBlind, 1)};
    switch (line) {
    case HeroLine::foldPreflop:
        value.actions.push_back(act(Street::preflop, hero, true, ActionType::fold));
        break;
    case HeroLine::callPreflop:
        value.actions.push_back(act(Street::preflop, hero, true, ActionType::call, 1));
        value.actions.push_back(act(Street::preflop, villain, false, ActionType::check));
        value.finalStreet = Street::flop;
        // The villain bets first, so the hero faces a bet and folds without having had a chance to
        // open the betting.
        value.actions.push_back(act(Street::flop, villain, false, ActionType::bet, 2));
        value.actions.push_back(act(Street::flop, hero, true, ActionType::fold));
        break;
    case HeroLine::raiseAndCBet:
    case HeroLine::raiseAndCheck:
    case HeroLine::raiseToShowdownWin:
        // The three raising lines share this start and part only at the hero's flop action.
        value.actions.push_back(act(Street::preflop, hero, true, ActionType::raise, 3));
        value.actions.push_back(act(Street::preflop, villain, false, ActionType::call, 2));
        // Checking to the hero is what gives the preflop raiser the chance to c-bet, which the
        // next branch takes or declines.
        value.actions.push_back(act(Street::flop, villain, false, ActionType::check));
        value.finalStreet = Street::flop;
        if (line == HeroLine::raiseAndCBet) {
            value.actions.push_back(act(Street::flop, hero, true, ActionType::bet, 3));
            value.actions.push_back(act(Street::flop, villain, false, ActionType::fold));
        } else {
            value.actions.push_back(act(Street::flop, hero, true, ActionType::check));
        }
        // Overrides the flop set above. No turn or river actions are added, so finalStreet alone
        // marks the showdown.
        if (line == HeroLine::raiseToShowdownWin) value.finalStreet = Street::showdown;
        break;
    case HeroLine::callToShowdownLose:
        value.actions.push_back(act(Street::preflop, hero, true, ActionType::call, 1));
        value.actions.push_back(act(Street::preflop, villain, false, ActionType::check));
        // Goes from the preflop check straight to showdown, with no action on later streets.
        value.finalStreet = Street::showdown;
        break;
    }
    return value;
}

// The evidence spot of the hero's (last) action on a street of a hand built as above, seated on
// the button.
inline LeakEvidenceSpot heroEvidenceSpot(const ParsedHand& value, Street street) {
    LeakEvidenceSpot spot;
    spot.handId = value.id;
    // Each match overwrites the one before, which is how the last action wins. A street on which
    // the hero did nothing, such as the flop after foldPreflop, leaves the action id and type at
    // their defaults.
    for (const auto& action : value.actions)
        if (action.isHero && action.street == street) {
            spot.heroActionId = action.id;
            spot.heroActionType = action.type;
        }
    spot.street = street;
    spot.heroPosition = Position::btn;
    return spot;
}

// Keeps the order of the hands, so comparing the result checks sequence as well as content.
inline std::vector<std::string> handNumbers(const std::vector<ParsedHand>& hands) {
    std::vector<std::string> numbers;
    for (const auto& value : hands) numbers.push_back(value.handNumber);
    return numbers;
}

} // namespace oxa::testing
