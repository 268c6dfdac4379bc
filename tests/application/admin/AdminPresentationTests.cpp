/*
 * Feeds sample records to the functions that turn admin data into screen text and compares the
 * results word for word. Each call takes a record or a list and returns a row, a message or a
 * choice, so the tests need no screen and no service. A test usually starts from a helper's
 * record, sets the fields it is about, and then reads the lines of the row built from it. Tests
 * whose texts contain dates keep an AdminUSLocale object alive throughout, and those dates are
 * expected month first with a 12-hour clock.
 */
#include "application/admin/AdminPresentation.h"

#include "application/admin/AdminCategory.h"
#include "application/admin/AdminScreenCopy.h"
#include "application/admin/AdminTestRecords.h"

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

namespace P = AdminPresentation;
// A middle dot with a blank on each side, which separates the parts of a line.
const std::string adminDot = " \u00B7 ";

// A refresh in progress wins over a known date: the first call passes both and still gets the
// refreshing text. The date matters only once no refresh is running.
TEST(AdminPresentationTest, TheRefreshStatusHasItsThreeForms) {
    const AdminUSLocale locale;
    EXPECT_EQ(P::refreshStatus(true, adminLocalDate(5, 10, 15)), "Refreshing admin data\u2026");
    EXPECT_EQ(P::refreshStatus(true, std::nullopt), "Refreshing admin data\u2026");
    EXPECT_EQ(P::refreshStatus(false, std::nullopt), "Refresh to load the latest admin snapshot.");
    // The helper takes day, hour and minute, so (5, 10, 15) reads as 3/5/25 10:15 AM.
    EXPECT_EQ(P::refreshStatus(false, adminLocalDate(5, 10, 15)), "Last refreshed 3/5/25 10:15 AM");
}

// A player with usage analytics off sends no usage events: their milestones are unknown, not
// never reached; the sign-in and the last request, which the service sees itself, still read.
TEST(AdminPresentationTest, WithoutUsageEventsMilestonesAreUnknownNotNever) {
    const AdminUSLocale locale;
    AdminTelemetryUserRow silent = adminTelemetryUser("u3", "user", "active");
    // The last request is set although both counts are 0 and no milestone is. The bare row of the
    // next test has 2 installations and 14 sessions, and there the same missing milestones read
    // Never.
    silent.lastSeenAt = adminLocalDate(6, 9, 5);
    const P::UserRow row = P::userRow(silent);
    EXPECT_EQ(row.onboardingLine, "Onboarding: Unknown" + adminDot + "Directory: Unknown");
    EXPECT_EQ(row.importLine, "Import: Unknown" + adminDot + "Leak open: Unknown");
    EXPECT_EQ(row.drillLine, "Drill: Unknown");
    EXPECT_EQ(row.lastSeenLine, "Last seen: 3/6/25 9:05 AM");
    // A missing sign-in stays Never here, unlike the milestones above.
    EXPECT_EQ(row.installsLine, "Installs: 0" + adminDot + "Sessions: 0" + adminDot + "Auth: Never");
}

