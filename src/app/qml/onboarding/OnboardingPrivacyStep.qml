import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import OXAPoker

// The privacy step's content: the shield artwork, the introduction, the crash-report,
// usage-analytics and memory-learning switches, the note on what stays on the computer and
// the two legal links. The switches show their owners' values and report the wanted ones.
ColumnLayout {
    id: root

    // {privacyIntro, crashReportsTitle, crashReportsDetail, usageAnalyticsTitle, usageAnalyticsDetail,
    // memoryLearningTitle, memoryLearningDetail, localDataNote, privacyPolicyTitle, termsTitle}.
    property var copy: ({})
    property bool crashReportingEnabled: false
    property bool usageAnalyticsEnabled: false
    property bool memoryLearningEnabled: true

    signal crashReportingToggled(bool wanted)
    signal usageAnalyticsToggled(bool wanted)
    signal memoryLearningToggled(bool wanted)
    signal openPrivacyPolicy()
    signal openTerms()

    spacing: AppTheme.spacingRoomy

    OnboardingArtwork {
        Layout.fillWidth: true
        Layout.bottomMargin: AppTheme.spacingTiny
        icon: "shield"
        iconSize: 30
    }
    UXReadingText {
        objectName: "privacyIntro"
        Layout.fillWidth: true
        readingStyle: "supporting"
        color: AppTheme.textSecondary
        text: root.copy.privacyIntro || ""
    }
    OnboardingPrivacySwitchRow {
        objectName: "crashReportsSwitch"
        Layout.fillWidth: true
        title: root.copy.crashReportsTitle || ""
        detail: root.copy.crashReportsDetail || ""
        isOn: root.crashReportingEnabled
        onToggled: wanted => root.crashReportingToggled(wanted)
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.border }
    OnboardingPrivacySwitchRow {
        objectName: "usageAnalyticsSwitch"
        Layout.fillWidth: true
        title: root.copy.usageAnalyticsTitle || ""
        detail: root.copy.usageAnalyticsDetail || ""
        isOn: root.usageAnalyticsEnabled
        onToggled: wanted => root.usageAnalyticsToggled(wanted)
    }
    Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.border }
    OnboardingPrivacySwitchRow {
        objectName: "memoryLearningSwitch"
        Layout.fillWidth: true
        title: root.copy.memoryLearningTitle || ""
        detail: root.copy.memoryLearningDetail || ""
        isOn: root.memoryLearningEnabled
        onToggled: wanted => root.memoryLearningToggled(wanted)
    }
    UXInsetSurface {
        objectName: "localDataNote"
        Layout.fillWidth: true
        borderColor: AppTheme.border
        backgroundColor: AppTheme.alpha(AppTheme.background, 0.24)
        padding: AppTheme.spacingSnug
        UXReadingText {
            readingStyle: "supporting"
            color: AppTheme.textSecondary
            text: root.copy.localDataNote || ""
        }
    }
    Row {
        spacing: AppTheme.spacingRegular
        LinkButton {
            objectName: "privacyPolicyLink"
            text: root.copy.privacyPolicyTitle || ""
            onClicked: root.openPrivacyPolicy()
        }
        LinkButton {
            objectName: "termsLink"
            text: root.copy.termsTitle || ""
            onClicked: root.openTerms()
        }
    }

    // A link that the keyboard reaches too: Tab focuses it, Space or Return opens it, and it is
    // underlined while it has the keyboard's focus.
    component LinkButton: T.AbstractButton {
        id: link
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        readonly property font face: PresentationFont.inter(AppTheme.typeCaption, PresentationFont.regular)
        contentItem: Text {
            id: label
            text: link.text
            textFormat: Text.PlainText
            font.family: link.face.family
            font.pointSize: link.face.pointSize
            font.weight: link.face.weight
            font.underline: link.visualFocus
            color: AppTheme.textMuted
        }
        Keys.onReturnPressed: link.clicked()
        Keys.onEnterPressed: link.clicked()
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        // A link's label is read once, as the link.
        UXSpokenElement { role: Accessible.Link }
        Accessible.onPressAction: if (enabled) clicked()
    }
}
