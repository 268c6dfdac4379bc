#include "infrastructure/derived/HandFactsStoreShared.h"

#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/derived/HandFactsCoding.h"
#include "support/ParallelPieces.h"
#include "support/StageTimes.h"
#include "support/UsableCores.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <future>
#include <limits>
#include <thread>

namespace oxa::hand_facts_store {
namespace {

// Hands read, worked out and written together; also the batches readers get.
constexpr size_t batchSize = 2'048;
// Hands decoded one after another on one thread of a batch's decoding, at least.
constexpr size_t minimumDecodePiece = 32;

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

// Room for `count` keys (or their texts, `unit` bytes a key) and for those of hands stored later.
size_t withSpare(size_t count, size_t unit) { return count + count / spareShare + spareKeys * unit; }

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
    stored.reserve(withSpare(count, 1));
    texts.reserve(withSpare(textLength, 32));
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

std::string encodeSince(int64_t baseRevision, int64_t coveredBefore, const std::vector<StoredKey>& keys,
                        std::string_view texts) {
    std::string out(sinceMagic);
    putNumber(out, zigzag(baseRevision));
    putNumber(out, zigzag(coveredBefore));
    out += encode(keys, texts);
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
        // Grown with room to spare: the next file's keys then fit.
        if (stored_.capacity() < stored_.size() + past.size())
            stored_.reserve(fact_keys::withSpare(stored_.size() + past.size(), 1));
        if (texts_.capacity() < texts_.size() + pastTexts.size())
            texts_.reserve(fact_keys::withSpare(texts_.size() + pastTexts.size(), 32));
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

    // The keys of `earlier`, these facts at an earlier revision that moved on since only by rows
    // stored after them, together with the keys of those rows.
    void loadAfter(const ScopeFacts& earlier) {
        std::vector<StoredKey> past;
        std::string pastTexts;
        readKeysPast(earlier.lastRowId(), past, pastTexts);
        // Copied once, with room for the new keys and later ones, rather than grown by them after.
        std::vector<StoredKey> kept;
        kept.reserve(fact_keys::withSpare(earlier.stored_.size() + past.size(), 1));
        kept.assign(earlier.stored_.begin(), earlier.stored_.end());
        std::string keptTexts;
        keptTexts.reserve(fact_keys::withSpare(earlier.texts_.size() + pastTexts.size(), 32));
        keptTexts.assign(earlier.texts_);
        loadMerged(std::move(kept), std::move(keptTexts), std::move(past), pastTexts, std::numeric_limits<int64_t>::max());
    }

    // As loadAfter, taking the keys of `earlier`, which nothing else holds, instead of copying
    // them: tens of megabytes at a million hands, in fresh pages each time.
    void takeAfter(ScopeFacts& earlier) {
        std::vector<StoredKey> past;
        std::string pastTexts;
        readKeysPast(earlier.lastRowId(), past, pastTexts);
        keys_ = std::move(earlier.keys_);
        storedAt_ = std::move(earlier.storedAt_);
        loadMerged(std::move(earlier.stored_), std::move(earlier.texts_), std::move(past), pastTexts,
                   std::numeric_limits<int64_t>::max());
    }

    // The largest row id among the keys; -1 without any.
    int64_t lastRowId() const {
        int64_t last = -1;
        for (const StoredKey& key : stored_) last = std::max(last, key.rowId);
        return last;
    }

    // The keys in the coding they are kept in.
    std::string keptBytes() const { return fact_keys::encode(stored_, texts_); }

    // The keys of rows past `coveredBefore` in the coding of the keys since `baseRevision`; none
    // when they number more than one in `share` of the others.
    std::optional<std::string> keptBytesSince(int64_t baseRevision, int64_t coveredBefore, size_t share) const {
        std::vector<StoredKey> since;
        for (const StoredKey& key : stored_)
            if (key.rowId > coveredBefore) since.push_back(key);
        if (since.size() * share > stored_.size() - since.size()) return std::nullopt;
        return fact_keys::encodeSince(baseRevision, coveredBefore, since, texts_);
    }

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
        if (keys_.capacity() < stored_.size()) keys_.reserve(stored_.capacity());
        if (storedAt_.capacity() < stored_.size()) storedAt_.reserve(stored_.capacity());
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

    static void appendIdentity(std::string& bytes, const StoredKey& key) {
        hand_facts_store::appendIdentity(bytes, key.rowId, key.stamp);
    }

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
        const size_t cores = usableCores();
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
// is best effort: without them the next read lists the keys from the facts. Answers whether they
// were kept.
bool keepKeys(SQLiteHandFactsStore::Shared& shared, const std::string& key, int64_t revision, const ScopeFacts& facts,
              const std::optional<std::string>& since) {
    try {
        if (since) keep(shared, key, factKeysSinceName, revision, *since);
        else keep(shared, key, factKeysName, revision, facts.keptBytes());
        return true;
    } catch (const std::exception& error) {
        factsLogger()->warn("The keys of the scope's hands were not kept: {}", error.what());
        return false;
    }
}

using KeptBase = SQLiteHandFactsStore::Shared::KeptBase;

// Keeps every key for `revision`, which becomes the base of the keys since that later revisions keep.
std::optional<KeptBase> keepAllKeys(SQLiteHandFactsStore::Shared& shared, const std::string& key, int64_t revision,
                                    const ScopeFacts& facts) {
    if (!keepKeys(shared, key, revision, facts, std::nullopt)) return std::nullopt;
    return KeptBase{revision, facts.lastRowId()};
}

// Keeps the keys of `revision` as those since `base`, or every key once those since are too many.
std::optional<KeptBase> keepKeysSince(SQLiteHandFactsStore::Shared& shared, const std::string& key, int64_t revision,
                                      const ScopeFacts& facts, const KeptBase& base) {
    const std::optional<std::string> since = facts.keptBytesSince(base.revision, base.coveredBefore, keysSinceShare);
    if (!since) return keepAllKeys(shared, key, revision, facts);
    keepKeys(shared, key, revision, facts, since);
    // The base still answers for any later revision, whether or not these were kept.
    return base;
}

// Lists the keys of the scope's hands for the facts at `revision`: from those kept for it; else,
// when the facts moved on only by rows stored since the facts in memory (`earlier`), from those and
// the keys of the rows stored since; else, when they moved on only by rows stored since a revision
// whose keys are kept, from those and the keys of the rows stored since; else from every fact.
// What is listed other than from the keys kept for `revision` is kept for it. Kept keys that
// cannot be read are read from the facts again. Answers the base the keys are kept over, if any.
std::optional<KeptBase> loadKeys(SQLiteHandFactsStore::Shared& shared, const std::string& key, int64_t revision,
                                 ScopeFacts& facts, SQLiteHandFactsStore::Shared::Loaded& earlier) {
    const stage_times::Stage stage("facts' keys listed");
    try {
        if (std::optional<KeptKeys> kept = keptKeysAt(shared, key, revision)) {
            if (!kept->since) {
                facts.loadMerged(std::move(kept->keys), std::move(kept->texts), {}, {}, std::numeric_limits<int64_t>::max());
                return KeptBase{revision, facts.lastRowId()};
            }
            fact_keys::Since& since = *kept->since;
            facts.loadMerged(std::move(kept->keys), std::move(kept->texts), std::move(since.keys), since.texts,
                             since.coveredBefore);
            return KeptBase{since.baseRevision, since.coveredBefore};
        }
        const auto noted = shared.movedOn.find(key);
        if (noted != shared.movedOn.end() && noted->second.to == revision) {
            // Every move since the facts in memory is one of those noted: it added only rows
            // stored after theirs. The keys in memory are taken rather than the kept ones read
            // again, and only the new rows' keys are read: over a day of new files the keys
            // since the kept base grow.
            if (earlier.facts && earlier.revision >= noted->second.from && earlier.revision < revision) {
                // The store hands facts out only under the lock held here: held by the store
                // alone, nothing else can reach them any more, and their keys are taken.
                if (earlier.facts.use_count() == 1) {
                    const auto owned = std::const_pointer_cast<ScopeHandFacts>(std::move(earlier.facts));
                    facts.takeAfter(static_cast<ScopeFacts&>(*owned));
                } else {
                    facts.loadAfter(static_cast<const ScopeFacts&>(*earlier.facts));
                }
                return earlier.keptBase ? keepKeysSince(shared, key, revision, facts, *earlier.keptBase)
                                        : keepAllKeys(shared, key, revision, facts);
            }
            if (std::optional<KeptKeys> kept = keptKeysAt(shared, key, noted->second.from)) {
                // Rows up to the base's last seen one are still the base's: every move since
                // added only rows past it.
                const int64_t coveredBefore = kept->since ? kept->since->coveredBefore : noted->second.coveredBefore;
                std::vector<fact_keys::StoredKey> past;
                std::string pastTexts;
                facts.readKeysPast(coveredBefore, past, pastTexts);
                facts.loadMerged(std::move(kept->keys), std::move(kept->texts), std::move(past), pastTexts, coveredBefore);
                return keepKeysSince(shared, key, revision, facts, KeptBase{kept->baseRevision, coveredBefore});
            }
        }
    } catch (const std::exception& error) {
        factsLogger()->warn("The kept keys of the scope's hands could not be read: {}", error.what());
    }
    facts.clearKeys();
    facts.load();
    return keepAllKeys(shared, key, revision, facts);
}

} // namespace
} // namespace oxa::hand_facts_store

namespace oxa {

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
    const std::string key = hand_facts_store::scopeKey(scope);
    const int64_t revision = hand_facts_store::upToDate(shared, scope, key, watch);
    Shared::Loaded& loaded = shared.loaded[key];
    if (loaded.facts && loaded.revision == revision) return loaded.facts;
    auto facts = std::make_shared<hand_facts_store::ScopeFacts>(shared.derived, key, hand_facts_store::scopeIdOf(shared, key),
                                              fmt::format("{}:{}", shared.instance, revision), shared.blockSize);
    std::optional<Shared::KeptBase> keptBase = hand_facts_store::loadKeys(shared, key, revision, *facts, loaded);
    loaded = Shared::Loaded{revision, facts, keptBase};
    return facts;
}

} // namespace oxa
