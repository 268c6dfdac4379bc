#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"

#include "domain/identity/HandHistoryImportValidationError.h"
#include "domain/identity/ImportOwnershipPolicy.h"
#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/OrderedParallelMap.h"
#include "infrastructure/database/records/HandRecord.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "infrastructure/database/records/SessionRecord.h"
#include "infrastructure/repositories/RecordNotFoundError.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "support/Uuid.h"
#include "infrastructure/repositories/RepositoryConditionClause.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace oxa {

namespace {

// Lookups bind at most this many hand numbers per statement, plus every distinct site.
constexpr size_t handNumberChunkSize = 500;
// Player upserts write at most this many rows (600 bound values) per statement.
constexpr size_t playerRowsPerStatement = 100;
// Player names per last-seen statement.
constexpr size_t playerNameChunkSize = 500;

[[noreturn]] void fail(PokerIdentityScopeError::Kind kind) { throw PokerIdentityScopeError(kind); }

// The identity a batch of hands is checked against and stamped with.
struct IdentityTarget {
    PokerIdentityID id;
    PokerSiteID site;
    std::optional<std::string> knownExportedNickname;
};

bool identityExists(DatabaseConnection& connection, const PokerIdentityID& id) {
    auto exists = connection.fetchInt64("SELECT EXISTS(SELECT 1 FROM poker_identity WHERE id = ?)",
                                        {DatabaseValue(id.rawValue)});
    return exists.value_or(0) != 0;
}

IdentityTarget loadIdentityTarget(DatabaseConnection& connection, const PokerIdentityID& id) {
    auto row = connection.fetchOne("SELECT siteID, knownExportedNickname FROM poker_identity WHERE id = ?",
                                   {DatabaseValue(id.rawValue)});
    if (!row) fail(PokerIdentityScopeError::Kind::missingIdentity);
    const std::string siteText = row->columnText("siteID");
    auto site = pokerSiteFromRaw(siteText);
    if (!site) throw HandHistoryImportValidationError::unsupportedSite(siteText);
    return IdentityTarget{id, *site, row->optionalText("knownExportedNickname")};
}

// The PokerStars identity of a hero name: the one whose nickname or legacy hero name it is,
// created from the name when there is none.
PokerIdentityID resolvePokerStarsIdentity(DatabaseConnection& connection, const std::string& heroUsername) {
    const std::string site(rawValue(PokerSiteID::pokerStars));
    auto ids = connection.fetchColumn(
        "SELECT id FROM poker_identity WHERE siteID = ? AND (knownExportedNickname = ? OR legacyHeroUsername = ?)",
        {site, heroUsername, heroUsername});
    if (ids.size() > 1) fail(PokerIdentityScopeError::Kind::ambiguousLegacyOwner);
    if (ids.size() == 1) {
        auto uuid = Uuid::parse(ids.front().text().value_or(""));
        // A stored id that is not a UUID cannot own hands.
        if (!uuid) fail(PokerIdentityScopeError::Kind::missingIdentity);
        return PokerIdentityID{*uuid};
    }
    const Uuid id = Uuid::random();
    connection.execute(
        "INSERT INTO poker_identity (id, siteID, label, knownExportedNickname, legacyHeroUsername) VALUES (?, ?, ?, ?, ?)",
        {DatabaseValue(id), site, heroUsername, heroUsername, heroUsername});
    return PokerIdentityID{id};
}

using StoredHandMap = std::unordered_map<CanonicalHandIdentity, HandRecord>;

StoredHandMap fetchStoredHands(DatabaseConnection& connection, const std::vector<ParsedHand>& hands) {
    StoredHandMap stored;
    if (hands.empty()) return stored;
    DatabaseArguments sites;
    std::vector<std::string> numbers;
    {
        std::unordered_set<std::string_view> seenSites;
        std::unordered_set<std::string_view> seenNumbers;
        for (const auto& hand : hands) {
            if (seenSites.insert(hand.site).second) sites.emplace_back(hand.site);
            if (seenNumbers.insert(hand.handNumber).second) numbers.push_back(hand.handNumber);
        }
    }
    const std::string sitePlaceholders = placeholders(sites.size());
    for (size_t start = 0; start < numbers.size(); start += handNumberChunkSize) {
        const size_t end = std::min(numbers.size(), start + handNumberChunkSize);
        DatabaseArguments arguments = sites;
        for (size_t index = start; index < end; ++index) arguments.emplace_back(numbers[index]);
        auto statement = connection.prepare("SELECT * FROM hand WHERE site IN (" + sitePlaceholders +
                                            ") AND handNumber IN (" + placeholders(end - start) + ")");
        statement.bindAll(arguments);
        std::optional<HandRecord::ColumnPositions> positions;
        while (statement.step()) {
            if (!positions) positions = HandRecord::columnPositions(statement);
            HandRecord record = HandRecord::fromStatement(statement, *positions);
            CanonicalHandIdentity key{record.site, record.handNumber};
            stored.insert_or_assign(std::move(key), std::move(record));
        }
    }
    return stored;
}

// A stored hand never changes owner: its identity (or its lack of one) must be the new hand's.
void checkStoredHandOwnership(const std::vector<ParsedHand>& hands, const StoredHandMap& stored) {
    for (const auto& hand : hands) {
        auto found = stored.find(CanonicalHandIdentity{hand.site, hand.handNumber});
        if (found == stored.end()) continue;
        if (found->second.pokerIdentityID != identityText(hand.pokerIdentityID))
            fail(PokerIdentityScopeError::Kind::ownershipConflict);
    }
}

// A hand the insert passed over is stored already (also earlier in the same write): it must be
// the new hand's owner's. Asked of those hands alone, after their insert, rather than looked up
// for every hand before it: in an import nearly every hand is new, and the look-up of all of them
// took a tenth of the storing thread. A conflict fails the write, which takes back what it stored.
void checkPassedOverHandOwnership(DatabaseConnection& connection, const ParsedHand& hand) {
    static const std::string selectOwner = "SELECT pokerIdentityID FROM hand WHERE site = ? AND handNumber = ?";
    auto stored = connection.fetchOne(selectOwner, {hand.site, hand.handNumber});
    if (stored && stored->optionalText("pokerIdentityID") != identityText(hand.pokerIdentityID))
        fail(PokerIdentityScopeError::Kind::ownershipConflict);
}

// An imported session needs a stored identity of its own site; every hand must share the
// session's identity, site and game format.
void validateSessionOwnership(DatabaseConnection& connection, const Session& session,
                              const std::vector<ParsedHand>& hands) {
    if (session.source == SessionSource::imported) {
        if (!session.pokerIdentityID) fail(PokerIdentityScopeError::Kind::missingIdentity);
        auto storedSite = connection.fetchText("SELECT siteID FROM poker_identity WHERE id = ?",
                                               {DatabaseValue(session.pokerIdentityID->rawValue)});
        if (!storedSite) fail(PokerIdentityScopeError::Kind::missingIdentity);
        auto site = pokerSite::parse(session.site);
        if (!site || rawValue(*site) != *storedSite) fail(PokerIdentityScopeError::Kind::missingIdentity);
    }
    for (const auto& hand : hands) {
        if (hand.pokerIdentityID != session.pokerIdentityID || hand.site != session.site ||
            hand.gameFormat != session.gameFormat)
            fail(PokerIdentityScopeError::Kind::ownershipConflict);
    }
}

struct PlayerKey {
    std::string site;
    std::string username;
    friend bool operator==(const PlayerKey&, const PlayerKey&) = default;
};

struct PlayerKeyHash {
    size_t operator()(const PlayerKey& key) const noexcept {
        const size_t site = std::hash<std::string>{}(key.site);
        return site ^ (std::hash<std::string>{}(key.username) + 0x9e3779b97f4a7c15ULL + (site << 6) + (site >> 2));
    }
};

struct Aggregate {
    int64_t count = 0;
    Date firstSeen = Date::distantFuture();
    Date lastSeen = Date::distantPast();
};

std::string playerUpsertStatement(size_t rows) {
    std::string sql = "INSERT INTO player (id, username, site, firstSeen, lastSeen, handsPlayed, notes)\nVALUES ";
    for (size_t index = 0; index < rows; ++index) {
        if (index > 0) sql += ",";
        sql += "(?, ?, ?, ?, ?, ?, NULL)";
    }
    sql += "\nON CONFLICT(username, site) DO UPDATE SET\n"
           "    firstSeen = MIN(player.firstSeen, excluded.firstSeen),\n"
           "    lastSeen = MAX(player.lastSeen, excluded.lastSeen),\n"
           "    handsPlayed = player.handsPlayed + excluded.handsPlayed";
    return sql;
}

// One row per (site, name) seen in the hands, counted and dated in memory, written in
// statements of at most 100 rows.
void upsertPlayers(DatabaseConnection& connection, const std::vector<ParsedHand>& hands) {
    std::unordered_map<PlayerKey, Aggregate, PlayerKeyHash> aggregates;
    for (const auto& hand : hands) {
        for (const auto& player : hand.players) {
            Aggregate& aggregate = aggregates[PlayerKey{hand.site, player.username}];
            aggregate.count += 1;
            if (hand.timestamp < aggregate.firstSeen) aggregate.firstSeen = hand.timestamp;
            if (!(hand.timestamp < aggregate.lastSeen)) aggregate.lastSeen = hand.timestamp;
        }
    }
    if (aggregates.empty()) return;

    std::optional<DatabaseStatement> fullStatement;
    DatabaseArguments arguments;
    size_t rows = 0;
    auto flush = [&] {
        if (rows == 0) return;
        if (rows == playerRowsPerStatement) {
            if (!fullStatement) fullStatement.emplace(connection.prepare(playerUpsertStatement(rows)));
            fullStatement->reset();
            fullStatement->bindAll(arguments);
            fullStatement->execute();
        } else {
            connection.execute(playerUpsertStatement(rows), arguments);
        }
        arguments.clear();
        rows = 0;
    };
    for (const auto& [key, aggregate] : aggregates) {
        arguments.emplace_back(Uuid::random());
        arguments.emplace_back(key.username);
        arguments.emplace_back(key.site);
        arguments.emplace_back(aggregate.firstSeen);
        arguments.emplace_back(aggregate.lastSeen);
        arguments.emplace_back(aggregate.count);
        if (++rows == playerRowsPerStatement) flush();
    }
    flush();
}

// Sets each touched player's lastSeen to the time of the newest hand of the site in which
// the name is the hero or an opponent. One grouped statement per chunk of names replaces a
// scan of the site's hands per name; the dates it finds are the same.
void refreshPlayerLastSeen(DatabaseConnection& connection, const std::vector<ParsedHand>& hands,
                           const std::string& site) {
    std::vector<std::string> names;
    {
        std::unordered_set<std::string_view> seen;
        for (const auto& hand : hands)
            for (const auto& player : hand.players)
                if (seen.insert(player.username).second) names.push_back(player.username);
    }
    for (size_t start = 0; start < names.size(); start += playerNameChunkSize) {
        const size_t end = std::min(names.size(), start + playerNameChunkSize);
        DatabaseArguments arguments{site, site};
        for (size_t index = start; index < end; ++index) arguments.emplace_back(names[index]);
        auto rows = connection.fetchAll("SELECT name, MAX(timestamp) AS lastSeen\n"
                                        "FROM (\n"
                                        "    SELECT heroUsername AS name, timestamp\n"
                                        "    FROM hand\n"
                                        "    WHERE site = ?\n"
                                        "    UNION ALL\n"
                                        "    SELECT json_extract(players.value, '$.username') AS name, hand.timestamp\n"
                                        "    FROM hand, json_each(COALESCE(hand.playersJSON, '[]')) AS players\n"
                                        "    WHERE hand.site = ?\n"
                                        ")\n"
                                        "WHERE name IN (" +
                                            placeholders(end - start) +
                                            ")\n"
                                            "GROUP BY name",
                                        arguments);
        for (const auto& row : rows) {
            auto name = row.optionalText("name");
            auto lastSeen = row.columnDate("lastSeen");
            if (!name || !lastSeen) continue;
            connection.execute("UPDATE player SET lastSeen = ? WHERE username = ? AND site = ?",
                               {DatabaseValue(*lastSeen), *name, site});
        }
    }
}

} // namespace

