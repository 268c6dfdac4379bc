#include "domain/identity/AnalysisScope.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/session/ImportedFileStatus.h"
#include "domain/session/Session.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {

using json_forms::coded;
using json_forms::uuid;

Session fullSession() {
    return Session{uuid(1),  PokerIdentityID{uuid(2)}, Date{1000.5},        Date{5000},   "PokerStars",
                   "$0.50/$1", "USD",                  SessionSource::live, GameFormat::tournament,
                   TournamentContext{"T-42", "Level 7", 25, 10.5, 5, 1.5, "EUR"}};
}

ImportedFileStatus fullImportedFile() {
    return ImportedFileStatus{PokerIdentityID{uuid(3)}, "/hands/one.txt", 2048, Date{100.25}, Date{200},
                              ImportedFileStatusType::failed, 12, 3, "Unreadable line 4", SessionSource::imported,
                              uuid(4)};
}

TEST(AccountJsonForms, WriteTheTextsTheyAlwaysWrote) {
    std::vector<json_forms::Case> cases{
        coded("PokerIdentity", PokerIdentity{PokerIdentityID{uuid(5)}, PokerSiteID::ggPoker, "Main", "HeroGG"}),
        coded("PokerIdentity empty", PokerIdentity{}),
        coded("AnalysisScope", AnalysisScope(PokerIdentityID{uuid(6)}, "Hero", GameFormat::tournament)),
        coded("AnalysisScope empty", AnalysisScope{}),
        coded("Session", fullSession()),
        coded("Session empty", Session{}),
        coded("ImportedFileStatus", fullImportedFile()),
        coded("ImportedFileStatus empty", ImportedFileStatus{}),
    };
    {
        ScopedDateEncoding iso(DateEncodingStrategy::iso8601);
        cases.push_back(coded("ImportedFileStatus with ISO dates", fullImportedFile()));
    }
    json_forms::expectForms("account", cases);
}

} // namespace
} // namespace oxa