// Two records cover the two ends: one with hardly a field set, where each gap needs its
// placeholder, and one with all dates set, where each line must show its own date.
TEST(AdminPresentationTest, UserRowsShowEveryFigureWithNeverAndNotAvailableForWhatIsMissing) {
    const AdminUSLocale locale;
    // The capital A is deliberate: the role is displayed like "admin" but does not count as one
    // when the action is chosen.
    AdminTelemetryUserRow bare = adminTelemetryUser("u1", "Admin", "disabled");
    bare.installationCount = 2;
    bare.sessionCount = 14;
    bare.latestRequestID = "req-9"; // no failure code: no failure line

    AdminTelemetryUserRow full = adminTelemetryUser("u2", "admin", "active");
    // Each date differs in day or time from the others, so two swapped fields would show up in the
    // lines below.
    full.lastSeenAt = adminLocalDate(6, 9, 5);
    full.lastAuthenticatedAt = adminLocalDate(6, 9, 0);
    full.lastOnboardingCompletedAt = adminLocalDate(2, 8, 0);
    full.lastDirectorySelectedAt = adminLocalDate(2, 8, 1);
    full.lastSuccessfulImportAt = adminLocalDate(3, 8, 0);
    full.lastLeakOpenedAt = adminLocalDate(4, 8, 0);
    full.lastDrillCompletedAt = adminLocalDate(5, 8, 0);
    full.latestAppVersion = "1.4.0";
    // Set without a request id, the reverse of the bare record. The code alone is enough for a
    // failure line, while the id alone gives none.
    full.latestFailureCode = "rate_limited";

    const P::UserRow bareRow = P::userRow(bare);
    EXPECT_EQ(bareRow.roleStatusLine, "Role: Admin" + adminDot + "Status: Disabled");
    EXPECT_EQ(bareRow.lastSeenLine, "Last seen: Never");
    EXPECT_EQ(bareRow.installsLine, "Installs: 2" + adminDot + "Sessions: 14" + adminDot + "Auth: Never");
    EXPECT_EQ(bareRow.onboardingLine, "Onboarding: Never" + adminDot + "Directory: Never");
    EXPECT_EQ(bareRow.importLine, "Import: Never" + adminDot + "Leak open: Never");
    EXPECT_EQ(bareRow.drillLine, "Drill: Never");
    // Version and build number each have their own placeholder, so a row always has a build line,
    // even with neither known.
    EXPECT_EQ(bareRow.buildLine, "Build: n/a (n/a)");
    EXPECT_EQ(bareRow.latestBuildLine, "Latest build: n/a (n/a)");
    EXPECT_EQ(bareRow.failureLine, std::nullopt);
    EXPECT_EQ(bareRow.roleActionTitle, "Promote") << "only \"admin\" exactly is an administrator";
    // The toggled values are what the action would change the role and status to: a role other
    // than exactly "admin" goes to "admin", and "disabled" goes to "active".
    EXPECT_EQ(bareRow.toggledRole, "admin");
    EXPECT_EQ(bareRow.statusActionTitle, "Enable");
    EXPECT_EQ(bareRow.toggledStatus, "active");

    const P::UserRow fullRow = P::userRow(full);
    EXPECT_EQ(fullRow.id, "u2");
    EXPECT_EQ(fullRow.email, "u2@oxapoker.test");
    EXPECT_EQ(fullRow.lastSeenLine, "Last seen: 3/6/25 9:05 AM");
    EXPECT_EQ(fullRow.installsLine, "Installs: 0" + adminDot + "Sessions: 0" + adminDot + "Auth: 3/6/25 9:00 AM");
    EXPECT_EQ(fullRow.onboardingLine,
              "Onboarding: 3/2/25 8:00 AM" + adminDot + "Directory: 3/2/25 8:01 AM");
    EXPECT_EQ(fullRow.importLine, "Import: 3/3/25 8:00 AM" + adminDot + "Leak open: 3/4/25 8:00 AM");
    EXPECT_EQ(fullRow.drillLine, "Drill: 3/5/25 8:00 AM");
    // A version without a build number is still shown, with n/a in the brackets. Feedback rows
    // drop the line in that case.
    EXPECT_EQ(fullRow.buildLine, "Build: 1.4.0 (n/a)");
    EXPECT_EQ(fullRow.failureLine, "Latest failure: rate_limited" + adminDot + "Request: n/a");
    EXPECT_EQ(fullRow.roleActionTitle, "Demote");
    // The opposite direction to the bare row: "admin" goes to "user" and "active" to "disabled".
    EXPECT_EQ(fullRow.toggledRole, "user");
    EXPECT_EQ(fullRow.statusActionTitle, "Disable");
    EXPECT_EQ(fullRow.toggledStatus, "disabled");
}

