/*
 * Fixes the JSON text of identities, analysis scopes, sessions and imported file records. Each
 * type appears once filled in and once default-constructed, and the cases go to expectForms
 * together under the name account. One record is coded a second time with ISO dates switched on.
 */
#include "domain/identity/AnalysisScope.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/session/ImportedFileStatus.h"
#include "domain/session/Session.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {


// Values are positional, so they must follow the member order of Session. The two dates differ,
// and the half second in the first would expose rounding to whole seconds.
Session fullSession() {
    return Session{json_forms::uuid(1),  PokerIdentityID{json_forms::uuid(2)}, Date{1000.5},        Date{5000},   "PokerStars",
                   "$0.50/$1", "USD",                  SessionSource::live, GameFormat::tournament,
                   TournamentContext{"T-42", "Level 7", 25, 10.5, 5, 1.5, "EUR"}};
}

ImportedFileStatus fullImportedFile() {
    return ImportedFileStatus{PokerIdentityID{json_forms::uuid(3)}, "/hands/one.txt", 2048, Date{100.25}, Date{200},
                              ImportedFileStatusType::failed, 12, 3, "Unreadable line 4", SessionSource::imported,
                              json_forms::uuid(4)};
}

TEST(AccountJsonForms, WriteTheTextsTheyAlwaysWrote) {
    // Not const, because the block below appends a case.
    std::vector<json_forms::Case> cases{
        json_forms::coded("PokerIdentity", PokerIdentity{PokerIdentityID{json_forms::uuid(5)}, PokerSiteID::ggPoker, "Main", "HeroGG"}),
        json_forms::coded("PokerIdentity empty", PokerIdentity{}),
        json_forms::coded("AnalysisScope", AnalysisScope(PokerIdentityID{json_forms::uuid(6)}, "Hero", GameFormat::tournament)),
        json_forms::coded("AnalysisScope empty", AnalysisScope{}),
        json_forms::coded("Session", fullSession()),
        json_forms::coded("Session empty", Session{}),
        json_forms::coded("ImportedFileStatus", fullImportedFile()),
        json_forms::coded("ImportedFileStatus empty", ImportedFileStatus{}),
    };
    {
        // The guard needs a name: an unnamed temporary would be destroyed at the semicolon, before
        // the case is built. It ends with the block, ahead of expectForms.
        ScopedDateEncoding iso(DateEncodingStrategy::iso8601);
        cases.push_back(json_forms::coded("ImportedFileStatus with ISO dates", fullImportedFile()));
    }
    json_forms::expectForms("account", cases);
}

} // namespace
} // namespace oxa
