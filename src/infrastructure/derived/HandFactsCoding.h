#pragma once

#include "application/analysis/HandFacts.h"
#include "application/analysis/MeasuredBlock.h"
#include "application/analysis/ProfileBlock.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace oxa {

// Bytes that are no hand facts of this coding (a damaged or foreign derived-data file).
class HandFactsDecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The compact binary form of a hand's facts in the derived-data file: the light part and the
// heavy part apart, so that readers of the light part skip the hand and its opportunities.
// Decoding gives back exactly the encoded values. The coding is the file's: any change to it
// changes the file's version, so a file of another coding is rebuilt, never misread.
namespace hand_facts_coding {

std::string encodeLight(const HandFacts& facts);
std::string encodeHeavy(const HandFacts& facts);
// Fill the part of `facts` they read; throw HandFactsDecodingError on bytes they cannot read.
void decodeLight(std::string_view bytes, HandFacts& facts);
void decodeHeavy(std::string_view bytes, HandFacts& facts);

// What detection counted over a block of hands, without its identity (kept beside it). The
// decoded block reads its spots from `bytes` only when asked (its `evidence`); bytes changed
// since they were encoded are refused.
std::string encodeBlock(const MeasuredBlock& block);
MeasuredBlock decodeBlock(std::shared_ptr<const std::string> bytes);

// What a profile rebuild counted over a block of hands, without its identity.
std::string encodeProfileBlock(const ProfileBlock& block);
ProfileBlock decodeProfileBlock(std::string_view bytes);

} // namespace hand_facts_coding
} // namespace oxa
