#pragma once

// What the benchmarks over a real account database share: generated cash hands stored under one
// poker identity, the shipped leak catalogue, no-op profile and observation ports, and the
// process's peak memory.

#include "PeakMemory.h"
#include "GeneratedHands.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "application/leakanalysis/PlayerProfileMaintaining.h"
#include "application/leakanalysis/PostImportObservationSource.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/resources/ResourceBundle.h"

#include <fmt/format.h>

#include <sys/resource.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace oxa::bench {

inline constexpr const char* heroName = "Hero";

class NoProfileService final : public PlayerProfileMaintaining {
public:
    void loadProfileReport(const AnalysisScope&) override {}
    PlayerProfileReport rebuildProfileSnapshot(const AnalysisScope&, const std::vector<ParsedHand>&) override {
        return {};
    }
};

class NoObservations final : public PostImportObservationSource {
public:
    void record(const OxaPostImportObservationContext&) override {}
};

inline PokerIdentity benchIdentity() {
    return PokerIdentity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", std::string(heroName)};
}

// The generated hands give each hand its own hero seat name; the hero's seat is renamed so
// that every hand belongs to the account's one nickname.
inline void claimForHero(ParsedHand& hand, const PokerIdentity& identity, int index, int handsPerSession) {
    const std::string seatName = hand.heroUsername;
    for (auto& player : hand.players) {
        if (player.username != seatName) continue;
        player.username = heroName;
        hand.heroSeat = player.seat;
    }
    for (auto& action : hand.actions)
        if (action.playerName == seatName) action.playerName = heroName;
    hand.heroUsername = heroName;
    hand.pokerIdentityID = identity.id;
    hand.site = "PokerStars";
    hand.handNumber = fmt::format("{}", 270'000'000'000LL + index);
    hand.tableName = fmt::format("Table {}", index / handsPerSession);
    hand.tableSize = 6;
    hand.currencyCode = "USD";
}

// Creates the identity and stores `totalHands` generated cash hands under it, in sessions of
// `handsPerSession` hands.
inline void storeGeneratedCashHands(AppDatabase& database, const PokerIdentity& identity, int totalHands,
                                    int handsPerSession) {
    SQLitePokerIdentityRepository(database.writer).createIdentity(identity);
    auto hands = generateHands(totalHands, GameFormat::cash);
    std::vector<CanonicalSessionBatch> batches;
    for (int index = 0; index < totalHands; ++index) {
        if (index % handsPerSession == 0) {
            Session session;
            session.id = Uuid::random();
            session.pokerIdentityID = identity.id;
            session.startDate = hands[static_cast<size_t>(index)].timestamp;
            session.site = "PokerStars";
            session.stakes = "$0.50/$1";
            session.currencyCode = "USD";
            batches.push_back(CanonicalSessionBatch{session, {}});
        }
        ParsedHand& hand = hands[static_cast<size_t>(index)];
        claimForHero(hand, identity, index, handsPerSession);
        batches.back().hands.push_back(std::move(hand));
    }
    const auto stored = SQLiteCanonicalImportPersistence(database.writer).persistSessionBatches(batches, identity);
    if (stored.insertedHands.size() != static_cast<size_t>(totalHands)) throw std::runtime_error("hands were not stored");
}

inline LeakSpecRegistry shippedCatalogue() {
    const BundleLeakResourceLoader loader{ResourceBundle(std::filesystem::path(OXA_SOURCE_DIR) / "resources")};
    return LeakSpecRegistry::load(loader, std::nullopt, "");
}

} // namespace oxa::bench
