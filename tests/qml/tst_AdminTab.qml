import QtQuick
import QtTest
import OXAPoker

Item {
    id: root
    width: 1280
    height: 820

    readonly property var copy: ({
        title: "Admin", cancel: "Cancel", usersTitle: "Recent user activity", refreshUsers: "Refresh admin data",
        usersEmpty: "No user telemetry loaded yet.", timelinePrompt: "Select a user to inspect the timeline.",
        timelineEmpty: "No recent activity is available for the selected user.", feedbackTitle: "Beta feedback queue",
        refreshFeedback: "Refresh feedback queue", feedbackListTitle: "Feedback Submissions",
        feedbackEmpty: "No feedback has been submitted yet.", deleteFeedback: "Delete Feedback",
        curriculumTitle: "Academy curriculum", refreshCurriculum: "Refresh curriculum", curriculumHelp: "Help.",
        uploadBundle: "Upload Bundle\u2026", versionsTitle: "Versions", curriculumSetupRequired: "Setup required.",
        versionsEmpty: "No stored curriculum versions.", versionsNotLoaded: "Curriculum versions have not loaded yet.",
        publish: "Publish", "export": "Export\u2026", "delete": "Delete" })

    function userRow(id) {
        return { id: id, email: id + "@oxapoker.test", roleStatusLine: "Role: User · Status: Active",
                 lastSeenLine: "Last seen: Never", installsLine: "Installs: 1", onboardingLine: "Onboarding: Never",
                 importLine: "Import: Never", drillLine: "Drill: Never", buildLine: "Build: n/a (n/a)",
                 failureLine: null, roleActionTitle: "Promote", statusActionTitle: "Disable", toggledRole: "admin",
                 toggledStatus: "disabled", latestBuildLine: "Latest build: n/a (n/a)" }
    }
    function versionRow(id, live) {
        return { id: id, curriculumVersion: "2026." + id, statusLabel: live ? "Published — live" : "Draft — not live",
                 tone: live ? "live" : "draft", uploadedLine: "Uploaded", publishedLine: null, isLive: live,
                 diff: null }
    }

    // What the tab reads of its view model, with every call written to `calls`.
    Component {
        id: viewModelComponent
        QtObject {
            property var calls: []
            property var copy: root.copy
            property string selectedCategory: "Users"
            property string selectedCategoryTitle: selectedCategory
            property var categories: ["Users", "Feedback", "Curriculum"].map(name => ({
                category: name, title: name, icon: "users", isSelected: name === selectedCategory }))
            property var usersPane: ({ feedback: null, statusText: "Last refreshed", isRefreshing: false,
                windows: [{ days: 7, title: "7 Days", isCurrent: true }, { days: 30, title: "30 Days", isCurrent: false }],
                users: [root.userRow("a"), root.userRow("b")], selectedUserID: "a", selectedUser: root.userRow("a"),
                timeline: [] })
            property var feedbackPane: ({ feedback: null, statusText: "", isRefreshing: false,
                rows: [{ id: "f1", email: "p@oxapoker.test", categoryLine: "Bug Report", buildLine: null,
                         message: "The replay skips the river.", deleteConfirmation: null }] })
            property var curriculumPane: ({ feedback: null, statusText: "", isRefreshing: true, showsSetupNotice: false,
                emptyText: null, versions: [root.versionRow("1", true), root.versionRow("2", false)] })
            property var confirmation: null

            function record(name, value) { calls = calls.concat([value === undefined ? name : name + " " + value]) }
            function appear() { record("appear") }
            function selectCategoryNamed(name) { record("selectCategory", name); selectedCategory = name }
            function refreshUsers() { record("refreshUsers") }
            function refreshQueue() { record("refreshQueue") }
            function refreshVersions() { record("refreshVersions") }
            function chooseWindowDays(days) { record("chooseWindowDays", days) }
            function selectUserWithID(id) { record("selectUser", id) }
            function toggleRoleOf(id) { record("toggleRole", id) }
            function toggleStatusOf(id) { record("toggleStatus", id) }
            function askToDeleteFeedback(id) {
                record("askToDeleteFeedback", id)
                confirmation = { kind: "deleteFeedback", title: "Delete Feedback?", message: "Gone for good.",
                                 confirmTitle: "Delete", cancelTitle: "Cancel", isDestructive: true }
            }
            function askToPublishVersion(id) { record("askToPublishVersion", id) }
            function askToDeleteVersion(id) { record("askToDeleteVersion", id) }
            function chooseBundleToUpload() { record("chooseBundleToUpload") }
            function chooseExportFolder(id) { record("chooseExportFolder", id) }
            function confirm() { record("confirm"); confirmation = null }
            function dismissConfirmation() { if (confirmation) record("dismissConfirmation"); confirmation = null }
        }
    }
    Component {
        id: tabComponent
        AdminTabView { anchors.fill: parent; account: null }
    }

    TestCase {
        name: "AdminTab"
        when: windowShown

        property var model: null
        property var tab: null

        function open() {
            model = createTemporaryObject(viewModelComponent, root)
            tab = createTemporaryObject(tabComponent, root, { viewModel: model })
            frames.drawn(tab)
            return tab
        }
        function item(name) {
            const found = findChild(tab, name)
            verify(found, "no item " + name)
            return found
        }
        function press(name) {
            const control = item(name)
            verify(control.visible && control.enabled, name + " cannot be pressed")
            mouseClick(control)
        }

        // The confirmation open and laid out: its two buttons side by side.
        function waitForDialog() {
            tryVerify(() => item("adminConfirmation").opened)
            tryVerify(() => item("alertSecondaryButton").mapToItem(null, 0, 0).x + item("alertSecondaryButton").width
                            <= item("alertPrimaryButton").mapToItem(null, 0, 0).x)
        }

        function test_theTabLoadsOnAppearanceAndFramesThePaneBesideA320WideSidebar() {
            open()
            compare(model.calls, ["appear"])
            compare(item("adminSidebar").width, 320)
            compare(item("adminTimelineColumn").width, 360)
            compare(item("adminUserCard_a").borderColor, AppTheme.accent)
            compare(item("adminUserCard_b").borderColor, AppTheme.border)
            compare(item("adminSelectedEmail").text, "a@oxapoker.test")
            verify(item("adminTimelineEmpty").visible)
        }

        function test_theUsersPaneHandsEveryControlToTheViewModel() {
            open()
            model.calls = []
            press("adminRefreshButton")
            press("adminWindowButton_30")
            mouseClick(item("adminUserCard_b"), 40, 24)
            press("adminRoleButton")
            compare(model.calls.slice(0, 4), ["refreshUsers", "chooseWindowDays 30", "selectUser b", "toggleRole a"])
        }

        function test_categoriesSwitchThePaneAndTheDeletionWaitsForItsConfirmation() {
            open()
            press("adminCategory_Feedback")
            tryVerify(() => findChild(tab, "adminFeedbackPane") !== null)
            compare(item("adminPanel").title, "Feedback")
            press("adminDeleteFeedbackButton")
            waitForDialog()
            compare(item("alertTitle").text, "Delete Feedback?")
            compare(item("alertPrimaryButton").style, "danger")
            mouseClick(item("alertSecondaryButton"))
            tryVerify(() => !item("adminConfirmation").visible)
            compare(model.calls.filter(call => call === "confirm").length, 0, "cancelled: nothing deleted")
            verify(model.calls.indexOf("dismissConfirmation") >= 0)

            press("adminDeleteFeedbackButton")
            waitForDialog()
            mouseClick(item("alertPrimaryButton"))
            tryVerify(() => !item("adminConfirmation").visible)
            compare(model.calls[model.calls.length - 1], "confirm")
        }

        function test_theLiveVersionOffersOnlyExportAndRefreshWaitsWhileLoading() {
            open()
            press("adminCategory_Curriculum")
            tryVerify(() => findChild(tab, "adminCurriculumPane") !== null)
            const live = item("adminVersionRow_1")
            const draft = item("adminVersionRow_2")
            verify(!findChild(live, "adminPublishButton").visible)
            verify(!findChild(live, "adminDeleteVersionButton").visible)
            verify(findChild(live, "adminExportButton").visible)
            compare(live.borderColor, AppTheme.alpha(AppTheme.accent, 0.5))
            verify(findChild(draft, "adminPublishButton").visible)
            compare(findChild(draft, "adminVersionStatus").color, AppTheme.info)
            verify(!item("adminRefreshButton").isEnabled, "a refresh is running")
            verify(item("adminUploadBundleButton").isEnabled)
            model.calls = []
            mouseClick(findChild(draft, "adminPublishButton"))
            mouseClick(item("adminUploadBundleButton"))
            mouseClick(findChild(live, "adminExportButton"))
            compare(model.calls, ["askToPublishVersion 2", "chooseBundleToUpload", "chooseExportFolder 1"])
        }
    }
}