std::vector<ParsedHand> SQLiteCanonicalImportPersistence::assignHandsToIdentity(
    std::vector<ParsedHand> hands, const std::optional<PokerIdentityID>& identityID,
    const std::optional<PokerIdentity>& identity) {
    if (hands.empty()) return hands;
    writer->write([&](DatabaseConnection& connection) {
        if (!identityID) {
            std::unordered_map<std::string, PokerIdentityID> identitiesByHero;
            for (auto& hand : hands) {
                auto site = pokerSite::parse(hand.site);
                if (!site) throw HandHistoryImportValidationError::unsupportedSite(hand.site);
                if (*site != PokerSiteID::pokerStars) fail(PokerIdentityScopeError::Kind::destinationRequired);
                auto found = identitiesByHero.find(hand.heroUsername);
                if (found == identitiesByHero.end())
                    found = identitiesByHero.emplace(hand.heroUsername, resolvePokerStarsIdentity(connection, hand.heroUsername))
                                .first;
                hand.pokerIdentityID = found->second;
            }
            return;
        }

        IdentityTarget target = [&] {
            if (identity && identity->id == *identityID && !identityExists(connection, *identityID))
                return IdentityTarget{identity->id, identity->site, identity->knownExportedNickname};
            return loadIdentityTarget(connection, *identityID);
        }();
        for (auto& hand : hands) {
            ImportOwnershipPolicy::validateOwnership(hand.site, hand.heroUsername, target.site,
                                                     target.knownExportedNickname);
            hand.pokerIdentityID = target.id;
        }
    });
    return hands;
}

