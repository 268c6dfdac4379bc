#pragma once

// The authored hands in which the hero folds strong big blinds, stored as one session of a poker
// identity in an account's database and analysed as an import would analyse them.

#include "app/container/ServiceContainer.h"
#include "application/leakanalysis/TaskRunner.h"
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "infrastructure/leakanalysis/AuthoredBigBlindFolds.h"
#include "infrastructure/repositories/SQLiteCanonicalImportPersistence.h"

#include <vector>

namespace oxa::testing {

// The stored hands, in the order of the corpus.
inline std::vector<ParsedHand> storeAuthoredBigBlindFolds(ServiceContainer& container, const PokerIdentity& identity,
                                                          int handCount = authoredHands) {
    const PokerStarsParser parser;
    std::vector<ParsedHand> hands;
    for (int index = 0; index < handCount; ++index) {
        ParsedHand hand = parser.parseHand(bigBlindFold(index), "PokerStars");
        hand.pokerIdentityID = identity.id;
        hands.push_back(hand);
    }
    Session stored;
    stored.id = Uuid::random();
    stored.pokerIdentityID = identity.id;
    stored.startDate = hands.front().timestamp;
    stored.site = hands.front().site;
    stored.currencyCode = "USD";
    SQLiteCanonicalImportPersistence(container.database.writer)
        .persistSessionBatches({CanonicalSessionBatch{stored, hands}}, identity);
    runTask(container.postImportAnalysisService->analyzeAfterImport(static_cast<int>(hands.size()), identity,
                                                                    {GameFormat::cash}));
    return hands;
}

} // namespace oxa::testing
