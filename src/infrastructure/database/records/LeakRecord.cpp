/*
 * Turns a Leak into a row of the leak table and back, with LeakRecord as the flat form between
 * them. Writing goes through fromLeak, which makes text of enums and ids and JSON of the nested
 * parts, then through databaseValues. Reading goes through fromRow, which takes the columns
 * unjudged, then through toLeak, which validates them and rebuilds the leak. What cannot be
 * converted is raised as a LeakRecordError, made by a named factory that fills in the message and
 * the values of its case. Evidence text has a direct path, with the JSON document encoder and
 * decoder behind it.
 */
#include "infrastructure/database/records/LeakRecord.h"

#include "infrastructure/database/records/LeakRecordJSON.h"
#include "infrastructure/database/records/RecordJSON.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "support/ErrorDescription.h"

#include <exception>

namespace oxa {

// MARK: LeakRecordError

LeakRecordError::LeakRecordError(Kind kind, std::string description, std::string id, std::string leakId,
                                 std::string rawValue, std::string reason)
    : UserFacingError(std::move(description)), kind_(kind), id_(std::move(id)), leakId_(std::move(leakId)),
      rawValue_(std::move(rawValue)), reason_(std::move(reason)) {}

LeakRecordError LeakRecordError::invalidRecordIdentity(std::string id, std::string leakId) {
    // The message is built before the return, because the return moves id and leakId away. The
    // factories below keep the same order.
    std::string text = "Invalid leak record identity (id: " + id + ", leakId: " + leakId + ").";
    return {Kind::invalidRecordIdentity, std::move(text), std::move(id), std::move(leakId), {}, {}};
}

LeakRecordError LeakRecordError::invalidGameFormat(std::string id, std::string rawValue) {
    std::string text = "Invalid game format '" + rawValue + "' for leak record id " + id + ".";
    // This case carries no leakId, so leakId() is empty and the leak has to be found by its record
    // id.
    return {Kind::invalidGameFormat, std::move(text), std::move(id), {}, std::move(rawValue), {}};
}

LeakRecordError LeakRecordError::invalidLeakState(std::string id, std::string leakId) {
    std::string text = "Invalid leak state in record (id: " + id + ", leakId: " + leakId + ").";
    return {Kind::invalidLeakState, std::move(text), std::move(id), std::move(leakId), {}, {}};
}

LeakRecordError LeakRecordError::invalidLeakFixState(std::string id, std::string leakId) {
    std::string text = "Invalid leak fix state in record (id: " + id + ", leakId: " + leakId + ").";
    return {Kind::invalidLeakFixState, std::move(text), std::move(id), std::move(leakId), {}, {}};
}

LeakRecordError LeakRecordError::invalidSampleKind(std::string id, std::string leakId, std::string rawValue) {
    std::string text =
        "Invalid sample kind '" + rawValue + "' in leak record (id: " + id + ", leakId: " + leakId + ").";
    return {Kind::invalidSampleKind, std::move(text), std::move(id), std::move(leakId), std::move(rawValue), {}};
}

LeakRecordError LeakRecordError::missingEvidenceSpots(std::string leakId) {
    std::string text = "Leak '" + leakId + "' is missing evidence spots.";
    // The record id stays empty here and in the encoding and decoding cases below; a handler can
    // tell the leak by leakId() alone.
    return {Kind::missingEvidenceSpots, std::move(text), {}, std::move(leakId), {}, {}};
}

LeakRecordError LeakRecordError::failedToEncodeEvidenceSpots(std::string leakId, std::string reason) {
    std::string text = "Failed to encode evidence spots for leak '" + leakId + "': " + reason + ".";
    return {Kind::failedToEncodeEvidenceSpots, std::move(text), {}, std::move(leakId), {}, std::move(reason)};
}

LeakRecordError LeakRecordError::failedToDecodeEvidenceSpots(std::string leakId, std::string reason) {
    std::string text = "Failed to decode evidence spots for leak '" + leakId + "': " + reason + ".";
    return {Kind::failedToDecodeEvidenceSpots, std::move(text), {}, std::move(leakId), {}, std::move(reason)};
}

LeakRecordError LeakRecordError::failedToEncodeRetestHistory(std::string leakId, std::string reason) {
    std::string text = "Failed to encode retest history for leak '" + leakId + "': " + reason + ".";
    return {Kind::failedToEncodeRetestHistory, std::move(text), {}, std::move(leakId), {}, std::move(reason)};
}

LeakRecordError LeakRecordError::failedToDecodeRetestHistory(std::string leakId, std::string reason) {
    std::string text = "Failed to decode retest history for leak '" + leakId + "': " + reason + ".";
    return {Kind::failedToDecodeRetestHistory, std::move(text), {}, std::move(leakId), {}, std::move(reason)};
}

LeakRecordError LeakRecordError::failedToEncodeProgress(std::string leakId, std::string reason) {
    std::string text = "Failed to encode progress for leak '" + leakId + "': " + reason + ".";
    return {Kind::failedToEncodeProgress, std::move(text), {}, std::move(leakId), {}, std::move(reason)};
}

LeakRecordError LeakRecordError::failedToDecodeProgress(std::string leakId, std::string reason) {
    std::string text = "Failed to decode progress for leak '" + leakId + "': " + reason + ".";
    return {Kind::failedToDecodeProgress, std::move(text), {}, std::move(leakId), {}, std::move(reason)};
}

// MARK: LeakRecord

namespace {

bool isInvalidUTF8(const Json::type_error& error) {
    // nlohmann reports text that is not UTF-8 as type error 316 when serialising.
    return error.id == 316;
}

// The evidence spots must be stored exactly: text that is not UTF-8 is refused. The direct
// writer takes the common case; what it cannot write goes to the document encoder, which
// decides the error.
std::string encodeEvidence(const LeakEvidenceSet& spots, const std::string& leakId,
                           leak_record_json::EvidenceWriting& writing, std::string buffer) {
    // On success the text is returned in the buffer's own memory. On failure whatever the writer
    // left in the buffer is dropped, and the encoder below starts again from the spots.
    if (writing.write(spots, buffer)) return buffer;
    try {
        return record_json::encode(spots);
    } catch (const LeakRecordError&) {
        // An error that already names its case passes through unchanged; the handlers below would
        // otherwise be the ones to label it. The other rethrows in this file do the same.
        throw;
    } catch (const Json::type_error& error) {
        // This handler has to stand before the std::exception one, which would also match a
        // type_error and so hide the error id that tells bad UTF-8 from other failures.
        if (isInvalidUTF8(error))
            throw LeakRecordError::failedToEncodeEvidenceSpots(leakId, "unable to convert encoded payload to UTF-8 string");
        throw LeakRecordError::failedToEncodeEvidenceSpots(leakId, error.what());
    } catch (const std::exception& error) {
        throw LeakRecordError::failedToEncodeEvidenceSpots(leakId, errorDescription(error));
    }
}

// Retest history and progress hold no free text, so bytes that are not UTF-8 can only come
// from a bug elsewhere; they are replaced rather than failing the whole leak.
template <class T, class MakeError>
std::string encodeLenient(const T& value, MakeError makeError) {
    // Declared outside the try block so that the handler can serialise the finished document a
    // second time.
    Json document;
    try {
        // The date strategy lasts as long as this named local, so it covers the building of the
        // document. The handler runs after it has ended, which does no harm because the document
        // is already built by the time dump finds bad bytes.
        ScopedDateEncoding dates(DateEncodingStrategy::secondsSinceReferenceDate);
        document = json::encode(value);
        return json::dump(document);
    } catch (const Json::type_error& error) {
        // The same document is dumped compactly, without escaping non-ASCII text, and each invalid
        // sequence becomes the Unicode replacement character. The stored text is then valid UTF-8
        // but no longer equal to the value in memory.
        if (isInvalidUTF8(error)) return document.dump(-1, ' ', false, Json::error_handler_t::replace);
        throw makeError(error.what());
    } catch (const std::exception& error) {
        throw makeError(errorDescription(error));
    }
}

} // namespace

LeakRecord LeakRecord::fromLeak(const Leak& leak) {
    // For a single leak: a default writing and an empty buffer. A caller that converts many leaks
    // can use the overload below and hand in a buffer whose memory is already there.
    leak_record_json::EvidenceWriting writing;
    return fromLeak(leak, writing, {});
}

LeakRecord LeakRecord::fromLeak(const Leak& leak, leak_record_json::EvidenceWriting& writing,
                                std::string evidenceBuffer) {
    LeakRecord record;
    record.id = leak.id.string();
    if (leak.pokerIdentityID) record.pokerIdentityID = leak.pokerIdentityID->rawValue.string();
    record.heroUsername = leak.heroUsername;
    record.gameFormat = std::string(rawValue(leak.gameFormat));
    record.leakId = leak.leakId;
    record.status = std::string(rawValue(leak.status));
    record.fixState = std::string(rawValue(leak.fixState));
    record.detectedDate = leak.detectedDate;
    record.lastUpdated = leak.lastUpdated;
    record.confidence = leak.confidence;
    record.severity = std::string(rawValue(leak.severity));
    record.estimatedCostBBPer100 = leak.estimatedCostBBPer100;
    record.frequency = leak.frequency;
    record.targetMinExpected = leak.targetBounds.minExpected;
    record.targetMaxExpected = leak.targetBounds.maxExpected;
    record.sampleSize = leak.sampleSize;
    record.sampleKind = std::string(rawValue(leak.sampleKind));
    record.eventCount = leak.eventCount;
    // The buffer is given up here even if encoding fails. The record is a local, so an exception
    // from this or a later encoding leaves the caller with no partly filled record.
    record.evidenceSpotsJSON = encodeEvidence(leak.evidenceSpots, leak.leakId, writing, std::move(evidenceBuffer));
    // An absent version is stored as 0, and toLeak assigns the stored number, so such a leak comes
    // back with version 0 and not with none.
    record.analysisVersion = leak.analysisVersion.value_or(0);
    record.drillsCompleted = leak.drillsCompleted;
    record.trainingAccuracy = leak.trainingAccuracy;
    record.lastTrainedDate = leak.lastTrainedDate;
    record.retestStartFrequency = leak.retestStartFrequency;
    record.retestStartSampleSize = leak.retestStartSampleSize;
    record.retestStartEventCount = leak.retestStartEventCount;
    record.retestTargetAdditionalSample = leak.retestTargetAdditionalSample;
    // The callback adds the leakId that encodeLenient does not know. It captures by reference,
    // which holds because it runs only during this call.
    record.retestHistoryJSON = encodeLenient(leak.retestHistory, [&](const std::string& reason) {
        return LeakRecordError::failedToEncodeRetestHistory(leak.leakId, reason);
    });
    record.retired = leak.isRetired;
    // Without progress the column stays null, which toLeak takes as nothing to decode.
    if (leak.progress)
        record.progressJSON = encodeLenient(*leak.progress, [&](const std::string& reason) {
            return LeakRecordError::failedToEncodeProgress(leak.leakId, reason);
        });
    return record;
}

// No spots are handed over, so the other overload reads them from evidenceSpotsJSON.
Leak LeakRecord::toLeak() const { return toLeak(std::nullopt); }

Leak LeakRecord::toLeak(std::optional<LeakEvidenceSet> spots) const {
    const auto uuid = Uuid::parse(id);
    // The identity comes first because the errors after it name the record by these two values. An
    // empty leakId is refused just like an id that is not a UUID.
    if (!uuid || leakId.empty()) throw LeakRecordError::invalidRecordIdentity(id, leakId);
    const auto lifecycle = leakLifecycleFromRaw(status);
    if (!lifecycle) throw LeakRecordError::invalidLeakState(id, leakId);
    // A severity outside the three bands counts as a broken leak state; there is no case of
    // its own.
    const auto band = leakSeverityFromRaw(severity);
    if (!band) throw LeakRecordError::invalidLeakState(id, leakId);
    const auto format = gameFormatFromRaw(gameFormat);
    // The refused text goes into the error, as it does for the sample kind; the lifecycle,
    // severity and fix state errors name only the record.
    if (!format) throw LeakRecordError::invalidGameFormat(id, gameFormat);
    const auto fix = leakFixStateFromRaw(fixState);
    if (!fix) throw LeakRecordError::invalidLeakFixState(id, leakId);
    const auto kind = leakSampleKindFromRaw(sampleKind);
    if (!kind) throw LeakRecordError::invalidSampleKind(id, leakId, sampleKind);

    // The direct reader takes the text the writer produces; anything else is the document
    // decoder's to read or to refuse.
    if (!spots) spots = leak_record_json::readEvidenceSpots(evidenceSpotsJSON);
    // Reached with no spots only when the caller gave none and the direct reader declined the
    // text. The column checks above have passed by then, so a bad enum is reported before any
    // fault in the JSON.
    if (!spots) {
        try {
            spots = record_json::decode<LeakEvidenceSet>(evidenceSpotsJSON);
        } catch (const LeakRecordError&) {
            throw;
        } catch (const LeakEvidenceSetError&) {
            // A refusal by the evidence set itself is reported as missing spots, while other
            // failures to decode are reported below with their reason. This handler must stay
            // ahead of the general one to keep the two apart.
            throw LeakRecordError::missingEvidenceSpots(leakId);
        } catch (const std::exception& error) {
            throw LeakRecordError::failedToDecodeEvidenceSpots(leakId, errorDescription(error));
        }
    }

    // A stored count of zero or less falls back to the number of spots: eventCount 0 with 12 spots
    // gives 12, while eventCount 40 with 12 spots stays 40. It has to be worked out before the
    // spots are moved into the leak.
    const int64_t events = eventCount > 0 ? eventCount : static_cast<int64_t>(spots->count());

    std::optional<PokerIdentityID> identity;
    if (pokerIdentityID) {
        // An identity that does not parse is dropped and the leak is still returned, unlike the
        // record's own id, which fails the read.
        if (const auto parsed = Uuid::parse(*pokerIdentityID)) identity = PokerIdentityID{*parsed};
    }

    std::vector<LeakRetestRecord> history;
    try {
        // Decoded before the leak is built, because the constructor takes the history; progress is
        // set afterwards and can wait.
        history = record_json::decode<std::vector<LeakRetestRecord>>(retestHistoryJSON);
    } catch (const LeakRecordError&) {
        throw;
    } catch (const std::exception& error) {
        throw LeakRecordError::failedToDecodeRetestHistory(leakId, errorDescription(error));
    }

    // The arguments go by position and several neighbours share a type, such as the retest sample
    // size, event count and additional sample, so a swapped pair would compile unnoticed. A null
    // username becomes an empty string.
    Leak leak(*uuid, identity, heroUsername.value_or(""), *format, leakId, *lifecycle, *fix, detectedDate, lastUpdated,
              confidence, *band, estimatedCostBBPer100, frequency, LeakTargetBounds{targetMinExpected, targetMaxExpected},
              sampleSize, *kind, events, std::move(*spots), drillsCompleted, trainingAccuracy, lastTrainedDate,
              retestStartFrequency, retestStartSampleSize, retestStartEventCount, retestTargetAdditionalSample,
              std::move(history));
    // These two and progress are not constructor arguments, so they are set on the finished leak;
    // a new field of this kind needs its own line here.
    leak.analysisVersion = analysisVersion;
    leak.isRetired = retired;

    if (progressJSON) {
        try {
            // Damaged progress text fails the whole read, even though a null column is accepted.
            leak.progress = record_json::decode<LeakProgress>(*progressJSON);
        } catch (const LeakRecordError&) {
            throw;
        } catch (const std::exception& error) {
            throw LeakRecordError::failedToDecodeProgress(leakId, errorDescription(error));
        }
    }
    return leak;
}

namespace {

// Built value by value: a braced list would copy each value, the evidence text included.
template <class Record>
DatabaseArguments valuesOf(Record&& record) {
    DatabaseArguments values;
    // Room for all 30 columns at once, so the list does not grow, and move its values, while it is
    // filled.
    values.reserve(LeakRecord::databaseColumnNames.size());
    // The values follow the order of databaseColumnNames. Forwarding the record moves nothing by
    // itself: it lets the one named member be moved from when the record is an rvalue, and copied
    // when it is const, so the members after it are still intact.
    values.emplace_back(std::forward<Record>(record).id);
    // Members named through plain record are copied in both cases, the optional texts among them;
    // only the forwarded strings are moved.
    values.emplace_back(record.pokerIdentityID);
    values.emplace_back(record.heroUsername);
    values.emplace_back(std::forward<Record>(record).gameFormat);
    values.emplace_back(std::forward<Record>(record).leakId);
    values.emplace_back(std::forward<Record>(record).status);
    values.emplace_back(std::forward<Record>(record).fixState);
    values.emplace_back(record.detectedDate);
    values.emplace_back(record.lastUpdated);
    values.emplace_back(record.confidence);
    values.emplace_back(std::forward<Record>(record).severity);
    values.emplace_back(record.estimatedCostBBPer100);
    values.emplace_back(record.frequency);
    values.emplace_back(record.targetMinExpected);
    values.emplace_back(record.targetMaxExpected);
    values.emplace_back(record.sampleSize);
    values.emplace_back(std::forward<Record>(record).sampleKind);
    values.emplace_back(record.eventCount);
    // This text can run to tens of megabytes, so moving it saves the most; from a const record it
    // is copied in full.
    values.emplace_back(std::forward<Record>(record).evidenceSpotsJSON);
    values.emplace_back(record.analysisVersion);
    values.emplace_back(record.drillsCompleted);
    values.emplace_back(record.trainingAccuracy);
    values.emplace_back(record.lastTrainedDate);
    values.emplace_back(record.retestStartFrequency);
    values.emplace_back(record.retestStartSampleSize);
    values.emplace_back(record.retestStartEventCount);
    values.emplace_back(record.retestTargetAdditionalSample);
    values.emplace_back(std::forward<Record>(record).retestHistoryJSON);
    values.emplace_back(record.retired);
    values.emplace_back(record.progressJSON);
    return values;
}

} // namespace

// The record stays whole and can be used again, at the cost of copying its texts.
DatabaseArguments LeakRecord::databaseValues() const& { return valuesOf(*this); }

// Chosen for temporaries and for std::move(record).databaseValues(). Afterwards the moved strings
// hold unspecified text, so the record should not be read again before it is assigned anew.
DatabaseArguments LeakRecord::databaseValues() && { return valuesOf(std::move(*this)); }

LeakRecord LeakRecord::fromRow(const DatabaseRow& row) {
    LeakRecord record;
    // Columns are fetched by name, so the order here is free, unlike in valuesOf. The enum texts
    // and ids are not checked until toLeak, so a row with an unknown status still gives a record.
    record.id = row.columnText("id");
    record.pokerIdentityID = row.optionalText("pokerIdentityID");
    record.heroUsername = row.optionalText("heroUsername");
    record.gameFormat = row.columnText("gameFormat");
    record.leakId = row.columnText("leakId");
    record.status = row.columnText("status");
    record.fixState = row.columnText("fixState");
    record.detectedDate = record_columns::requiredDate(row, "detectedDate");
    record.lastUpdated = record_columns::requiredDate(row, "lastUpdated");
    record.confidence = row.columnDouble("confidence");
    record.severity = row.columnText("severity");
    record.estimatedCostBBPer100 = row.columnDouble("estimatedCostBBPer100");
    record.frequency = row.columnDouble("frequency");
    record.targetMinExpected = row.columnDouble("targetMinExpected");
    record.targetMaxExpected = row.columnDouble("targetMaxExpected");
    record.sampleSize = row.columnInt64("sampleSize");
    record.sampleKind = row.columnText("sampleKind");
    record.eventCount = row.columnInt64("eventCount");
    record.evidenceSpotsJSON = row.columnText("evidenceSpotsJSON");
    // The repository stores the text between spaces, room for the row's later writes; the
    // record holds the text as written.
    record.evidenceSpotsJSON.erase(record.evidenceSpotsJSON.find_last_not_of(' ') + 1);
    // The end was trimmed first. For two spaces, [x] and one space, the last other character is at
    // 4, so the text is cut from 5, and then the 2 leading spaces go. If the text is all spaces,
    // npos + 1 wraps to 0 and the first erase empties it; this one then has nothing to remove.
    record.evidenceSpotsJSON.erase(0, record.evidenceSpotsJSON.find_first_not_of(' '));
    record.analysisVersion = row.columnInt64("analysisVersion");
    record.drillsCompleted = row.columnInt64("drillsCompleted");
    // The optional readers keep a null column apart from a stored 0, so a leak without a training
    // result does not come back as one with an accuracy of 0.
    record.trainingAccuracy = row.optionalDouble("trainingAccuracy");
    record.lastTrainedDate = record_columns::optionalDate(row, "lastTrainedDate");
    record.retestStartFrequency = row.optionalDouble("retestStartFrequency");
    record.retestStartSampleSize = row.optionalInt64("retestStartSampleSize");
    record.retestStartEventCount = row.optionalInt64("retestStartEventCount");
    record.retestTargetAdditionalSample = row.optionalInt64("retestTargetAdditionalSample");
    record.retestHistoryJSON = row.columnText("retestHistoryJSON");
    record.retired = row.columnBool("retired");
    record.progressJSON = row.optionalText("progressJSON");
    return record;
}

} // namespace oxa
