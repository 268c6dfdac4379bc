// An account to try progress on as a player would: generated PokerStars cash files whose hero
// limps 15 times in a hundred unraised spots, then later files where he limps 5 (the same table
// play otherwise, at tables of the same sizes in the same order, the clock and hand numbers
// running on): what his profile and his other leaks read then follows his hands, not a change of
// the tables he sits at. Import the early folder, then the
// later one, and the limping leak should read as improving, the others as holding.
//
//   oxa_progress_account FOLDER [EARLY_FILES] [LATER_FILES] [LATER_LIMP_PERCENT]
//
// writes FOLDER/early and FOLDER/later, 1,000 hands a file (8 and 8 files, 5 % by default).

#include "../common/GeneratedHandHistories.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [EARLY_FILES] [LATER_FILES] [LATER_LIMP_PERCENT]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int early = argc > 2 ? std::atoi(argv[2]) : 8;
    const int later = argc > 3 ? std::atoi(argv[3]) : 8;
    const unsigned limps = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 5;
    oxa::bench::HandHistoryWriter writer(20261229, 310'000'000'000LL, 0);
    // The generator's own mix: one table in ten heads-up, six six-handed, three full.
    writer.setTableSeats({6, 9, 6, 2, 6, 9, 6, 6, 9, 6});
    writer.writeFolder(folder / "early", "Early", early, 1000);
    writer.setHeroLimpPercent(limps);
    writer.writeFolder(folder / "later", "Later", later, 1000);
    std::printf("%d early and %d later files in %s\n", early, later, folder.c_str());
    return 0;
}
