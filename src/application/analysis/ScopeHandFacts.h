#pragma once

#include "application/analysis/HandFacts.h"
#include "application/analysis/MeasuredBlock.h"
#include "application/analysis/ProfileBlock.h"
#include "domain/identity/AnalysisScope.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

class ScopeRowsWatch;

// Where one stored hand stands among its scope's hands.
struct HandFactsKey {
    Date timestamp;
    int64_t rowId = 0; // the stored row's, which orders hands of equal time

    friend bool operator==(const HandFactsKey&, const HandFactsKey&) = default;
};

// The derived facts of one scope's stored hands as they were at one moment, read in bounded
// batches so that no reader holds every hand at once.
//
// Positions count the hands in the order leak detection measures them: ascending time, hands
// of equal time in the order the repository lists them (the newest stored row first).
class ScopeHandFacts {
public:
    enum class Part { light, whole };
    // One batch of consecutive hands; `first` is the position (or, reading newest first, the
    // index in that order) of the batch's first hand. The batch is dropped after the call.
    using Visit = std::function<void(std::vector<HandFacts>& batch, size_t first)>;

    virtual ~ScopeHandFacts() = default;

    virtual const std::vector<HandFactsKey>& keys() const = 0;
    size_t size() const { return keys().size(); }

    // The facts of the hands at positions [begin, end), in position order.
    virtual void read(size_t begin, size_t end, Part part, const Visit& visit) const = 0;
    // As read, with every batch read and decoded on the calling thread alone: for callers that
    // already read on threads of their own, beside whom more threads per batch only contend.
    virtual void readOnThisThread(size_t begin, size_t end, Part part, const Visit& visit) const {
        read(begin, end, part, visit);
    }
    // Every hand's facts in the order the repository lists the scope's hands: newest first,
    // hands of equal time newest stored row first.
    void readNewestFirst(Part part, const Visit& visit) const { readNewestFirstRange(0, size(), part, visit); }
    // The hands at [begin, end) of that order.
    virtual void readNewestFirstRange(size_t begin, size_t end, Part part, const Visit& visit) const = 0;
    // The site and hand number of the hand at a position, as "site|number".
    virtual std::string siteAndNumber(size_t position) const = 0;

    // Changes whenever the facts of the scope do; results worked out from the facts are kept
    // under it.
    virtual const std::string& revision() const = 0;

    // Blocks of this many consecutive positions (from position 0) are what detection counts and
    // keeps apart.
    virtual size_t blockSize() const { return 2'048; }
    // The hands at positions [begin, end) with the version of their facts, as bytes that are
    // equal exactly when the hands and their facts are; empty when blocks are not kept.
    virtual std::string blockHands(size_t /*begin*/, size_t /*end*/) const { return {}; }
    // What was counted over the block at index `block` (positions block * size onwards), kept
    // under `identity`; none when nothing is kept for exactly that identity. Keeping is best
    // effort: a failure only costs the next reader the work. blockHands and keptBlock may be
    // called from several threads at once.
    virtual std::optional<MeasuredBlock> keptBlock(size_t /*block*/, const std::string& /*identity*/) const {
        return std::nullopt;
    }
    virtual void keepBlock(size_t /*block*/, const MeasuredBlock& /*measured*/) const {}
    // What was kept at index `block` under a shorter identity that `identity` begins with, with
    // that identity: the block as it was before hands were added at its end. None when nothing
    // is kept so. May be called from several threads at once.
    virtual std::optional<MeasuredBlock> keptBlockStart(size_t /*block*/, const std::string& /*identity*/) const {
        return std::nullopt;
    }

    // The same for a profile rebuild, which reads the hands newest first: its blocks hold
    // blockSize() hands of that order counted from the oldest hand (block 0 the oldest), so that
    // newer hands leave the older blocks as they were. `newestFirstHands` gives the identity of
    // the hands at [begin, end) of that order. newestFirstHands and keptProfileBlock may be
    // called from several threads at once.
    virtual std::string newestFirstHands(size_t /*begin*/, size_t /*end*/) const { return {}; }
    virtual std::optional<ProfileBlock> keptProfileBlock(size_t /*block*/, const std::string& /*identity*/) const {
        return std::nullopt;
    }
    virtual void keepProfileBlock(size_t /*block*/, const ProfileBlock& /*counted*/) const {}
    // The same for the sums of a run of consecutive profile blocks (the chunk at index `chunk`),
    // kept under `identity` (the digest of the blocks' identities, as text). May be called from several
    // threads at once.
    virtual std::optional<ProfileBlock> keptProfileChunk(size_t /*chunk*/, const std::string& /*identity*/) const {
        return std::nullopt;
    }
    virtual void keepProfileChunk(size_t /*chunk*/, const ProfileBlock& /*counted*/) const {}
};

// The derived facts of an account's stored hands, kept beside its database.
class HandFactsSource {
public:
    virtual ~HandFactsSource() = default;

    // The scope's facts brought up to date with the stored hands first: the facts of new or
    // changed hands are worked out and kept, those of hands no longer stored are dropped.
    // Throws what reading the stored hands throws.
    virtual std::shared_ptr<const ScopeHandFacts> facts(const AnalysisScope& scope) = 0;
    // facts(scope), showing `watch` the stored rows when bringing the facts up to date reads every
    // row of the scope; by default it sees none.
    virtual std::shared_ptr<const ScopeHandFacts> factsWatchingRows(const AnalysisScope& scope, ScopeRowsWatch& /*watch*/) {
        return facts(scope);
    }
    // The revision facts(scope) would have, brought up to date the same way; a source may answer
    // without loading every hand's key, for readers that only look up kept results.
    virtual std::string revision(const AnalysisScope& scope) { return facts(scope)->revision(); }

    // A value worked out from the scope's facts at `revision` (and from the leak catalogue the
    // source was made for), kept as text under `name` until the facts change; none when nothing
    // is kept for that revision. Keeping is best effort: a failure to keep only costs the next
    // reader the work.
    virtual std::optional<std::string> keptResult(const AnalysisScope& scope, std::string_view name,
                                                  const std::string& revision) = 0;
    virtual void keepResult(const AnalysisScope& scope, std::string_view name, const std::string& revision,
                            const std::string& text) = 0;

    // The spot contexts of each of the scope's hands' decisions as they were worked out with its
    // facts (coded as KeptSpotContexts), one call per hand; the scope's facts are as the last
    // facts() or revision() brought them. False when the source keeps none or they could not be
    // read (some hands may have been visited): the caller then works them out itself.
    using SpotContextsVisit = std::function<void(const Uuid& handId, std::string_view decisions)>;
    virtual bool visitSpotContexts(const AnalysisScope& /*scope*/, const SpotContextsVisit& /*visit*/) { return false; }
};

} // namespace oxa
