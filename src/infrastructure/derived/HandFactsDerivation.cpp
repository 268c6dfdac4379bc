#include "infrastructure/derived/HandFactsStoreShared.h"

#include "application/spot/KeptSpotContexts.h"
#include "infrastructure/database/records/HandRecord.h"
#include "infrastructure/database/records/HandRowCopy.h"
#include "infrastructure/derived/HandFactsCoding.h"
#include "support/ParallelPieces.h"
#include "support/StageTimes.h"
#include "support/Uuid.h"

#include <fmt/format.h>

#include <future>
#include <optional>
#include <utility>

namespace oxa::hand_facts_store {
namespace {

// A hand id as it is kept: its 16 bytes.
std::string_view idBytes(const Uuid::Bytes& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// One stored row worked out, ready to be written: only what is written, so that the writer
// neither holds nor frees the worked-out facts.
struct DerivedRow {
    int64_t rowId = 0;
    std::string timestampText;
    bool isHand = false; // otherwise only the row's key is written
    double time = 0;
    Uuid handId;
    std::string site;
    std::string handNumber;
    std::string light;
    std::string heavy;
    std::string spotContexts; // the hand's decisions, KeptSpotContexts-coded
};

// The spot contexts of the hand's decisions, as its opportunities worked them out.
std::string keptSpotContexts(const HandFacts& facts) {
    std::vector<KeptSpotContexts::Decision> decisions;
    for (const LeakOpportunity& opportunity : facts.opportunities) {
        if (!opportunity.decision) continue;
        const LeakEvidenceSpot& spot = opportunity.decision->evidenceSpot;
        decisions.push_back({spot.heroActionId, KeptSpotContexts::spotDigest(spot), opportunity.spotContext});
    }
    return KeptSpotContexts::encode(decisions);
}

// Works out one batch of stored rows on every core. With `watched`, each hand's facts are kept
// there too (by row) for the watches of the rows.
std::vector<DerivedRow> deriveBatch(const Shared& shared, const std::vector<int64_t>& rowIds,
                                    const std::vector<HandRowCopy>& rows, std::vector<HandFacts>* watched) {
    const stage_times::Stage stage("facts worked out");
    std::vector<DerivedRow> derived(rows.size());
    if (watched) watched->assign(rows.size(), HandFacts{});
    std::vector<HandRecord::HeldDecoding> decodings(rows.size());
    forEachPiece(rows.size(), [&](size_t index) {
        DerivedRow& row = derived[index];
        row.rowId = rowIds[index];
        row.timestampText = std::string(rows[index].textView(3).value_or(""));
        decodings[index] = HandRecord::decodeHolding(rows[index]);
        if (decodings[index].error || !decodings[index].hand) return;
        HandFacts facts = shared.deriving.derive(std::move(*decodings[index].hand));
        decodings[index].hand.reset();
        row.isHand = true;
        row.time = facts.hand.timestamp.secondsSinceReferenceDate;
        row.handId = facts.hand.id;
        row.site = facts.hand.site;
        row.handNumber = facts.hand.handNumber;
        row.light = hand_facts_coding::encodeLight(facts);
        row.heavy = hand_facts_coding::encodeHeavy(facts);
        row.spotContexts = keptSpotContexts(facts);
        if (watched) (*watched)[index] = std::move(facts);
    });
    // The decoding failures are logged, and its first error thrown, in row order, as a read
    // of the hands would.
    for (auto& decoding : decodings) std::move(decoding).release();
    return derived;
}

// Writes (or, for a row that is no hand, drops) rows' spot contexts for a scope, kept under
// the facts' own key: a derivation of many rows, which come in that order, appends to their
// table with each batch as it does to the facts' tables.
class SpotContextsWriter {
public:
    explicit SpotContextsWriter(DatabaseConnection& connection)
        : insert_(connection.prepare("INSERT OR REPLACE INTO spot_context (scopeId, timestamp, rowId, handId, decisions) "
                                     "VALUES (?, ?, ?, ?, ?)")),
          drop_(connection.prepare("DELETE FROM spot_context WHERE scopeId = ? AND timestamp = ? AND rowId = ?")) {}

    // Texts and blobs are bound where they lie (a derivation binds over half a gigabyte per
    // million hands): the row must stay as it is until written.
    void write(int64_t scope, const DerivedRow& row) {
        if (!row.isHand) {
            drop_.reset();
            drop_.bind(1, scope).bindTextInPlace(2, row.timestampText).bind(3, row.rowId);
            drop_.execute();
            return;
        }
        insert_.reset();
        insert_.bind(1, scope).bindTextInPlace(2, row.timestampText).bind(3, row.rowId);
        insert_.bindBlobInPlace(4, idBytes(row.handId.bytes())).bindBlobInPlace(5, row.spotContexts);
        insert_.execute();
    }

private:
    DatabaseStatement insert_;
    DatabaseStatement drop_;
};

// Stored rows copied out of the account database: their row ids and columns.
struct RowBatch {
    std::vector<int64_t> rowIds;
    std::vector<HandRowCopy> rows;
};

// Counts a watch keeps over blocks of the scope's hands while it is shown one batch: coded at
// once, and written after the batch's facts by the writer, in their transaction.
class BatchBlocksKeeping final : public ScopeBlocksKeeping {
public:
    struct Kept {
        const char* table;
        size_t block;
        std::string identity;
        std::string counted;
    };

    explicit BatchBlocksKeeping(size_t blockSize) : blockSize_(blockSize) {}

    size_t blockSize() const override { return blockSize_; }
    void keepBlock(size_t block, const MeasuredBlock& measured) override {
        keep("kept_block", block, measured.identity, [&] { return hand_facts_coding::encodeBlock(measured); });
    }
    void keepProfileBlock(size_t block, const ProfileBlock& counted) override {
        keep("kept_profile_block", block, counted.identity, [&] { return hand_facts_coding::encodeProfileBlock(counted); });
    }

    std::vector<Kept> taken() { return std::move(kept_); }

    // Best effort, as keeping is: a failure only costs the reader of the facts the counting. In
    // a transaction under way, the counts are undone on their own when they fail; a transaction
    // that cannot be brought back to before them fails as a whole.
    static void write(DatabaseConnection& connection, const std::string& scope, const std::vector<Kept>& kept) {
        if (kept.empty()) return;
        connection.execute("SAVEPOINT kept_blocks");
        try {
            for (const Kept& counts : kept)
                writeKeptCounts(connection, counts.table, scope, counts.block, counts.identity, counts.counted);
            connection.execute("RELEASE kept_blocks");
        } catch (const std::exception& error) {
            factsLogger()->warn("Blocks of counts were not kept: {}", error.what());
            connection.execute("ROLLBACK TO kept_blocks");
            connection.execute("RELEASE kept_blocks");
        }
    }
    static void write(Shared& shared, const std::string& scope, const std::vector<Kept>& kept) {
        if (kept.empty()) return;
        try {
            shared.derived->write([&](DatabaseConnection& connection) { write(connection, scope, kept); });
        } catch (const std::exception& error) {
            factsLogger()->warn("Blocks of counts were not kept: {}", error.what());
        }
    }

private:
    template <typename Encode>
    void keep(const char* table, size_t block, const std::string& identity, Encode&& encode) {
        try {
            kept_.push_back(Kept{table, block, identity, encode()});
        } catch (const std::exception& error) {
            factsLogger()->warn("A block of counts was not kept: {}", error.what());
        }
    }

    const size_t blockSize_;
    std::vector<Kept> kept_;
};

// Writes one batch's facts and spot contexts for the scope, then the counts kept over its blocks
// (under `scopeKey`), in one transaction.
void writeBatch(Shared& shared, int64_t scope, int64_t stamp, const std::vector<DerivedRow>& derived,
                const std::string& scopeKey, const std::vector<BatchBlocksKeeping::Kept>& kept) {
    const stage_times::Stage stage("facts written");
    shared.derived->write([&](DatabaseConnection& connection) {
        auto light = connection.prepare("INSERT OR REPLACE INTO hand_fact (scopeId, timestamp, rowId, time, handId, "
                                        "site, handNumber, light, stamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        auto heavy = connection.prepare(
            "INSERT OR REPLACE INTO hand_fact_heavy (scopeId, timestamp, rowId, heavy) VALUES (?, ?, ?, ?)");
        SpotContextsWriter spots(connection);
        // Texts and blobs bound where they lie, as the spot contexts are.
        for (const DerivedRow& row : derived) {
            light.reset();
            light.bind(1, scope).bindTextInPlace(2, row.timestampText).bind(3, row.rowId).bind(9, stamp);
            if (row.isHand) {
                light.bind(4, row.time)
                    .bindBlobInPlace(5, idBytes(row.handId.bytes()))
                    .bindTextInPlace(6, row.site)
                    .bindTextInPlace(7, row.handNumber)
                    .bindBlobInPlace(8, row.light);
                heavy.reset();
                heavy.bind(1, scope).bindTextInPlace(2, row.timestampText).bind(3, row.rowId).bindBlobInPlace(4, row.heavy);
                heavy.execute();
            } else {
                for (int column = 4; column <= 8; ++column) light.bind(column, DatabaseValue());
            }
            light.execute();
            spots.write(scope, row);
        }
        BatchBlocksKeeping::write(connection, scopeKey, kept);
    });
}

// Shows the watch a batch of stored rows (rows of the hand table, as HandRowCopy numbers them)
// with what they were worked out into: their facts (`facts`, by row), written under `stamp`.
void showRows(ScopeRowsWatch& watch, const std::vector<HandRowCopy>& rows, const std::vector<DerivedRow>& derived,
              std::vector<HandFacts>& facts, int64_t stamp, ScopeBlocksKeeping& keeping) {
    std::string hands;
    hands.reserve(rows.size() * 2 * sizeof(int64_t));
    for (const DerivedRow& row : derived)
        if (row.isHand) appendIdentity(hands, row.rowId, stamp);
    std::vector<ScopeRowView> views(rows.size());
    size_t handAt = 0;
    for (size_t index = 0; index < rows.size(); ++index) {
        const HandRowCopy& row = rows[index];
        ScopeRowView& view = views[index];
        view.timestamp = row.textView(3).value_or("");
        view.tableName = row.textView(6).value_or("");
        view.site = row.textView(1).value_or("");
        view.gameFormat = row.textView(9).value_or("");
        view.currencyCode = row.textView(8);
        view.sessionId = row.textView(30);
        view.actionsJSON = row.textView(23);
        view.smallBlind = row.columnDouble(11);
        view.bigBlind = row.columnDouble(12);
        view.heroResult = row.columnDouble(20);
        if (!derived[index].isHand) continue;
        view.actions = &facts[index].hand.actions;
        view.facts = &facts[index];
        const size_t length = 2 * sizeof(int64_t);
        view.hand = std::string_view(hands).substr(handAt, length);
        handAt += length;
    }
    watch.rows(views, keeping);
}

// Works out batches of stored rows and writes their facts for the scope. Working out and
// writing run side by side with the reading of the next batch (a batch is worked out while the
// one before is written), so at most three batches are held; a batch's failure is thrown before
// any later batch is written.
class Derivation {
public:
    // `scopeKey`: what the scope's kept blocks are kept under.
    Derivation(Shared& shared, int64_t scope, const std::string& scopeKey, int64_t stamp, ScopeRowsWatch* watch)
        : shared_(shared), scope_(scope), scopeKey_(scopeKey), stamp_(stamp), watch_(watch) {}
    // Both waited for when a read fails.
    ~Derivation() {
        if (working_.valid()) working_.wait();
        if (writing_.valid()) writing_.wait();
    }

    void add(RowBatch batch) {
        writeWorked();
        if (batch.rows.empty()) return;
        written_ += batch.rows.size();
        working_ = std::async(std::launch::async, [this, batch = std::move(batch)] {
            Worked worked;
            if (!watch_) {
                worked.derived = deriveBatch(shared_, batch.rowIds, batch.rows, nullptr);
                return worked;
            }
            std::vector<HandFacts> facts;
            worked.derived = deriveBatch(shared_, batch.rowIds, batch.rows, &facts);
            BatchBlocksKeeping keeping(shared_.blockSize);
            showRows(*watch_, batch.rows, worked.derived, facts, stamp_, keeping);
            worked.kept = keeping.taken();
            return worked;
        });
    }

    // The number of rows written.
    size_t finish() {
        writeWorked();
        // What the watch settles once it knows no rows follow is kept after the last batch.
        std::vector<BatchBlocksKeeping::Kept> kept;
        if (watch_) {
            BatchBlocksKeeping keeping(shared_.blockSize);
            watch_->rowsEnded(keeping);
            kept = keeping.taken();
        }
        if (writing_.valid()) writing_.get();
        BatchBlocksKeeping::write(shared_, scopeKey_, kept);
        return written_;
    }

private:
    // Hands the batch worked out last to the writer, once the write before it has ended.
    // The blocks a watch counted over it are kept after its facts.
    void writeWorked() {
        if (!working_.valid()) return;
        Worked worked = working_.get();
        if (writing_.valid()) writing_.get();
        writing_ = std::async(std::launch::async, [this, worked = std::move(worked)]() mutable {
            writeBatch(shared_, scope_, stamp_, worked.derived, scopeKey_, worked.kept);
        });
    }

    struct Worked {
        std::vector<DerivedRow> derived;
        std::vector<BatchBlocksKeeping::Kept> kept;
    };

    Shared& shared_;
    const int64_t scope_;
    const std::string& scopeKey_;
    const int64_t stamp_;
    ScopeRowsWatch* const watch_; // shown each batch in turn, after it was worked out
    size_t written_ = 0;
    std::future<Worked> working_;
    std::future<void> writing_;
};

} // namespace

void appendIdentity(std::string& bytes, int64_t rowId, int64_t stamp) {
    for (const int64_t value : {rowId, stamp}) bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void writeKeptCounts(DatabaseConnection& connection, const char* table, const std::string& scope, size_t block,
                     std::string_view identity, std::string_view counted) {
    auto statement = connection.prepare(
        fmt::format("INSERT OR REPLACE INTO {} (scope, block, identity, counted) VALUES (?, ?, ?, ?)", table));
    statement.bind(1, scope).bind(2, static_cast<int64_t>(block));
    statement.bindBlob(3, identity).bindBlob(4, counted);
    statement.execute();
}

size_t deriveRows(Shared& shared, int64_t scope, const std::string& scopeKey, int64_t stamp, DatabaseStatement& statement,
                  ScopeRowsWatch* watch) {
    Derivation derivation(shared, scope, scopeKey, stamp, watch);
    std::optional<HandRecord::ColumnPositions> positions;
    RowBatch batch;
    std::optional<stage_times::Stage> reading(std::in_place, "facts' rows read");
    while (statement.step()) {
        if (!positions) positions = HandRecord::columnPositions(statement);
        batch.rowIds.push_back(statement.columnInt64(0));
        batch.rows.push_back(HandRowCopy::fromStatement(statement, *positions));
        if (batch.rows.size() < shared.deriveBatchSize) continue;
        reading.reset();
        derivation.add(std::exchange(batch, {}));
        reading.emplace("facts' rows read");
    }
    reading.reset();
    derivation.add(std::move(batch));
    return derivation.finish();
}

} // namespace oxa::hand_facts_store
