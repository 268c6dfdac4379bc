#include "infrastructure/derived/SQLiteHandFactsStore.h"

#include "application/analysis/ScopeRowsWatch.h"
#include "application/spot/KeptSpotContexts.h"
#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/database/ScopedRowFilter.h"
#include "infrastructure/database/records/HandRecord.h"
#include "infrastructure/database/records/HandRowCopy.h"
#include "infrastructure/derived/HandFactsCoding.h"
#include "support/Log.h"
#include "support/ParallelPieces.h"
#include "support/StageTimes.h"
#include "support/Uuid.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace oxa {
namespace {

auto factsLogger() { return log::category("DerivedData"); }

// Hands read, worked out and written together; also the batches readers get.
constexpr size_t batchSize = 2'048;
// Hands decoded one after another on one thread of a batch's decoding, at least.
constexpr size_t minimumDecodePiece = 32;

const char* const schema = R"sql(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS scope_state (
  scope TEXT PRIMARY KEY NOT NULL,
  coveredRowId INTEGER NOT NULL,
  revision INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS scope_key (id INTEGER PRIMARY KEY, scope TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS hand_fact (
  scopeId INTEGER NOT NULL,
  timestamp TEXT NOT NULL,
  rowId INTEGER NOT NULL,
  time REAL,
  handId BLOB,
  site TEXT,
  handNumber TEXT,
  light BLOB,
  stamp INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (scopeId, timestamp, rowId)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS hand_fact_heavy (
  scopeId INTEGER NOT NULL,
  timestamp TEXT NOT NULL,
  rowId INTEGER NOT NULL,
  heavy BLOB NOT NULL,
  PRIMARY KEY (scopeId, timestamp, rowId)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS kept_result (
  scope TEXT NOT NULL,
  name TEXT NOT NULL,
  revision TEXT NOT NULL,
  text TEXT NOT NULL,
  PRIMARY KEY (scope, name)
);
CREATE TABLE IF NOT EXISTS spot_context (
  scopeId INTEGER NOT NULL,
  timestamp TEXT NOT NULL,
  rowId INTEGER NOT NULL,
  handId BLOB NOT NULL,
  decisions BLOB NOT NULL,
  PRIMARY KEY (scopeId, timestamp, rowId)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS changed_hand (rowId INTEGER PRIMARY KEY NOT NULL);
CREATE TABLE IF NOT EXISTS kept_block (
  scope TEXT NOT NULL,
  block INTEGER NOT NULL,
  identity BLOB NOT NULL,
  counted BLOB NOT NULL,
  PRIMARY KEY (scope, block)
);
CREATE TABLE IF NOT EXISTS kept_profile_block (
  scope TEXT NOT NULL,
  block INTEGER NOT NULL,
  identity BLOB NOT NULL,
  counted BLOB NOT NULL,
  PRIMARY KEY (scope, block)
);
)sql";

// Made with the tables, and again after a derivation of many rows that went without them.
// No index by hand id: nothing looks facts up by it, while new hands' ids fall all over such an
// index (writing a thousand new hands' facts rewrote more than a thousand of its pages). A file
// that still has one loses it.
const char* const indexes = R"sql(
CREATE INDEX IF NOT EXISTS hand_fact_on_rowId ON hand_fact(rowId);
DROP INDEX IF EXISTS hand_fact_on_handId;
)sql";
const char* const dropIndexes = R"sql(
DROP INDEX IF EXISTS hand_fact_on_rowId;
)sql";

// Rows to work out, in derivation batches, from which the facts are written without their
// secondary indexes, made once afterwards.
constexpr size_t bulkBatches = 8;

std::string scopeKey(const AnalysisScope& scope) {
    const std::string format(rawValue(scope.gameFormat));
    if (scope.pokerIdentityID) return "identity|" + scope.pokerIdentityID->rawValue.string() + "|" + format;
    return "hero|" + scope.heroUsername + "|" + format;
}

// A hand id as it is kept: its 16 bytes.
std::string_view idBytes(const Uuid::Bytes& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The account writer's changes to stored hand rows (updates and deletions, and changes of a
// session's source or its deletion for the session's hands; insertions are found by their row
// ids), kept in the derived file before the commit that makes them completes, so that a crash
// can lose no change the facts would miss.
class HandChangeJournal {
public:
    explicit HandChangeJournal(std::filesystem::path file) : file_(std::move(file)) {}

    // The SQL function the triggers call; its user data owns the journal.
    static void changed(sqlite3_context* context, int, sqlite3_value** arguments) {
        auto& journal = *static_cast<std::shared_ptr<HandChangeJournal>*>(sqlite3_user_data(context));
        journal->pending_.push_back(sqlite3_value_int64(arguments[0]));
    }
    static void destroy(void* journal) { delete static_cast<std::shared_ptr<HandChangeJournal>*>(journal); }
    // A failure to record makes the commit fail (it is rolled back): a change the facts did not
    // hear of could otherwise change an answer.
    static int beforeCommit(void* journal) { return static_cast<HandChangeJournal*>(journal)->record() ? 0 : 1; }
    static void afterRollback(void* journal) { static_cast<HandChangeJournal*>(journal)->pending_.clear(); }

private:
    bool record() {
        if (pending_.empty()) return true;
        try {
            if (!connection_) {
                connection_.emplace(file_);
                connection_->execute("PRAGMA synchronous = FULL");
            }
            connection_->execute("BEGIN IMMEDIATE");
            try {
                auto insert = connection_->prepare("INSERT OR IGNORE INTO changed_hand (rowId) VALUES (?)");
                for (const int64_t rowId : pending_) {
                    insert.reset();
                    insert.bind(1, rowId);
                    insert.execute();
                }
                connection_->execute("COMMIT");
            } catch (...) {
                connection_->execute("ROLLBACK");
                throw;
            }
            pending_.clear();
            return true;
        } catch (const std::exception& error) {
            factsLogger()->error("A change to stored hands could not be recorded for the derived facts: {}", error.what());
            pending_.clear();
            connection_.reset();
            return false;
        }
    }

    std::filesystem::path file_;
    std::optional<DatabaseConnection> connection_;
    std::vector<int64_t> pending_; // row ids changed by the transaction under way
};

void installJournal(DatabaseHandle& account, const std::filesystem::path& file) {
    auto journal = std::make_shared<HandChangeJournal>(file);
    account->writeWithoutTransaction([&](DatabaseConnection& connection) {
        // The function owns the journal until the connection closes or another store takes over.
        auto* owner = new std::shared_ptr<HandChangeJournal>(journal);
        const int code = sqlite3_create_function_v2(connection.handle(), "oxa_hand_changed", 1, SQLITE_UTF8, owner,
                                                    &HandChangeJournal::changed, nullptr, nullptr,
                                                    &HandChangeJournal::destroy);
        if (code != SQLITE_OK) throw DatabaseError::fromConnection(connection.handle(), code, "oxa_hand_changed");
        sqlite3_commit_hook(connection.handle(), &HandChangeJournal::beforeCommit, journal.get());
        sqlite3_rollback_hook(connection.handle(), &HandChangeJournal::afterRollback, journal.get());
        connection.executeScript(
            "CREATE TEMP TRIGGER IF NOT EXISTS oxa_hand_updated AFTER UPDATE ON main.hand BEGIN "
            "SELECT oxa_hand_changed(OLD.rowid); SELECT oxa_hand_changed(NEW.rowid); END;"
            "CREATE TEMP TRIGGER IF NOT EXISTS oxa_hand_deleted AFTER DELETE ON main.hand BEGIN "
            "SELECT oxa_hand_changed(OLD.rowid); END;"
            // What is kept with the facts reads a hand's session source too.
            "CREATE TEMP TRIGGER IF NOT EXISTS oxa_session_source_changed AFTER UPDATE OF source ON main.session BEGIN "
            "SELECT oxa_hand_changed(rowid) FROM main.hand WHERE sessionId IN (OLD.id, NEW.id); END;"
            "CREATE TEMP TRIGGER IF NOT EXISTS oxa_session_deleted AFTER DELETE ON main.session BEGIN "
            "SELECT oxa_hand_changed(rowid) FROM main.hand WHERE sessionId = OLD.id; END;");
    });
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

// The bytes that name a hand and the write that made its facts, as kept blocks name their hands.
void appendIdentity(std::string& bytes, int64_t rowId, int64_t stamp) {
    for (const int64_t value : {rowId, stamp}) bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Keeps counts over a block of the scope's hands in `table` (kept_block or kept_profile_block).
void writeKeptCounts(DatabaseConnection& connection, const char* table, const std::string& scope, size_t block,
                     std::string_view identity, std::string_view counted) {
    auto statement = connection.prepare(
        fmt::format("INSERT OR REPLACE INTO {} (scope, block, identity, counted) VALUES (?, ?, ?, ?)", table));
    statement.bind(1, scope).bind(2, static_cast<int64_t>(block));
    statement.bindBlob(3, identity).bindBlob(4, counted);
    statement.execute();
}

} // namespace

struct SQLiteHandFactsStore::Shared {
    DatabaseHandle account;
    DatabaseHandle derived;
    HandFactsDeriving deriving;
    std::string instance;
    size_t blockSize = defaultBlockSize;
    size_t deriveBatchSize = defaultDeriveBatchSize;
    std::mutex syncing; // one scope brought up to date at a time

    struct Loaded {
        int64_t revision = -1;
        std::shared_ptr<const ScopeHandFacts> facts;
    };
    std::unordered_map<std::string, Loaded> loaded;
    // The number each scope's facts are kept under, by the scope's key; guarded by `syncing`.
    std::unordered_map<std::string, int64_t> scopeIds;

    // Scopes whose facts moved on from revision `from` to `to` (in one look or several) only by the
    // facts of rows past `coveredBefore`, stored since: those of older rows are still the ones of
    // `from`.
    struct MovedOn {
        int64_t from = 0;
        int64_t coveredBefore = -1;
        int64_t to = 0;
    };
    std::unordered_map<std::string, MovedOn> movedOn;

    // A legacy scope's stored hands as last counted, with the condition they were counted under
    // and the hand table's version before that count; by scope key, guarded by `syncing`. (An
    // identity scope's count is kept in the account's pool.)
    struct StoredCount {
        DatabasePool::TableVersion hands;
        std::string condition;
        DatabaseArguments arguments;
        int64_t count = 0;
    };
    std::unordered_map<std::string, StoredCount> storedCounts;

    // The account's hand and session tables as they stood when the change journal was last read
    // and emptied; guarded by `syncing`.
    std::optional<std::pair<DatabasePool::TableVersion, DatabasePool::TableVersion>> journalEmptiedAt;
};

namespace {

using Shared = SQLiteHandFactsStore::Shared;

// The keys of a scope's hands in stored order (by timestamp text, then row id), kept at a
// revision so that a later read of the facts need not read every fact row to list them. Each key
// is the length its timestamp text shares with the one before and the rest of that text, then
// its row id, time and stamp; a checksum of all before ends the bytes, so that damaged bytes are
// refused rather than read as other keys.
namespace fact_keys {

struct StoredKey {
    uint32_t textAt = 0;
    uint32_t textLength = 0;
    int64_t rowId = 0;
    double time = 0;
    int64_t stamp = 0; // the write that made the row's facts
};

constexpr std::string_view magic = "oxa-fact-keys-1";

void putNumber(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

bool getNumber(const char*& at, const char* end, uint64_t& value) {
    value = 0;
    for (unsigned shift = 0; shift < 64 && at < end; shift += 7) {
        const auto byte = static_cast<uint8_t>(*at++);
        value |= uint64_t(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

uint64_t zigzag(int64_t value) { return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63); }
int64_t unzigzag(uint64_t value) { return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1); }

void putWord(std::string& out, uint64_t word) {
    for (int byte = 0; byte < 8; ++byte) out.push_back(static_cast<char>(word >> (8 * byte)));
}

uint64_t getWord(const char* at) {
    uint64_t word = 0;
    for (int byte = 0; byte < 8; ++byte) word |= uint64_t(static_cast<uint8_t>(at[byte])) << (8 * byte);
    return word;
}

// Eight bytes at a time: the keys of a large account run to tens of megabytes.
uint64_t checksum(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ULL ^ bytes.size();
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        hash = (hash ^ getWord(bytes.data() + at)) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
    }
    for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<uint8_t>(bytes[at])) * 1099511628211ULL;
    return hash;
}

// The bytes with their checksum appended.
void seal(std::string& out) { putWord(out, checksum(out)); }

// What sealed bytes hold after `magic`; none for any other bytes.
std::optional<std::string_view> opened(std::string_view bytes, std::string_view magic) {
    if (bytes.size() < magic.size() + 8 || !bytes.starts_with(magic)) return std::nullopt;
    const std::string_view content = bytes.substr(0, bytes.size() - 8);
    if (getWord(bytes.data() + content.size()) != checksum(content)) return std::nullopt;
    return content.substr(magic.size());
}

std::string encode(const std::vector<StoredKey>& stored, std::string_view texts) {
    std::string out(magic);
    out.reserve(magic.size() + stored.size() * 24 + 32);
    putNumber(out, stored.size());
    uint64_t textLength = 0;
    for (const StoredKey& key : stored) textLength += key.textLength;
    putNumber(out, textLength);
    std::string_view before;
    for (const StoredKey& key : stored) {
        const std::string_view text = texts.substr(key.textAt, key.textLength);
        const size_t shared = static_cast<size_t>(
            std::mismatch(text.begin(), text.end(), before.begin(), before.end()).first - text.begin());
        putNumber(out, shared);
        putNumber(out, text.size() - shared);
        out.append(text.substr(shared));
        putNumber(out, zigzag(key.rowId));
        putWord(out, std::bit_cast<uint64_t>(key.time));
        putNumber(out, zigzag(key.stamp));
        before = text;
    }
    seal(out);
    return out;
}

constexpr size_t spareShare = 8;
constexpr size_t spareKeys = 4'096;

// The keys of bytes `encode` made, in strictly ascending order; false for any other bytes.
bool decode(std::string_view bytes, std::vector<StoredKey>& stored, std::string& texts) {
    const std::optional<std::string_view> content = opened(bytes, magic);
    if (!content) return false;
    const char* at = content->data();
    const char* const end = at + content->size();
    uint64_t count = 0;
    uint64_t textLength = 0;
    // Every key takes at least eleven bytes, and its text at most all of the others.
    if (!getNumber(at, end, count) || count > static_cast<uint64_t>(end - at) / 11 || !getNumber(at, end, textLength) ||
        textLength > std::numeric_limits<uint32_t>::max() || textLength > count * static_cast<uint64_t>(end - at))
        return false;
    stored.clear();
    texts.clear();
    // With room for the keys of hands stored later, merged in without moving these.
    stored.reserve(count + count / spareShare + spareKeys);
    texts.reserve(textLength + textLength / spareShare + spareKeys * 32);
    texts.resize(textLength);
    size_t textAt = 0;
    size_t beforeAt = 0;
    size_t beforeLength = 0;
    for (uint64_t index = 0; index < count; ++index) {
        uint64_t shared = 0;
        uint64_t rest = 0;
        uint64_t rowId = 0;
        uint64_t stamp = 0;
        if (!getNumber(at, end, shared) || !getNumber(at, end, rest) || shared > beforeLength ||
            rest > static_cast<uint64_t>(end - at) || shared + rest > textLength - textAt)
            return false;
        std::memcpy(texts.data() + textAt, texts.data() + beforeAt, shared);
        std::memcpy(texts.data() + textAt + shared, at, rest);
        at += rest;
        if (!getNumber(at, end, rowId) || end - at < 8) return false;
        const double time = std::bit_cast<double>(getWord(at));
        at += 8;
        if (!getNumber(at, end, stamp)) return false;
        StoredKey key{static_cast<uint32_t>(textAt), static_cast<uint32_t>(shared + rest), unzigzag(rowId), time,
                      unzigzag(stamp)};
        if (!stored.empty()) {
            const StoredKey& previous = stored.back();
            const int order = std::string_view(texts).substr(textAt, key.textLength)
                                  .compare(std::string_view(texts).substr(previous.textAt, previous.textLength));
            if (order < 0 || (order == 0 && key.rowId <= previous.rowId)) return false;
        }
        stored.push_back(key);
        beforeAt = textAt;
        beforeLength = key.textLength;
        textAt += key.textLength;
    }
    return at == end && textAt == textLength;
}

// The keys of rows past `coveredBefore`, stored since the revision `baseRevision` whose every key is
// kept: the keys at a later revision are those of the base up to that row and these.
struct Since {
    int64_t baseRevision = 0;
    int64_t coveredBefore = -1;
    std::vector<StoredKey> keys;
    std::string texts;
};

constexpr std::string_view sinceMagic = "oxa-fact-keys-since-1";

std::string encodeSince(const Since& since) {
    std::string out(sinceMagic);
    putNumber(out, zigzag(since.baseRevision));
    putNumber(out, zigzag(since.coveredBefore));
    out += encode(since.keys, since.texts);
    seal(out);
    return out;
}

bool decodeSince(std::string_view bytes, Since& since) {
    const std::optional<std::string_view> content = opened(bytes, sinceMagic);
    if (!content) return false;
    const char* at = content->data();
    const char* const end = at + content->size();
    uint64_t baseRevision = 0;
    uint64_t coveredBefore = 0;
    if (!getNumber(at, end, baseRevision) || !getNumber(at, end, coveredBefore)) return false;
    since.baseRevision = unzigzag(baseRevision);
    since.coveredBefore = unzigzag(coveredBefore);
    if (!decode(std::string_view(at, static_cast<size_t>(end - at)), since.keys, since.texts)) return false;
    return std::all_of(since.keys.begin(), since.keys.end(),
                       [&](const StoredKey& key) { return key.rowId > since.coveredBefore; });
}

} // namespace fact_keys

// The kept sums of a chunk of profile blocks, beside the results (dropped with the kept blocks).
constexpr std::string_view profileChunkPrefix = "profile-chunk/";

std::string profileChunkName(size_t chunk) { return fmt::format("{}{}", profileChunkPrefix, chunk); }

class ScopeFacts final : public ScopeHandFacts {
    using StoredKey = fact_keys::StoredKey;

public:
    ScopeFacts(DatabaseHandle derived, std::string scope, int64_t scopeId, std::string revision, size_t blockSize)
        : derived_(std::move(derived)), scope_(std::move(scope)), scopeId_(scopeId), revision_(std::move(revision)),
          blockSize_(blockSize) {}

    // Reads the keys of the scope's hands in stored order.
    void load() {
        derived_->read([&](DatabaseConnection& connection) {
            auto statement = connection.prepare(
                "SELECT timestamp, rowId, time, stamp FROM hand_fact WHERE scopeId = ? AND light IS NOT NULL "
                "ORDER BY timestamp, rowId");
            statement.bind(1, scopeId_);
            readKeys(statement, stored_, texts_);
        });
        arrange();
    }

    // The keys of the scope's rows past `coveredBefore`, in stored order.
    void readKeysPast(int64_t coveredBefore, std::vector<StoredKey>& past, std::string& pastTexts) const {
        derived_->read([&](DatabaseConnection& connection) {
            // Through the index by row id (the unary plus keeps the planner off the scope's key).
            auto statement = connection.prepare(
                "SELECT timestamp, rowId, time, stamp FROM hand_fact WHERE rowId > ? AND +scopeId = ? "
                "AND light IS NOT NULL ORDER BY timestamp, rowId");
            statement.bind(1, coveredBefore).bind(2, scopeId_);
            readKeys(statement, past, pastTexts);
        });
    }

    // The keys of an earlier revision (`kept`, in stored order), of which those of rows up to
    // `coveredBefore` are still the scope's, together with the keys of the rows past it (`past`, in
    // stored order): the facts moved on from that revision only by rows stored since.
    void loadMerged(std::vector<StoredKey> kept, std::string keptTexts, std::vector<StoredKey> past,
                    const std::string& pastTexts, int64_t coveredBefore) {
        std::erase_if(kept, [&](const StoredKey& key) { return key.rowId > coveredBefore; });
        // The texts one after the other: the keys of the rows past it point past the kept ones'.
        stored_ = std::move(kept);
        texts_ = std::move(keptTexts);
        const size_t pastAt = texts_.size();
        texts_ += pastTexts;
        const auto middle = static_cast<std::ptrdiff_t>(stored_.size());
        for (StoredKey key : past) {
            key.textAt += static_cast<uint32_t>(pastAt);
            stored_.push_back(key);
        }
        // Merged in the order of the facts' key: timestamp text (bytes compared as SQLite's
        // binary collation does), then row id. New hands mostly come last, which the merge
        // finds without moving the kept keys.
        std::inplace_merge(stored_.begin(), stored_.begin() + middle, stored_.end(),
                           [this](const StoredKey& a, const StoredKey& b) {
                               const int order = text(a).compare(text(b));
                               return order < 0 || (order == 0 && a.rowId < b.rowId);
                           });
        arrange();
    }

    // The keys in the coding they are kept in.
    std::string keptBytes() const { return fact_keys::encode(stored_, texts_); }

    void clearKeys() {
        stored_.clear();
        texts_.clear();
        keys_.clear();
        storedAt_.clear();
    }

    const std::vector<HandFactsKey>& keys() const override { return keys_; }
    const std::string& revision() const override { return revision_; }
    size_t blockSize() const override { return blockSize_; }

    void read(size_t begin, size_t end, Part part, const Visit& visit) const override {
        end = std::min(end, keys_.size());
        readBatches(begin, end, part, false, visit);
    }

    void readNewestFirstRange(size_t begin, size_t end, Part part, const Visit& visit) const override {
        readBatches(begin, std::min(end, keys_.size()), part, true, visit);
    }

    void readOnThisThread(size_t begin, size_t end, Part part, const Visit& visit) const override {
        end = std::min(end, keys_.size());
        for (size_t first = begin; first < end; first += batchSize) {
            std::vector<HandFacts> batch = batchAt(indicesOf(first, std::min(end, first + batchSize), false), part, false);
            visit(batch, first);
        }
    }

    std::string siteAndNumber(size_t position) const override {
        const StoredKey& key = stored_[storedAt_[position]];
        return derived_->read([&](DatabaseConnection& connection) {
            const auto row = connection.fetchOne(
                "SELECT site, handNumber FROM hand_fact WHERE scopeId = ? AND timestamp = ? AND rowId = ?",
                {DatabaseValue(scopeId_), DatabaseValue(text(key)), DatabaseValue(key.rowId)});
            if (!row) throw DatabaseError(SQLITE_NOTFOUND, "a derived hand fact is missing");
            return row->optionalText("site").value_or("") + "|" + row->optionalText("handNumber").value_or("");
        });
    }

    std::string blockHands(size_t begin, size_t end) const override {
        std::string bytes;
        end = std::min(end, keys_.size());
        for (size_t position = begin; position < end; ++position) appendIdentity(bytes, stored_[storedAt_[position]]);
        return bytes;
    }

    std::optional<MeasuredBlock> keptBlock(size_t block, const std::string& identity) const override {
        return keptMeasuredBlock([&] { return keptCounts("kept_block", block, identity); }, identity);
    }

    std::optional<MeasuredBlock> keptBlockStart(size_t block, const std::string& identity) const override {
        std::string start;
        return keptMeasuredBlock(
            [&] {
                return keptCountsIf(
                    "kept_block", block,
                    [&](std::string_view kept) {
                        return kept.size() < identity.size() && std::string_view(identity).starts_with(kept);
                    },
                    &start);
            },
            start);
    }

    void keepBlock(size_t block, const MeasuredBlock& measured) const override {
        keepCounts("kept_block", block, measured.identity, [&] { return hand_facts_coding::encodeBlock(measured); });
    }

    std::string newestFirstHands(size_t begin, size_t end) const override {
        std::string bytes;
        end = std::min(end, stored_.size());
        for (size_t index = begin; index < end; ++index) appendIdentity(bytes, stored_[stored_.size() - 1 - index]);
        return bytes;
    }

    std::optional<ProfileBlock> keptProfileBlock(size_t block, const std::string& identity) const override {
        try {
            const auto counted = keptCounts("kept_profile_block", block, identity);
            if (!counted) return std::nullopt;
            ProfileBlock kept = hand_facts_coding::decodeProfileBlock(*counted);
            kept.identity = identity;
            return kept;
        } catch (const std::exception& error) {
            factsLogger()->warn("A kept block of profile counts could not be read: {}", error.what());
            return std::nullopt;
        }
    }

    void keepProfileBlock(size_t block, const ProfileBlock& counted) const override {
        keepCounts("kept_profile_block", block, counted.identity,
                   [&] { return hand_facts_coding::encodeProfileBlock(counted); });
    }

    // A chunk's sums are kept beside the results, under their identity.
    std::optional<ProfileBlock> keptProfileChunk(size_t chunk, const std::string& identity) const override {
        try {
            std::optional<ProfileBlock> kept;
            derived_->read([&](DatabaseConnection& connection) {
                auto statement = connection.prepare("SELECT text FROM kept_result WHERE scope = ? AND name = ? AND revision = ?");
                statement.bind(1, scope_).bind(2, profileChunkName(chunk)).bind(3, identity);
                if (!statement.step()) return;
                kept = hand_facts_coding::decodeProfileBlock(statement.columnBlobView(0).value_or(""));
            });
            if (kept) kept->identity = identity;
            return kept;
        } catch (const std::exception& error) {
            factsLogger()->warn("The kept sums of profile blocks could not be read: {}", error.what());
            return std::nullopt;
        }
    }

    void keepProfileChunk(size_t chunk, const ProfileBlock& counted) const override {
        try {
            const std::string bytes = hand_facts_coding::encodeProfileBlock(counted);
            derived_->write([&](DatabaseConnection& connection) {
                auto statement = connection.prepare(
                    "INSERT OR REPLACE INTO kept_result (scope, name, revision, text) VALUES (?, ?, ?, ?)");
                statement.bind(1, scope_).bind(2, profileChunkName(chunk)).bind(3, counted.identity);
                statement.bindBlob(4, bytes);
                statement.execute();
            });
        } catch (const std::exception& error) {
            factsLogger()->warn("The sums of profile blocks were not kept: {}", error.what());
        }
    }

private:
    // Puts the keys read in stored order in detection order: hands of equal time come newest
    // stored row first, as the repository lists them.
    void arrange() {
        keys_.resize(stored_.size());
        storedAt_.resize(stored_.size());
        for (size_t begin = 0; begin < stored_.size();) {
            size_t end = begin + 1;
            while (end < stored_.size() && stored_[end].time == stored_[begin].time) ++end;
            for (size_t offset = 0; offset < end - begin; ++offset) {
                const size_t position = begin + offset;
                const size_t stored = end - 1 - offset;
                storedAt_[position] = static_cast<uint32_t>(stored);
                keys_[position] = HandFactsKey{Date{stored_[stored].time}, stored_[stored].rowId};
            }
            begin = end;
        }
    }

    // Appends the keys a statement steps through (timestamp, rowId, time, stamp).
    static void readKeys(DatabaseStatement& statement, std::vector<StoredKey>& stored, std::string& texts) {
        while (statement.step()) {
            const std::string_view text = statement.columnTextView(0).value_or("");
            stored.push_back(StoredKey{static_cast<uint32_t>(texts.size()), static_cast<uint32_t>(text.size()),
                                       statement.columnInt64(1), statement.columnDouble(2), statement.columnInt64(3)});
            texts.append(text);
        }
    }

    static void appendIdentity(std::string& bytes, const StoredKey& key) { oxa::appendIdentity(bytes, key.rowId, key.stamp); }

    // The counts kept in `table` for the block, when kept under exactly that identity.
    std::shared_ptr<const std::string> keptCounts(const char* table, size_t block, const std::string& identity) const {
        return keptCountsIf(table, block, [&](std::string_view kept) { return kept == identity; }, nullptr);
    }

    // The counts kept in `table` for the block, when `accepts` the identity they were kept under
    // (given in `keptIdentity` when asked for).
    template <typename Accepts>
    std::shared_ptr<const std::string> keptCountsIf(const char* table, size_t block, Accepts&& accepts,
                                                    std::string* keptIdentity) const {
        std::shared_ptr<const std::string> counted;
        derived_->read([&](DatabaseConnection& connection) {
            auto statement =
                connection.prepare(fmt::format("SELECT identity, counted FROM {} WHERE scope = ? AND block = ?", table));
            statement.bind(1, scope_).bind(2, static_cast<int64_t>(block));
            if (!statement.step()) return;
            const std::string_view identity = statement.columnBlobView(0).value_or("");
            if (!accepts(identity)) return;
            if (keptIdentity) keptIdentity->assign(identity);
            counted = std::make_shared<const std::string>(statement.columnBlobView(1).value_or(""));
        });
        return counted;
    }

    // The block whose kept counts `read` gives, kept under `identity` (set once they are read).
    template <typename Read>
    static std::optional<MeasuredBlock> keptMeasuredBlock(Read&& read, const std::string& identity) {
        try {
            auto counted = read();
            if (!counted) return std::nullopt;
            MeasuredBlock measured = hand_facts_coding::decodeBlock(std::move(counted));
            measured.identity = identity;
            return measured;
        } catch (const std::exception& error) {
            factsLogger()->warn("A kept block of counts could not be read: {}", error.what());
            return std::nullopt;
        }
    }

    template <typename Encode>
    void keepCounts(const char* table, size_t block, const std::string& identity, Encode&& encode) const {
        try {
            const std::string counted = encode();
            derived_->write([&](DatabaseConnection& connection) {
                writeKeptCounts(connection, table, scope_, block, identity, counted);
            });
        } catch (const std::exception& error) {
            factsLogger()->warn("A block of counts was not kept: {}", error.what());
        }
    }

    std::string_view text(const StoredKey& key) const { return std::string_view(texts_).substr(key.textAt, key.textLength); }

    // The bytes of the stored rows [first, last] of the scope, in stored order: the light part
    // and, for the whole facts, the heavy part. Rows written since the keys were read are
    // passed over; a row gone since is an error.
    void fetchStored(size_t first, size_t last, Part part, std::vector<std::string>& light,
                     std::vector<std::string>& heavy) const {
        const StoredKey& low = stored_[first];
        const StoredKey& high = stored_[last];
        const DatabaseArguments range{DatabaseValue(scopeId_), DatabaseValue(text(low)), DatabaseValue(low.rowId),
                                      DatabaseValue(text(high)), DatabaseValue(high.rowId)};
        const auto collect = [&](DatabaseConnection& connection, const char* sql, std::vector<std::string>& into) {
            auto statement = connection.prepare(sql);
            statement.bindAll(range);
            size_t next = first;
            while (statement.step() && next <= last) {
                const StoredKey& expected = stored_[next];
                if (statement.columnInt64(1) != expected.rowId || statement.columnTextView(0) != text(expected)) continue;
                into.emplace_back(statement.columnBlobView(2).value_or(""));
                ++next;
            }
            if (next != last + 1) throw HandFactsDecodingError("derived hand facts went away while they were read");
        };
        derived_->read([&](DatabaseConnection& connection) {
            collect(connection,
                    "SELECT timestamp, rowId, light FROM hand_fact WHERE scopeId = ? AND (timestamp, rowId) >= (?, ?) "
                    "AND (timestamp, rowId) <= (?, ?) AND light IS NOT NULL ORDER BY timestamp, rowId",
                    light);
            if (part == Part::whole)
                collect(connection,
                        "SELECT timestamp, rowId, heavy FROM hand_fact_heavy WHERE scopeId = ? "
                        "AND (timestamp, rowId) >= (?, ?) AND (timestamp, rowId) <= (?, ?) ORDER BY timestamp, rowId",
                        heavy);
        });
    }

    // The facts of the hands at the given stored indices (one batch), decoded side by side or
    // on the calling thread alone.
    std::vector<HandFacts> batchAt(const std::vector<size_t>& storedIndices, Part part, bool sideBySide = true) const {
        const auto [low, high] = std::minmax_element(storedIndices.begin(), storedIndices.end());
        std::vector<std::string> light;
        std::vector<std::string> heavy;
        fetchStored(*low, *high, part, light, heavy);
        std::vector<HandFacts> batch(storedIndices.size());
        const auto decode = [&](size_t from, size_t to) {
            for (size_t index = from; index < to; ++index) {
                const size_t at = storedIndices[index] - *low;
                hand_facts_coding::decodeLight(light[at], batch[index]);
                if (part == Part::whole) hand_facts_coding::decodeHeavy(heavy[at], batch[index]);
            }
        };
        if (!sideBySide) {
            decode(0, batch.size());
            return batch;
        }
        // Pieces of a few dozen hands at least: a small batch is decoded on a few threads, not one
        // per core, each of which would keep a heap of its own.
        const size_t cores = std::max(1U, std::thread::hardware_concurrency());
        const size_t pieceHands = std::max(minimumDecodePiece, (batch.size() + 4 * cores - 1) / (4 * cores));
        forEachPiece((batch.size() + pieceHands - 1) / pieceHands, [&](size_t piece) {
            decode(piece * pieceHands, std::min(batch.size(), (piece + 1) * pieceHands));
        });
        return batch;
    }

    // Batches of `batchSize` in position order (or newest first), each fetched and decoded on a
    // thread of its own while the one before is visited.
    void readBatches(size_t begin, size_t end, Part part, bool newestFirst, const Visit& visit) const {
        if (begin >= end) return;
        const size_t count = end - begin;
        const auto indicesFrom = [&](size_t batchStart) {
            return indicesOf(begin + batchStart, begin + std::min(count, batchStart + batchSize), newestFirst);
        };
        std::future<std::vector<HandFacts>> next =
            std::async(std::launch::async, [this, part, indices = indicesFrom(0)] { return batchAt(indices, part); });
        for (size_t batchStart = 0; batchStart < count; batchStart += batchSize) {
            std::vector<HandFacts> batch = next.get();
            if (batchStart + batchSize < count)
                next = std::async(std::launch::async,
                                  [this, part, indices = indicesFrom(batchStart + batchSize)] { return batchAt(indices, part); });
            visit(batch, begin + batchStart);
        }
    }

    // The stored indices of the hands at [from, to) of position order (or of newest first).
    std::vector<size_t> indicesOf(size_t from, size_t to, bool newestFirst) const {
        std::vector<size_t> indices;
        indices.reserve(to - from);
        for (size_t at = from; at < to; ++at) indices.push_back(newestFirst ? stored_.size() - 1 - at : storedAt_[at]);
        return indices;
    }

    DatabaseHandle derived_;
    std::string scope_; // what kept blocks are kept under
    int64_t scopeId_;   // what the scope's facts are kept under
    std::string revision_;
    size_t blockSize_;
    std::string texts_;                // the stored timestamps' texts, one after another
    std::vector<StoredKey> stored_;    // stored order
    std::vector<HandFactsKey> keys_;   // position order
    std::vector<uint32_t> storedAt_;   // per position, its stored index
};

// --- bringing a scope's facts up to date

struct ScopeCondition {
    std::string text;
    DatabaseArguments arguments;
};

ScopeCondition scopeCondition(DatabaseConnection& connection, const AnalysisScope& scope) {
    ScopeCondition condition{"gameFormat = ?", {DatabaseValue(std::string(rawValue(scope.gameFormat)))}};
    if (auto fragment = ScopedRowFilter(scope).sqlCondition(connection, "")) {
        condition.text = fragment->first + " AND " + condition.text;
        condition.arguments.insert(condition.arguments.begin(), fragment->second.begin(), fragment->second.end());
    }
    return condition;
}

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

// Works out the rows a statement steps through (columns: rowid, then every hand column) and
// writes their facts for the scope; gives the number of rows written. `watch` is shown them.
size_t deriveRows(Shared& shared, int64_t scope, const std::string& scopeKey, int64_t stamp, DatabaseStatement& statement,
                  ScopeRowsWatch* watch = nullptr) {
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

void deleteFacts(DatabaseConnection& connection, int64_t scope, const std::vector<int64_t>& rowIds) {
    std::string list = "[";
    for (size_t index = 0; index < rowIds.size(); ++index) list += (index ? "," : "") + std::to_string(rowIds[index]);
    list += "]";
    // The heavy part and the spot contexts are keyed by time, not row id: their keys are found
    // through the light part's index by row id, which is deleted after them (by row id alone it
    // scanned the whole scope).
    for (const char* table : {"hand_fact_heavy", "spot_context"})
        connection.execute(fmt::format("DELETE FROM {} WHERE (scopeId, timestamp, rowId) IN "
                                       "(SELECT scopeId, timestamp, rowId FROM hand_fact WHERE +scopeId = ? AND "
                                       "rowId IN (SELECT value FROM json_each(?)))",
                                       table),
                           {DatabaseValue(scope), DatabaseValue(list)});
    connection.execute("DELETE FROM hand_fact WHERE scopeId = ? AND rowId IN (SELECT value FROM json_each(?))",
                       {DatabaseValue(scope), DatabaseValue(list)});
}

// Applies the journal of changed rows: their facts are dropped in every scope (whose revision
// moves on), so that the rows are worked out again from what is stored now. The journal is read
// while holding the account's writer, so every change it lists was committed or rolled back. A
// change is journaled only with a change to a row of hand or session, so while neither table
// moved since the journal was last emptied there is nothing to read, and a long write of other
// tables is not waited for.
void applyJournal(Shared& shared) {
    const auto hands = shared.account->tableVersion("hand");
    const auto sessions = shared.account->tableVersion("session");
    if (hands && sessions && shared.journalEmptiedAt == std::pair{*hands, *sessions}) return;
    std::vector<int64_t> changed;
    std::pair<DatabasePool::TableVersion, DatabasePool::TableVersion> readAt;
    shared.account->write([&](DatabaseConnection& account) {
        readAt = {shared.account->tableVersionOnCommit(account, "hand"),
                  shared.account->tableVersionOnCommit(account, "session")};
        changed = shared.derived->read([](DatabaseConnection& connection) {
            std::vector<int64_t> rowIds;
            auto statement = connection.prepare("SELECT rowId FROM changed_hand");
            while (statement.step()) rowIds.push_back(statement.columnInt64(0));
            return rowIds;
        });
    });
    if (!changed.empty()) {
        shared.derived->write([&](DatabaseConnection& connection) {
            for (const int64_t rowId : changed) {
                for (const DatabaseValue& scope :
                     connection.fetchColumn("SELECT scopeId FROM hand_fact WHERE rowId = ?", {rowId})) {
                    const int64_t scopeId = *scope.int64();
                    deleteFacts(connection, scopeId, {rowId});
                    connection.execute("UPDATE scope_state SET revision = revision + 1 "
                                       "WHERE scope = (SELECT scope FROM scope_key WHERE id = ?)",
                                       {DatabaseValue(scopeId)});
                }
                connection.execute("DELETE FROM changed_hand WHERE rowId = ?", {rowId});
            }
        });
    }
    shared.journalEmptiedAt = readAt;
}

} // namespace

SQLiteHandFactsStore::SQLiteHandFactsStore(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
SQLiteHandFactsStore::~SQLiteHandFactsStore() = default;

std::shared_ptr<SQLiteHandFactsStore> SQLiteHandFactsStore::open(DatabaseHandle account, Catalogue catalogue,
                                                                 size_t blockSize, size_t deriveBatchSize) {
    const std::filesystem::path file = account->path().parent_path() / fileName;
    const std::string version = fmt::format("{}", formatVersion);
    auto shared = std::make_shared<Shared>();
    shared->account = account;
    shared->blockSize = std::max<size_t>(blockSize, 1);
    shared->deriveBatchSize = std::max<size_t>(deriveBatchSize, 1);
    shared->deriving = HandFactsDeriving{GradingObservationExtractor{std::move(catalogue.rulebook)}, {}};

    // A new file, or one whose facts cannot stand: another version, another rulebook, damage.
    const auto openFile = [&] {
        DatabasePoolConfiguration configuration;
        configuration.maximumReaderCount = 4;
        // Each batch's commit rewrites every page its hands touch in the indexes, which take
        // them in no order (by hand id); with 64 KiB pages that wrote about 40 GB of log for a
        // million hands, with 8 KiB pages about 23 GB.
        configuration.pageSize = 8192;
        shared->derived = std::make_shared<DatabasePool>(file, configuration);
        shared->derived->write([&](DatabaseConnection& connection) {
            // A file keeps the page size it was made with: one of another size is made anew.
            if (connection.fetchInt64("PRAGMA page_size").value_or(0) != configuration.pageSize)
                throw DatabaseError(SQLITE_MISMATCH, "the file's pages are of another size");
            connection.execute("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
            const auto meta = [&](const char* key) {
                return connection.fetchText("SELECT value FROM meta WHERE key = ?", {DatabaseValue(key)});
            };
            if (meta("format") != version || meta("facts") != catalogue.factsFingerprint) {
                // Facts of another version (whose tables may be laid out otherwise) or of another
                // rulebook: the whole file is made anew, which is quicker than freeing its pages.
                if (connection.fetchInt64("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                          "AND name NOT LIKE 'sqlite_%' AND name <> 'meta'")
                        .value_or(0) > 0)
                    throw DatabaseError(SQLITE_MISMATCH, "the file holds facts of another version or rulebook");
                connection.execute("INSERT OR REPLACE INTO meta (key, value) VALUES ('instance', ?)",
                                   {DatabaseValue(Uuid::random().string())});
            }
            connection.executeScript(schema);
            connection.executeScript(indexes);
            if (meta("results") != catalogue.resultsFingerprint) {
                connection.execute("DELETE FROM kept_result");
                connection.execute("DELETE FROM kept_block");
                connection.execute("DELETE FROM kept_profile_block");
            }
            connection.execute("INSERT OR REPLACE INTO meta (key, value) VALUES ('format', ?), ('facts', ?), ('results', ?)",
                               {DatabaseValue(version), DatabaseValue(catalogue.factsFingerprint),
                                DatabaseValue(catalogue.resultsFingerprint)});
            shared->instance = meta("instance").value_or("");
        });
    };
    try {
        openFile();
    } catch (const std::exception& error) {
        factsLogger()->warn("The derived facts file could not be used and is made anew: {}", error.what());
        shared->derived.reset();
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file.string() + suffix, ignored);
        openFile();
    }
    installJournal(shared->account, file);
    return std::shared_ptr<SQLiteHandFactsStore>(new SQLiteHandFactsStore(std::move(shared)));
}

namespace {

// Kept beside the results: the number of the scope's facts at a revision.
constexpr std::string_view factCountName = "fact-count";

// The number of the scope's facts kept for `revision`; none when not kept or unreadable.
std::optional<int64_t> factCountAt(SQLiteHandFactsStore::Shared& shared, const std::string& key, int64_t revision) {
    const auto text = shared.derived->read([&](DatabaseConnection& connection) {
        return connection.fetchText("SELECT text FROM kept_result WHERE scope = ? AND name = ? AND revision = ?",
                                    {DatabaseValue(key), DatabaseValue(std::string(factCountName)),
                                     DatabaseValue(fmt::format("{}", revision))});
    });
    if (!text) return std::nullopt;
    int64_t count = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), count);
    if (error != std::errc() || end != text->data() + text->size() || count < 0) return std::nullopt;
    return count;
}

// The number the scope's facts are kept under, given to it when it has none. The caller holds
// the syncing lock.
int64_t scopeIdOf(SQLiteHandFactsStore::Shared& shared, const std::string& key) {
    if (const auto known = shared.scopeIds.find(key); known != shared.scopeIds.end()) return known->second;
    const auto select = [&](DatabaseConnection& connection) {
        return connection.fetchInt64("SELECT id FROM scope_key WHERE scope = ?", {DatabaseValue(key)});
    };
    std::optional<int64_t> id = shared.derived->read(select);
    if (!id)
        id = shared.derived->write([&](DatabaseConnection& connection) {
            connection.execute("INSERT OR IGNORE INTO scope_key (scope) VALUES (?)", {DatabaseValue(key)});
            return select(connection);
        });
    if (!id) throw DatabaseError(SQLITE_NOTFOUND, "a scope of the derived facts has no number");
    shared.scopeIds.emplace(key, *id);
    return *id;
}

// The scope's stored hands in the snapshot of `reader` (a reader of the account): counted (every
// entry of the scope's index), unless they were counted under the same condition while the hand
// table had the version `hands` (taken before the snapshot began): no row of it changed since,
// so the count holds. An identity scope's count is kept in the account's pool, where the hand
// repository keeps and finds it too. The caller holds the syncing lock.
int64_t storedHandCount(SQLiteHandFactsStore::Shared& shared, DatabaseConnection& reader, const AnalysisScope& scope,
                        const std::string& key, const ScopeCondition& condition,
                        const std::optional<DatabasePool::TableVersion>& hands) {
    const std::optional<std::string> pooled = ScopedRowFilter::handCountKey(scope);
    if (hands && pooled) {
        if (const auto kept = shared.account->keptCount("hand", *pooled, *hands)) return *kept;
    } else {
        const auto known = shared.storedCounts.find(key);
        if (hands && known != shared.storedCounts.end() && known->second.hands == *hands &&
            known->second.condition == condition.text && known->second.arguments == condition.arguments)
            return known->second.count;
    }
    const stage_times::Stage counting("stored hands counted");
    const int64_t count =
        reader.fetchInt64("SELECT COUNT(*) FROM hand WHERE " + condition.text, condition.arguments).value_or(0);
    if (hands && pooled)
        shared.account->keepCount("hand", *pooled, *hands, count);
    else if (hands)
        shared.storedCounts.insert_or_assign(
            key, SQLiteHandFactsStore::Shared::StoredCount{*hands, condition.text, condition.arguments, count});
    else
        shared.storedCounts.erase(key);
    return count;
}

// The scope's facts brought up to date with the stored hands; their revision number. The caller
// holds the syncing lock. `watch` sees the rows when every row of the scope is read.
int64_t upToDate(SQLiteHandFactsStore::Shared& shared, const AnalysisScope& scope, const std::string& key,
                 ScopeRowsWatch* watch = nullptr) {
    applyJournal(shared);
    const int64_t scopeId = scopeIdOf(shared, key);

    const auto state = shared.derived->read([&](DatabaseConnection& connection) {
        return connection.fetchOne("SELECT coveredRowId, revision FROM scope_state WHERE scope = ?", {DatabaseValue(key)});
    });
    const int64_t covered = state ? state->optionalInt64("coveredRowId").value_or(-1) : -1;
    int64_t revision = state ? state->optionalInt64("revision").value_or(0) : 0;
    // Facts written by this look carry the revision it moves to, so that rows worked out again
    // are told apart from what they were.
    const int64_t stamp = revision + 1;
    // A scope's first look writes under the stamp of any first look before it: blocks kept under
    // its hands can only be those a watch counted in a first look that did not end, over rows
    // that may have changed since, and go.
    const auto dropKeptBlocks = [&key](DatabaseConnection& connection) {
        for (const char* table : {"kept_block", "kept_profile_block"})
            connection.execute(fmt::format("DELETE FROM {} WHERE scope = ?", table), {DatabaseValue(key)});
        connection.execute("DELETE FROM kept_result WHERE scope = ? AND name LIKE ?",
                           {DatabaseValue(key), DatabaseValue(std::string(profileChunkPrefix) + "%")});
    };
    if (!state) shared.derived->write(dropKeptBlocks);

    // The rows stored since the scope last looked, and its count, in one snapshot.
    int64_t lastRowId = 0;
    int64_t storedCount = 0;
    size_t derived = 0;
    bool watched = false;
    const std::optional<DatabasePool::TableVersion> hands = shared.account->tableVersion("hand");
    shared.account->read([&](DatabaseConnection& connection) {
        lastRowId = connection.fetchInt64("SELECT MAX(rowid) FROM hand").value_or(0);
        const ScopeCondition condition = scopeCondition(connection, scope);
        storedCount = storedHandCount(shared, connection, scope, key, condition, hands);
        const bool bulk =
            std::min(storedCount, lastRowId - covered) >= static_cast<int64_t>(bulkBatches * shared.deriveBatchSize);
        // Many rows are read in the order of the scope's index (by time), which is the order of
        // the facts' own keys: each batch then appends to the facts' tables instead of rewriting
        // pages all over them, and no row is sorted (in row id order the statement walked the
        // index and sorted every row it found, the rows' whole text included). Fewer rows, once
        // the scope has looked, are found by their row ids.
        const char* const select = bulk ? "SELECT rowid, * FROM hand WHERE "
                                   : covered >= 0 ? "SELECT rowid, * FROM hand NOT INDEXED WHERE "
                                                  : "SELECT rowid, * FROM hand WHERE ";
        auto statement = connection.prepare(select + condition.text +
                                            (bulk ? " AND rowid > ? ORDER BY timestamp, rowid" : " AND rowid > ? ORDER BY rowid"));
        DatabaseArguments arguments = condition.arguments;
        arguments.emplace_back(covered);
        statement.bindAll(arguments);
        if (!bulk) {
            derived = deriveRows(shared, scopeId, key, stamp, statement);
            return;
        }
        // Many rows at once (a scope's first facts): its secondary indexes are made once after
        // them instead of being rewritten page by page with every batch's commit (the index by
        // hand id takes a batch's hands in no order). A build cut short leaves no index behind:
        // opening the file makes them again, and the rows past the scope's last seen one are
        // worked out again.
        // A scope that holds no facts yet (never looked at, or looked at only while it had no
        // hands, as a new account's first dashboard does) has every one of its rows read here: a
        // watch can be shown them all. One looked at before writes under the stamp of any such
        // look since, whose kept blocks go as a first look's do.
        watched = watch && (!state || !shared.derived->read([&](DatabaseConnection& derivedFile) {
                                return derivedFile
                                    .fetchInt64("SELECT EXISTS (SELECT 1 FROM hand_fact WHERE scopeId = ?)",
                                                {DatabaseValue(scopeId)})
                                    .value_or(0);
                            }));
        shared.derived->write([&](DatabaseConnection& derivedFile) {
            derivedFile.executeScript(dropIndexes);
            if (watched && state) dropKeptBlocks(derivedFile);
        });
        try {
            derived = deriveRows(shared, scopeId, key, stamp, statement, watched ? watch : nullptr);
        } catch (...) {
            try {
                shared.derived->write([](DatabaseConnection& derivedFile) { derivedFile.executeScript(indexes); });
            } catch (const std::exception& error) {
                factsLogger()->warn("The derived facts' indexes were not made again: {}", error.what());
            }
            throw;
        }
        const stage_times::Stage indexing("facts indexed");
        shared.derived->write([](DatabaseConnection& derivedFile) { derivedFile.executeScript(indexes); });
    });

    // Rows that changed scope or came back under an old row id, or facts of rows no longer
    // stored: compared row by row. The scope's facts change only with its revision, so their
    // count is kept under the revision it was taken at (counting them reads every kept fact of
    // the scope). It is kept together with the last row the scope had seen, and facts of rows up
    // to that one change only with the revision (rows worked out here are past it), so after a
    // few rows were worked out the count is the kept one plus the facts of rows past it, found
    // through the index by row id (the unary plus keeps the planner off the scope's index).
    const std::optional<int64_t> countAtRevision = state ? factCountAt(shared, key, revision) : std::nullopt;
    const std::optional<int64_t> keptFactCount = derived == 0 ? countAtRevision : std::nullopt;
    const bool fewDerived = derived > 0 && derived < bulkBatches * shared.deriveBatchSize;
    const int64_t factCount = shared.derived->read([&](DatabaseConnection& connection) {
        if (keptFactCount) return *keptFactCount;
        if (countAtRevision && fewDerived)
            return *countAtRevision + connection.fetchInt64("SELECT COUNT(*) FROM hand_fact WHERE rowId > ? AND +scopeId = ?",
                                                            {DatabaseValue(covered), DatabaseValue(scopeId)})
                                          .value_or(0);
        return connection.fetchInt64("SELECT COUNT(*) FROM hand_fact WHERE scopeId = ?", {DatabaseValue(scopeId)}).value_or(0);
    });
    bool reconciled = false;
    if (factCount != storedCount) {
        reconciled = true;
        // The kept count no longer holds once facts are dropped or added below, even should
        // this look fail before its revision moves on.
        shared.derived->write([&](DatabaseConnection& connection) {
            connection.execute("DELETE FROM kept_result WHERE scope = ? AND name = ?",
                               {DatabaseValue(key), DatabaseValue(std::string(factCountName))});
        });
        std::vector<int64_t> stored;
        std::vector<int64_t> kept;
        shared.account->read([&](DatabaseConnection& connection) {
            const ScopeCondition condition = scopeCondition(connection, scope);
            for (const DatabaseValue& value :
                 connection.fetchColumn("SELECT rowid FROM hand WHERE " + condition.text + " ORDER BY rowid", condition.arguments))
                stored.push_back(*value.int64());
        });
        shared.derived->read([&](DatabaseConnection& connection) {
            for (const DatabaseValue& value :
                 connection.fetchColumn("SELECT rowId FROM hand_fact WHERE scopeId = ? ORDER BY rowId", {DatabaseValue(scopeId)}))
                kept.push_back(*value.int64());
        });
        std::vector<int64_t> gone;
        std::vector<int64_t> missing;
        std::set_difference(kept.begin(), kept.end(), stored.begin(), stored.end(), std::back_inserter(gone));
        std::set_difference(stored.begin(), stored.end(), kept.begin(), kept.end(), std::back_inserter(missing));
        if (!gone.empty()) shared.derived->write([&](DatabaseConnection& connection) { deleteFacts(connection, scopeId, gone); });
        if (!missing.empty()) {
            std::string list = "[";
            for (size_t index = 0; index < missing.size(); ++index) list += (index ? "," : "") + std::to_string(missing[index]);
            list += "]";
            shared.account->read([&](DatabaseConnection& connection) {
                auto statement =
                    connection.prepare("SELECT rowid, * FROM hand WHERE rowid IN (SELECT value FROM json_each(?)) ORDER BY rowid");
                statement.bind(1, list);
                deriveRows(shared, scopeId, key, stamp, statement);
            });
        }
    }

    if (watched && !reconciled) watch->sawEveryRow();

    const bool moved = derived > 0 || reconciled || !state;
    if (moved) {
        // Every row worked out above is past the last one the scope had seen; journalled changes
        // moved the revision before it was read here, so a move that follows on from the one
        // noted is one only when it starts at the revision that one reached.
        const auto noted = shared.movedOn.find(key);
        if (!state || reconciled) {
            if (noted != shared.movedOn.end()) shared.movedOn.erase(noted);
        } else if (noted != shared.movedOn.end() && noted->second.to == revision) {
            noted->second.to = revision + 1;
        } else {
            shared.movedOn.insert_or_assign(key, Shared::MovedOn{revision, covered, revision + 1});
        }
        ++revision;
    }
    const int64_t coveredNow = std::max(lastRowId, covered);
    if (moved || coveredNow != covered || !keptFactCount)
        shared.derived->write([&](DatabaseConnection& connection) {
            connection.execute("INSERT OR REPLACE INTO scope_state (scope, coveredRowId, revision) VALUES (?, ?, ?)",
                               {DatabaseValue(key), DatabaseValue(coveredNow), DatabaseValue(revision)});
            // Only a count that matched is kept: after a comparison row by row the next look
            // counts again.
            if (!reconciled)
                connection.execute("INSERT OR REPLACE INTO kept_result (scope, name, revision, text) VALUES (?, ?, ?, ?)",
                                   {DatabaseValue(key), DatabaseValue(std::string(factCountName)),
                                    DatabaseValue(fmt::format("{}", revision)), DatabaseValue(fmt::format("{}", factCount))});
        });

    return revision;
}

// Kept beside the results: every key of the scope's hands at a revision, and at a later one the
// keys of the rows stored since (rewriting every key after each import wrote tens of megabytes
// on a large account).
constexpr std::string_view factKeysName = "fact-keys";
constexpr std::string_view factKeysSinceName = "fact-keys-since";

// Every key is kept again once the keys since number more than this part of them.
constexpr size_t keysSinceShare = 8;

// The kept bytes of that name for `revision`, handed to `read` where SQLite holds them; false
// when none are kept or `read` refuses them.
template <typename Read>
bool readKept(SQLiteHandFactsStore::Shared& shared, const std::string& key, std::string_view name, int64_t revision,
              Read&& read) {
    return shared.derived->read([&](DatabaseConnection& connection) {
        auto statement = connection.prepare("SELECT text FROM kept_result WHERE scope = ? AND name = ? AND revision = ?");
        statement.bind(1, key).bind(2, std::string(name)).bind(3, fmt::format("{}", revision));
        if (!statement.step()) return false;
        const auto bytes = statement.columnBlobView(0);
        return bytes && read(*bytes);
    });
}

void keep(SQLiteHandFactsStore::Shared& shared, const std::string& key, std::string_view name, int64_t revision,
          const std::string& bytes) {
    shared.derived->write([&](DatabaseConnection& connection) {
        auto statement =
            connection.prepare("INSERT OR REPLACE INTO kept_result (scope, name, revision, text) VALUES (?, ?, ?, ?)");
        statement.bind(1, key).bind(2, std::string(name)).bind(3, fmt::format("{}", revision));
        statement.bindBlob(4, bytes);
        statement.execute();
    });
}

// Every key kept at a revision: for it, or for an earlier one together with the keys stored since.
struct KeptKeys {
    int64_t baseRevision = 0;
    std::vector<fact_keys::StoredKey> keys;
    std::string texts;
    std::optional<fact_keys::Since> since;
};

std::optional<KeptKeys> keptKeysAt(SQLiteHandFactsStore::Shared& shared, const std::string& key, int64_t revision) {
    KeptKeys kept;
    const auto readBase = [&](int64_t baseRevision) {
        kept.baseRevision = baseRevision;
        return readKept(shared, key, factKeysName, baseRevision,
                        [&](std::string_view bytes) { return fact_keys::decode(bytes, kept.keys, kept.texts); });
    };
    if (readBase(revision)) return kept;
    fact_keys::Since since;
    if (readKept(shared, key, factKeysSinceName, revision,
                 [&](std::string_view bytes) { return fact_keys::decodeSince(bytes, since); }) &&
        since.baseRevision < revision && readBase(since.baseRevision)) {
        kept.since = std::move(since);
        return kept;
    }
    return std::nullopt;
}

// Keeps the keys since (`since`, encodeSince's bytes), or else every key, for `revision`. Keeping
// is best effort: without them the next read lists the keys from the facts.
void keepKeys(SQLiteHandFactsStore::Shared& shared, const std::string& key, int64_t revision, const ScopeFacts& facts,
              const std::optional<std::string>& since) {
    try {
        if (since) keep(shared, key, factKeysSinceName, revision, *since);
        else keep(shared, key, factKeysName, revision, facts.keptBytes());
    } catch (const std::exception& error) {
        factsLogger()->warn("The keys of the scope's hands were not kept: {}", error.what());
    }
}

// Lists the keys of the scope's hands for the facts at `revision`: from those kept for it; else,
// when the facts moved on only by rows stored since a revision whose keys are kept, from those
// and the keys of the rows stored since, which are kept for it; else from every fact, and kept
// for it. Kept keys that cannot be read are read from the facts again.
void loadKeys(SQLiteHandFactsStore::Shared& shared, const std::string& key, int64_t revision, ScopeFacts& facts) {
    const stage_times::Stage stage("facts' keys listed");
    try {
        if (std::optional<KeptKeys> kept = keptKeysAt(shared, key, revision)) {
            if (!kept->since) {
                facts.loadMerged(std::move(kept->keys), std::move(kept->texts), {}, {}, std::numeric_limits<int64_t>::max());
                return;
            }
            fact_keys::Since& since = *kept->since;
            facts.loadMerged(std::move(kept->keys), std::move(kept->texts), std::move(since.keys), since.texts,
                             since.coveredBefore);
            return;
        }
        const auto noted = shared.movedOn.find(key);
        if (noted != shared.movedOn.end() && noted->second.to == revision) {
            if (std::optional<KeptKeys> kept = keptKeysAt(shared, key, noted->second.from)) {
                // Rows up to the base's last seen one are still the base's: every move since
                // added only rows past it.
                fact_keys::Since since;
                since.baseRevision = kept->baseRevision;
                since.coveredBefore = kept->since ? kept->since->coveredBefore : noted->second.coveredBefore;
                facts.readKeysPast(since.coveredBefore, since.keys, since.texts);
                const bool keepAll = since.keys.size() * keysSinceShare > kept->keys.size();
                const std::string bytes = keepAll ? std::string() : fact_keys::encodeSince(since);
                facts.loadMerged(std::move(kept->keys), std::move(kept->texts), std::move(since.keys), since.texts,
                                 since.coveredBefore);
                keepKeys(shared, key, revision, facts, keepAll ? std::nullopt : std::optional<std::string>(bytes));
                return;
            }
        }
    } catch (const std::exception& error) {
        factsLogger()->warn("The kept keys of the scope's hands could not be read: {}", error.what());
    }
    facts.clearKeys();
    facts.load();
    keepKeys(shared, key, revision, facts, std::nullopt);
}

} // namespace

std::shared_ptr<const ScopeHandFacts> SQLiteHandFactsStore::facts(const AnalysisScope& scope) {
    return factsSeen(scope, nullptr);
}

std::shared_ptr<const ScopeHandFacts> SQLiteHandFactsStore::factsWatchingRows(const AnalysisScope& scope,
                                                                               ScopeRowsWatch& watch) {
    return factsSeen(scope, &watch);
}

std::shared_ptr<const ScopeHandFacts> SQLiteHandFactsStore::factsSeen(const AnalysisScope& scope, ScopeRowsWatch* watch) {
    Shared& shared = *shared_;
    const std::lock_guard lock(shared.syncing);
    const std::string key = scopeKey(scope);
    const int64_t revision = upToDate(shared, scope, key, watch);
    Shared::Loaded& loaded = shared.loaded[key];
    if (loaded.facts && loaded.revision == revision) return loaded.facts;
    auto facts = std::make_shared<ScopeFacts>(shared.derived, key, scopeIdOf(shared, key),
                                              fmt::format("{}:{}", shared.instance, revision), shared.blockSize);
    loadKeys(shared, key, revision, *facts);
    loaded = Shared::Loaded{revision, facts};
    return facts;
}

std::string SQLiteHandFactsStore::revision(const AnalysisScope& scope) {
    Shared& shared = *shared_;
    const std::lock_guard lock(shared.syncing);
    const int64_t revision = upToDate(shared, scope, scopeKey(scope));
    return fmt::format("{}:{}", shared.instance, revision);
}

std::optional<std::string> SQLiteHandFactsStore::keptResult(const AnalysisScope& scope, std::string_view name,
                                                            const std::string& revision) {
    try {
        return shared_->derived->read([&](DatabaseConnection& connection) {
            return connection.fetchText("SELECT text FROM kept_result WHERE scope = ? AND name = ? AND revision = ?",
                                        {DatabaseValue(scopeKey(scope)), DatabaseValue(name), DatabaseValue(revision)});
        });
    } catch (const std::exception& error) {
        factsLogger()->warn("A kept result could not be read: {}", error.what());
        return std::nullopt;
    }
}

bool SQLiteHandFactsStore::visitSpotContexts(const AnalysisScope& scope, const SpotContextsVisit& visit) {
    try {
        shared_->derived->read([&](DatabaseConnection& connection) {
            auto statement = connection.prepare(
                "SELECT handId, decisions FROM spot_context WHERE scopeId = (SELECT id FROM scope_key WHERE scope = ?)");
            statement.bind(1, scopeKey(scope));
            while (statement.step()) {
                const std::string_view id = statement.columnBlobView(0).value_or("");
                if (id.size() != 16) throw std::runtime_error("a kept hand id has a wrong length");
                Uuid::Bytes bytes;
                std::memcpy(bytes.data(), id.data(), bytes.size());
                visit(Uuid(bytes), statement.columnBlobView(1).value_or(""));
            }
        });
        return true;
    } catch (const std::exception& error) {
        factsLogger()->warn("The kept spot contexts could not be read: {}", error.what());
        return false;
    }
}

void SQLiteHandFactsStore::keepResult(const AnalysisScope& scope, std::string_view name, const std::string& revision,
                                      const std::string& text) {
    try {
        shared_->derived->write([&](DatabaseConnection& connection) {
            connection.execute("INSERT OR REPLACE INTO kept_result (scope, name, revision, text) VALUES (?, ?, ?, ?)",
                               {DatabaseValue(scopeKey(scope)), DatabaseValue(name), DatabaseValue(revision),
                                DatabaseValue(text)});
        });
    } catch (const std::exception& error) {
        factsLogger()->warn("A result was not kept: {}", error.what());
    }
}

} // namespace oxa
