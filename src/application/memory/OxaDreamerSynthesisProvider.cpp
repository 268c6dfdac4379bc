/*
 * Turns a synthesis input into a JSON payload, sends it through the bound coach layer and reads
 * the returned text into memory mutations. Control runs from synthesize through payload and
 * submitDreamer to parseProposals, which hands each array element to readProposal. A reply without
 * a usable list fails as a whole, while a malformed element costs only itself. Between calls
 * nothing is kept besides the shared layer reference.
 */
#include "application/memory/OxaDreamerSynthesisProvider.h"

#include "application/memory/MemoryDreamer.h"
#include "application/memory/MemorySynthesisError.h"
#include "support/Log.h"
#include "support/Text.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <string>

namespace oxa {

namespace {

OxaJSONValue payloadLines(const std::vector<std::string>& texts) {
    OxaJSONValue::Array array;
    array.reserve(texts.size());
    for (const auto& line : texts) array.emplace_back(line);
    return array;
}

OxaJSONValue payloadMemories(const std::vector<MemorySynthesisInput::ExistingMemory>& list) {
    OxaJSONValue::Array array;
    array.reserve(list.size());
    for (const auto& memory : list) {
        OxaJSONValue::Object object{{"id", memory.id.string()},
                                    {"category", rawValue(memory.category)},
                                    {"content", memory.content},
                                    {"source", rawValue(memory.source)}};
        // A memory without a key gets no "key" member at all, rather than a null one.
        if (memory.key) object.emplace("key", *memory.key);
        array.emplace_back(std::move(object));
    }
    return array;
}

// Gives null both for a missing member and for one that is not a string, so callers treat a wrong
// type like an absence. The pointer refers into the parsed value and must not outlive it.
const std::string* proposalString(const OxaJSONValue& object, std::string_view name) {
    const auto* member = object.member(name);
    return member ? member->stringValue() : nullptr;
}

// A text kept as sent, absent when blank; cut when it is beyond what memory keeps.
std::optional<std::string> proposalText(const std::string* text) {
    if (!text || text::isBlank(*text)) return std::nullopt;
    return MemoryDreamer::bounded(*text);
}

std::optional<Uuid> proposalTarget(const OxaJSONValue& proposal) {
    // "targetID" decides alone when it is a string, even when it holds no UUID.
    const auto* text = proposalString(proposal, "targetID");
    if (!text) text = proposalString(proposal, "target_id");
    if (!text) return std::nullopt;
    return Uuid::parse(*text);
}

// Why a proposal of the reply was dropped, as counted in the log.
enum class ProposalDrop { notAnObject, operation, category, confidence };

const char* proposalDropName(ProposalDrop drop) {
    switch (drop) {
    case ProposalDrop::notAnObject: return "not_an_object";
    case ProposalDrop::operation: return "unknown_op";
    case ProposalDrop::category: return "unknown_category";
    case ProposalDrop::confidence: return "confidence_out_of_range";
    }
    return "unknown";
}

// The first failing check names the reason, so an element with both an unknown op and an unknown
// category counts as unknown_op alone. Beyond op, category and confidence nothing leads to a drop:
// the other fields fall back to a default or stay absent.
std::variant<MemoryMutation, ProposalDrop> readProposal(const OxaJSONValue& element) {
    if (!element.objectValue()) return ProposalDrop::notAnObject;
    const auto* opText = proposalString(element, "op");
    const auto op = opText ? memoryMutationOperationFromRaw(*opText) : std::nullopt;
    if (!op) return ProposalDrop::operation;
    const auto* categoryText = proposalString(element, "category");
    const auto category = categoryText ? memoryCategoryFromRaw(*categoryText) : std::nullopt;
    if (!category) return ProposalDrop::category;
    // A missing or non-numeric confidence stays 0 and passes the range check. Whole numbers are
    // stored as int64_t, so 1 is read by the second branch and 0.8 by the first.
    double confidence = 0;
    if (const auto* member = element.member("confidence")) {
        if (const auto* number = std::get_if<double>(&member->storage())) confidence = *number;
        else if (const auto* integer = std::get_if<int64_t>(&member->storage())) confidence = static_cast<double>(*integer);
    }
    // Both ends are allowed; 1.2 drops the proposal instead of being clamped to 1.
    if (confidence < 0 || confidence > 1) return ProposalDrop::confidence;

    MemoryMutation proposal;
    proposal.op = *op;
    proposal.category = *category;
    proposal.confidence = confidence;
    proposal.key = proposalText(proposalString(element, "key"));
    // Blankness is not checked here, unlike for key and note: without a content string the
    // proposal is kept with empty content.
    if (const auto* content = proposalString(element, "content")) proposal.content = MemoryDreamer::bounded(*content);
    const auto* structured = proposalString(element, "structuredValue");
    // The second spelling is consulted only when the first is no string; a blank "structuredValue"
    // still wins and ends up absent.
    if (!structured) structured = proposalString(element, "structured_value");
    proposal.structuredValue = proposalText(structured);
    const auto* evidence = proposalString(element, "evidence");
    // Missing or unknown evidence becomes mixed, so it is never taken for a recent statement of
    // the player.
    proposal.evidence = (evidence ? memoryMutationEvidenceFromRaw(*evidence) : std::nullopt)
                            .value_or(MemoryMutation::Evidence::mixed);
    proposal.note = proposalText(proposalString(element, "note"));
    proposal.targetID = proposalTarget(element);
    return proposal;
}

} // namespace

// The hero name and the scope of the input stay out of the payload.
OxaJSONValue OxaDreamerSynthesisProvider::payload(const MemorySynthesisInput& input) {
    return OxaJSONValue::Object{{"recentLines", payloadLines(input.recentChat)},
                                {"observations", payloadLines(input.recentActivity)},
                                {"activeMemory", payloadMemories(input.existingMemories)},
                                {"dismissedMemory", payloadMemories(input.suppressedMemories)},
                                {"profileContext", payloadLines(input.profileContext)}};
}

std::vector<MemoryMutation> OxaDreamerSynthesisProvider::parseProposals(std::string_view reply) {
    const auto first = reply.find('{');
    const auto last = reply.rfind('}');
    // Braces in the wrong order, as in "} {", are refused here, which also keeps the unsigned
    // length below from wrapping around.
    if (first == std::string_view::npos || last == std::string_view::npos || last <= first)
        throw MemorySynthesisError::noOutput();
    OxaJSONValue parsed;
    try {
        parsed = OxaJSONValue::fromJSONText(reply.substr(first, last - first + 1));
    } catch (const std::exception&) {
        // The parser's own exception is replaced, so callers meet unreadable JSON and a missing
        // list as the same error.
        throw MemorySynthesisError::noOutput();
    }
    const auto* proposals = parsed.member("proposals");
    const auto* elements = proposals ? proposals->arrayValue() : nullptr;
    // An empty array passes and gives an empty result; only a missing or non-array member fails.
    if (!elements) throw MemorySynthesisError::noOutput();

    std::vector<MemoryMutation> accepted;
    // Ordered by the enum, so the log lists reasons in declaration order, such as "2 unknown_op, 1
    // confidence_out_of_range".
    std::map<ProposalDrop, int> dropped;
    for (const auto& element : *elements) {
        auto read = readProposal(element);
        if (auto* proposal = std::get_if<MemoryMutation>(&read)) accepted.push_back(std::move(*proposal));
        else ++dropped[std::get<ProposalDrop>(read)];
    }
    if (!dropped.empty()) {
        std::string counts;
        for (const auto& [drop, count] : dropped)
            counts += fmt::format("{}{} {}", counts.empty() ? "" : ", ", count, proposalDropName(drop));
        log::category("MemoryDreamer")->info("Dropped proposals of the reply: {}", counts);
    }
    return accepted;
}

// The input is taken by value so that it lives in the coroutine frame across the suspension.
QCoro::Task<std::vector<MemoryMutation>> OxaDreamerSynthesisProvider::synthesize(MemorySynthesisInput input) {
    // The QPointer turns null when the layer is destroyed, and the layer is looked up anew on each
    // call. After the co_await it is not touched again.
    const QPointer<OxaLayerModel> layer = reference ? reference->layer : nullptr;
    if (!layer) throw MemorySynthesisError::requestFailed(503);
    const std::string reply = co_await layer->submitDreamer(payload(input));
    // Busy, unreachable, cancelled or silent: all read as the service being unavailable.
    if (text::isBlank(reply)) throw MemorySynthesisError::requestFailed(503);
    co_return parseProposals(reply);
}

} // namespace oxa