std::unordered_set<CanonicalHandIdentity> SQLiteCanonicalImportPersistence::storedHandIdentities(
    const std::vector<ParsedHand>& hands) {
    if (hands.empty()) return {};
    return writer->read([&](DatabaseConnection& connection) {
        const StoredHandMap stored = fetchStoredHands(connection, hands);
        checkStoredHandOwnership(hands, stored);
        std::unordered_set<CanonicalHandIdentity> identities;
        for (const auto& entry : stored) identities.insert(entry.first);
        return identities;
    });
}

CanonicalImportPersistenceResult SQLiteCanonicalImportPersistence::persistSessionBatches(
    std::vector<CanonicalSessionBatch> batches, const std::optional<PokerIdentity>& identity) {
    return writer->write([&](DatabaseConnection& connection) {
        // 1. An identity that is not stored yet is checked in full and created with the
        //    batches, so that it never exists without the hands that brought it.
        bool createdIdentity = false;
        const bool anyHands =
            std::any_of(batches.begin(), batches.end(), [](const CanonicalSessionBatch& batch) { return !batch.hands.empty(); });
        if (identity && anyHands && !identityExists(connection, identity->id)) {
            for (const auto& batch : batches)
                if (batch.session.pokerIdentityID != identity->id) fail(PokerIdentityScopeError::Kind::ownershipConflict);
            for (const auto& batch : batches)
                for (const auto& hand : batch.hands)
                    ImportOwnershipPolicy::validateOwnership(hand.site, hand.heroUsername, identity->site,
                                                             identity->knownExportedNickname);
            SQLitePokerIdentityRepository::insertIdentity(*identity, connection);
            createdIdentity = true;
        }

        CanonicalImportPersistenceResult result;
        size_t handCount = 0;
        for (const auto& batch : batches) handCount += batch.hands.size();
        result.insertedHands.reserve(handCount);
        static const std::string insertHandSQL = record_sql::insertStatement<HandRecord>(RecordConflictResolution::ignore);
        std::optional<DatabaseStatement> insertHand;
        // A hand's row is encoded (its cards, actions and players as JSON) on two helper threads
        // a few runs of hands ahead of the insert, which alone needs the writer: encoding took
        // half as long as the inserts. The writer encodes a run itself rather than wait for one.
        // Rows are inserted in order, and an error encoding one is thrown when its turn comes,
        // as if it had been encoded there.
        struct ToEncode {
            ParsedHand* hand;
            const Uuid* session;
        };
        struct Encoded {
            ParsedHand* hand;
            DatabaseArguments values;
        };
        auto encode = [](const ToEncode& row) {
            return Encoded{row.hand, HandRecord::fromHand(*row.hand, *row.session).databaseValues()};
        };
        const auto insert = [&](Encoded row) {
            // OR IGNORE skips a hand whose site and number are already stored (also earlier in
            // this call); the changed-row count tells which hands went in. Bound where they lie:
            // each hand's texts would otherwise be copied once more.
            insertHand->reset();
            insertHand->bindAllInPlace(row.values);
            insertHand->execute();
            if (connection.changes() >= 1)
                result.insertedHands.push_back(std::move(*row.hand));
            else
                checkPassedOverHandOwnership(connection, *row.hand);
        };
        constexpr size_t handsPerRun = 64;
        constexpr size_t encodingThreads = 2;
        constexpr size_t runsAhead = 4;
        std::optional<OrderedParallelMap<ToEncode, Encoded, decltype(encode)>> encoding;
        for (auto& batch : batches) {
            validateSessionOwnership(connection, batch.session, batch.hands);
            insertRecord(connection, SessionRecord::fromSession(batch.session));
            const size_t insertedBefore = result.insertedHands.size();
            if (!batch.hands.empty() && !insertHand) insertHand.emplace(connection.prepare(insertHandSQL));
            if (batch.hands.size() > handsPerRun && !encoding)
                encoding.emplace(encode, encodingThreads, runsAhead, OrderedParallelSubmitter::maps);
            for (size_t first = 0; first < batch.hands.size(); first += handsPerRun) {
                std::vector<ToEncode> run;
                for (size_t index = first; index < std::min(batch.hands.size(), first + handsPerRun); ++index)
                    run.push_back(ToEncode{&batch.hands[index], &batch.session.id});
                if (encoding) {
                    encoding->submit(std::move(run), insert);
                } else {
                    for (const ToEncode& row : run) insert(encode(row));
                }
            }
            if (encoding) encoding->finish(insert);
            if (result.insertedHands.size() == insertedBefore)
                connection.execute("DELETE FROM session WHERE id = ?", {DatabaseValue(batch.session.id)});
            else
                result.insertedSessionIDs.push_back(batch.session.id);
        }

        if (createdIdentity && result.insertedHands.empty())
            connection.execute("DELETE FROM poker_identity WHERE id = ?", {DatabaseValue(identity->id.rawValue)});

        upsertPlayers(connection, result.insertedHands);
        return result;
    });
}

