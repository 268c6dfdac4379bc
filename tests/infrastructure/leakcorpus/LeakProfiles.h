#pragma once

// The generated hero of the leak corpus: for every shipped leak, a spot in which that leak is
// measured and a hero who makes its mistake in a chosen number of those spots. One import of
// a profile is a file of hand histories; the hands whose decision the leak's evidence should
// show are remembered by hand number.

#include "domain/hand/GameFormat.h"
#include "domain/leak/LeakSeverity.h"
#include "infrastructure/leakcorpus/CorpusHand.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace oxa::corpus {

struct SpotInput {
    CorpusRandom& random;
    CorpusSite site;
    std::string heroName;
    std::string handNumber;
    int64_t unixSeconds = 0;
    int index = 0;        // of the spot within its import
    bool mistake = false; // the hero makes the leak's mistake here
    int spots = 0;        // of the import
    int mistakes = 0;     // of the import
};

struct SpotHand {
    std::string text;
    bool marked = false; // the decision the leak's evidence should show
};

using SpotWriter = SpotHand (*)(SpotInput&);

// How many spots one import holds and in how many of them the hero makes the mistake.
struct ImportPlan {
    int spots = 0;
    int mistakes = 0;
};

struct LeakProfile {
    const char* leakId;
    GameFormat format;
    CorpusSite site;
    SpotWriter spot;
    // The metric's value over one import's spots, in percent (percentage points for gaps).
    double (*frequency)(const ImportPlan&);
    ImportPlan mistaken;  // the first import: the leak at its worst
    ImportPlan corrected; // a later import after the player mended it
    ImportPlan control;   // another player who plays the spots within the target
    LeakSeverity severity;
};

// Every shipped leak, cash first, in catalogue order.
const std::vector<LeakProfile>& shippedLeakProfiles();

// The big blind calling opens at eighteen big blinds, with hands the chart folds in the
// mistaken import: a defence the big blind leak grades and the three-bet shove/fold leak leaves
// to it.
const LeakProfile& bigBlindShortStackCalls();

struct GeneratedImport {
    std::string text;
    std::set<std::string> markedHandNumbers; // as the parser reads them
    int hands = 0;
};

// One import's hands, one every 30 seconds from `startUnixSeconds`, numbered from
// `firstHandNumber`; the same seed gives the same text.
GeneratedImport generateImport(const LeakProfile& profile, const ImportPlan& plan, uint64_t seed,
                               int64_t startUnixSeconds, int firstHandNumber, const std::string& heroName);

// The hand number the parser reads from a generated hand of that site and format.
std::string parsedHandNumber(CorpusSite site, GameFormat format, const std::string& written);

} // namespace oxa::corpus