// The kind is split at the underscore and each word gets one capital with the rest in lower case,
// so "hosted_request" reads Hosted Request and "LEAK_opened" reads Leak Opened.
TEST(AdminPresentationTest, TimelineRowsReadTheKindAsWordsAndMarkHostedRequests) {
    const AdminUSLocale locale;
    // All four optional fields are set, each to a different value, so a line filled from the wrong
    // field is noticed.
    AdminUserTimelineItem hosted = adminTimelineItem("e1", "hosted_request");
    hosted.appSessionID = "s1";
    hosted.installationID = "i1";
    hosted.requestID = "r1";
    hosted.errorCode = "timeout";
    const P::TimelineRow row = P::timelineRow(hosted);
    EXPECT_EQ(row.metaLine, "3/2/25 8:05 AM" + adminDot + "Hosted Request");
    EXPECT_EQ(row.appSessionLine, "App session: s1");
    EXPECT_EQ(row.installationLine, "Installation: i1");
    EXPECT_EQ(row.requestLine, "Request ID: r1");
    EXPECT_EQ(row.errorLine, "Error: timeout");
    EXPECT_TRUE(row.isHostedRequest);

    // A field that is not set gives no line at all, not a label with nothing after it.
    const P::TimelineRow plain = P::timelineRow(adminTimelineItem("e2", "LEAK_opened"));
    EXPECT_EQ(plain.metaLine, "3/2/25 8:05 AM" + adminDot + "Leak Opened");
    EXPECT_FALSE(plain.isHostedRequest);
    EXPECT_EQ(plain.appSessionLine, std::nullopt);
    EXPECT_EQ(plain.errorLine, std::nullopt);
}