HandReconciliationResult SQLiteCanonicalImportPersistence::persistHandsInSession(const Session& session,
                                                                                 const std::vector<ParsedHand>& hands) {
    return writer->write([&](DatabaseConnection& connection) {
        validateSessionOwnership(connection, session, hands);

        const SessionRecord sessionRecord = SessionRecord::fromSession(session);
        if (auto storedSession = connection.fetchOne("SELECT * FROM session WHERE id = ?", {sessionRecord.id})) {
            if (SessionRecord::fromRow(*storedSession).pokerIdentityID != sessionRecord.pokerIdentityID)
                fail(PokerIdentityScopeError::Kind::ownershipConflict);
        }
        checkStoredHandOwnership(hands, fetchStoredHands(connection, hands));

        saveRecord(connection, sessionRecord);
        const StoredHandMap stored = fetchStoredHands(connection, hands);

        HandReconciliationResult result;
        // A hand given twice is stored once: the later copy is a duplicate, as a stored hand
        // would be, never a second insert that fails the call.
        std::unordered_set<CanonicalHandIdentity> seen;
        for (const auto& hand : hands) {
            if (!seen.insert(CanonicalHandIdentity{hand.site, hand.handNumber}).second) continue;
            HandRecord record = HandRecord::fromHand(hand, session.id);
            auto found = stored.find(CanonicalHandIdentity{hand.site, hand.handNumber});
            if (found != stored.end()) {
                // Re-linked: the stored row keeps its id and takes the new values and session.
                record.id = found->second.id;
                if (!updateRecord(connection, record))
                    throw RecordNotFoundError(std::string(HandRecord::databaseTableName), record.id);
            } else {
                insertRecord(connection, record);
                result.insertedHands.push_back(hand);
            }
            result.touchedHands.push_back(hand);
        }

        upsertPlayers(connection, result.insertedHands);
        refreshPlayerLastSeen(connection, result.touchedHands, session.site);
        return result;
    });
}

} // namespace oxa