TEST(AdminPresentationTest, FeedbackRowsShowABuildOnlyWhenBothPartsAreKnown) {
    const AdminUSLocale locale;
    // All four combinations of known and unknown parts; just the first gives a line.
    const struct {
        std::optional<std::string> version;
        std::optional<std::string> build;
        std::optional<std::string> line;
    } cases[] = {
        {"1.2.0", "88", "Build: 1.2.0 (88)"},
        {"1.2.0", std::nullopt, std::nullopt},
        {std::nullopt, "88", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        FeedbackSubmission submission = adminFeedbackSubmission("f1");
        submission.appVersion = c.version;
        submission.appBuild = c.build;
        // The expected line is streamed through value_or because it may be empty; the three cases
        // without a line all print "none" when they fail.
        EXPECT_EQ(P::feedbackRow(submission).buildLine, c.line) << c.line.value_or("none");
    }
    const P::FeedbackRow row = P::feedbackRow(adminFeedbackSubmission("f1"));
    EXPECT_EQ(row.categoryLine, "Bug Report" + adminDot + "3/3/25 7:30 AM");
    EXPECT_EQ(row.message, "Message f1");
    // The extra parentheses are needed: the macro would otherwise split its arguments at the
    // commas inside the braces. The other comparisons with a braced value have them for the same
    // reason.
    EXPECT_EQ(row.deleteConfirmation,
              (P::Confirmation{"Delete Feedback?",
                               "This permanently removes feedback from player@oxapoker.test submitted on 3/3/25 "
                               "7:30 AM.",
                               "Delete"}));
}

// Statuses are matched exactly. "Published" with a capital is therefore not live and has the
// neutral tone, although its label looks close to the live one.
TEST(AdminPresentationTest, VersionRowsLabelEachStatusAndOnlyPublishedIsLive) {
    const AdminUSLocale locale;
    // A status without a label of its own is shown in title case, so "on hold" becomes On Hold and
    // a new status from the service still reads sensibly.
    const struct {
        std::string status;
        std::string label;
        P::VersionTone tone;
        bool isLive;
    } cases[] = {
        {"published", "Published \u2014 live", P::VersionTone::live, true},
        {"uploaded", "Draft \u2014 not live", P::VersionTone::draft, false},
        {"archived", "Archived", P::VersionTone::other, false},
        {"retired", "Retired", P::VersionTone::other, false},
        {"Published", "Published", P::VersionTone::other, false},
        {"on hold", "On Hold", P::VersionTone::other, false},
    };
    for (const auto& c : cases) {
        const P::VersionRow row = P::versionRow(adminCurriculumVersion("v1", c.status));
        EXPECT_EQ(row.statusLabel, c.label) << c.status;
        EXPECT_EQ(row.tone, c.tone) << c.status;
        EXPECT_EQ(row.isLive, c.isLive) << c.status;
    }

    // The id v1 and the label 2026.2 differ, so the texts below show that the label is the one put
    // before the administrator.
    CurriculumVersionRow published = adminCurriculumVersion("v1", "published", "2026.2");
    published.uploadedByEmail = "admin@oxapoker.test";
    published.publishedAt = adminLocalDate(5, 11, 0);
    const P::VersionRow row = P::versionRow(published);
    // The uploader is added only when the address is known; the draft below has none, and its line
    // ends after the time.
    EXPECT_EQ(row.uploadedLine, "Uploaded 3/4/25 6:00 AM by admin@oxapoker.test");
    EXPECT_EQ(row.publishedLine, "Published 3/5/25 11:00 AM");
    EXPECT_EQ(row.publishConfirmation.message,
              "Version 2026.2 becomes the published curriculum. Players receive it on their next app load or "
              "sign-in; active sessions keep their current version. Unfinished attempts on a different version "
              "restart when resumed; completed lessons are kept.");
    EXPECT_EQ(row.deleteConfirmation, (P::Confirmation{"Delete Curriculum Version?",
                                                       "This permanently removes the uploaded version 2026.2. "
                                                       "Published versions cannot be deleted.",
                                                       "Delete"}));
    const P::VersionRow draft = P::versionRow(adminCurriculumVersion("v2", "uploaded"));
    EXPECT_EQ(draft.uploadedLine, "Uploaded 3/4/25 6:00 AM");
    // The draft has no publication date, so there is no line instead of one with a placeholder.
    EXPECT_EQ(draft.publishedLine, std::nullopt);
}

// An initial upload overrides all else: its lessons, 4 copy edits and changed ranks are left out
// of the summary. Otherwise each kind of change has its own line, and the no-difference sentence
// appears only when there is no other line.
TEST(AdminPresentationTest, TheDiffSummaryHasItsInitialChangedRanksOnlyAndNoChangeForms) {
    const CurriculumDiffSection none;
    // The parts of a section are, in order, the added, removed and modified ids. This one reads
    // "added a, b" and then "modified c", with the empty middle part left out.
    const CurriculumDiffSection lessons{{"a", "b"}, {}, {"c"}};
    const struct {
        const char* name;
        // Filled by position: the initial flag, the chapters, the lessons, a further section, the
        // number of copy edits and the rank flag. A member inserted or moved in the struct would
        // shift the values in each case below.
        CurriculumDiffSummary diff;
        P::DiffSummary expected;
    } cases[] = {
        {"initial, whatever else it says",
         {true, lessons, lessons, none, 4, true},
         {"Validated \u2014 first upload",
          "There is no live curriculum to compare against, so the whole bundle counts as new. Publish to make it live.",
          {}, std::nullopt, std::nullopt, std::nullopt}},
        {"changed sections, copy edits and ranks",
         {false, {{}, {"ch9"}, {}}, lessons, none, 3, true},
         {"Validated \u2014 changes vs the live curriculum",
          std::nullopt,
          {"Chapters: removed ch9", "Lessons: added a, b" + adminDot + "modified c"},
          "Copy edits: 3",
          "Rank thresholds changed",
          std::nullopt}},
        {"ranks only",
         {false, none, none, none, 0, true},
         {"Validated \u2014 changes vs the live curriculum", std::nullopt, {}, std::nullopt, "Rank thresholds changed",
          std::nullopt}},
        {"copy edits only",
         {false, none, none, none, 1, false},
         {"Validated \u2014 changes vs the live curriculum", std::nullopt, {}, "Copy edits: 1", std::nullopt,
          std::nullopt}},
        {"no change",
         {false, none, none, none, 0, false},
         {"Validated \u2014 changes vs the live curriculum", std::nullopt, {}, std::nullopt, std::nullopt,
          "No content differences from the live curriculum."}},
    };
    for (const auto& c : cases) EXPECT_EQ(P::diffSummary(c.diff), c.expected) << c.name;
}

// Ids stay in the order given and are not sorted: {"x", "w"} reads "modified x, w". Empty parts
// leave no separator behind, and a section with nothing in it gives an empty string.
TEST(AdminPresentationTest, TheSectionChangeLineListsEachNonEmptyPartInOrder) {
    const struct {
        CurriculumDiffSection section;
        std::string line;
    } cases[] = {
        {{{"a", "b"}, {}, {"c"}}, "added a, b" + adminDot + "modified c"},
        {{{}, {"x"}, {}}, "removed x"},
        {{{"z"}, {"y"}, {"x", "w"}}, "added z" + adminDot + "removed y" + adminDot + "modified x, w"},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(P::sectionChangeLine(c.section), c.line);
}

// A selected user is kept while still in the list. Otherwise the first user is taken, and with an
// empty list there is no selection.
TEST(AdminPresentationTest, SelectionAndTheLiveVersionFollowTheirRules) {
    const std::vector<AdminTelemetryUserRow> users{adminTelemetryUser("a"), adminTelemetryUser("b")};
    EXPECT_EQ(P::nextSelectedUserID(std::string("b"), users), "b");
    EXPECT_EQ(P::nextSelectedUserID(std::string("gone"), users), "a");
    EXPECT_EQ(P::nextSelectedUserID(std::nullopt, users), "a");
    EXPECT_EQ(P::nextSelectedUserID(std::string("a"), {}), std::nullopt);

    // A draft comes first and two versions are published, so the result shows both that drafts are
    // skipped and that the earlier published one wins.
    const std::vector<CurriculumVersionRow> versions{adminCurriculumVersion("d", "uploaded"),
                                                     adminCurriculumVersion("p1", "published"),
                                                     adminCurriculumVersion("p2", "published")};
    EXPECT_EQ(P::liveVersion(versions)->id, "p1");
    EXPECT_FALSE(P::needsCurriculumSetup(true, versions));
    // Neither version counts as live, since "Published" with a capital is not the published
    // status; a list without a live version needs setup just as an empty one does.
    EXPECT_TRUE(P::needsCurriculumSetup(true, {adminCurriculumVersion("d", "uploaded"), adminCurriculumVersion("x", "Published")}));
    EXPECT_TRUE(P::needsCurriculumSetup(true, {}));
    // The list is empty as in the line above, so the false flag alone suppresses the setup.
    EXPECT_FALSE(P::needsCurriculumSetup(false, {}));
}

// Version texts are built from the label 2026.3, not the id v7.
TEST(AdminPresentationTest, MessagesAndTitlesAreTheConsolesOwnWords) {
    const CurriculumVersionRow version = adminCurriculumVersion("v7", "uploaded", "2026.3");
    EXPECT_EQ(P::uploadAcceptedMessage({version, {}}),
              (P::Message{"Curriculum uploaded", "Version 2026.3 passed validation. Review the changes, then publish."}));
    EXPECT_EQ(P::publishedMessage(version),
              (P::Message{"Curriculum published", "Version 2026.3 is live. Players get it on their next app load or "
                                                  "sign-in. Active sessions keep their current version."}));
    EXPECT_EQ(P::versionRemovedMessage(version), (P::Message{"Version deleted", "Curriculum version 2026.3 was removed."}));
    // The bundle's summary text is passed through unchanged as the body of the confirmation.
    EXPECT_EQ(P::uploadConfirmation("Folder: x"), (P::Confirmation{"Upload curriculum draft?", "Folder: x", "Upload draft"}));
    EXPECT_EQ(P::title(P::Failure::curriculumUpload), "Curriculum upload rejected");
    EXPECT_EQ(P::title(P::Failure::curriculumBundle), "Could not read curriculum bundle");
    // The raw value is shorter than the enumerator's name, so the one cannot be derived from the
    // other.
    EXPECT_EQ(P::rawValue(P::Failure::exportBundle), "export");
    EXPECT_EQ(AdminScreenCopy::exportVersion.size(), 9u) << "one ellipsis character, three bytes";
    EXPECT_EQ(adminCategoryFromRaw("users"), std::nullopt) << "raw values are case-sensitive";
    // Only certain numbers of days stand for a window. Another number gives no value and is not
    // rounded to a near one.
    EXPECT_EQ(adminTelemetryWindowFromDays(14), std::nullopt);
}

} // namespace
} // namespace oxa::testing
