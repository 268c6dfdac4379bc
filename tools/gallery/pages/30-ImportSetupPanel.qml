import QtQuick
import QtQuick.Layouts
import OXAPoker

// The import setup panel: onboarding without and with a folder (scanning, with the screen-name
// question), and settings with accounts (the selected one with its folder, an import result),
// the account question and the empty list.
Rectangle {
    id: page
    color: AppTheme.background
    implicitWidth: 1400
    implicitHeight: grid.implicitHeight + 64

    readonly property var stars: ({ id: { rawValue: "0F8FAD5B-D9CB-469F-A165-70867728950E" }, site: "pokerstars",
                                     label: "NitKing", knownExportedNickname: null })
    readonly property var gg: ({ id: { rawValue: "7C9E6679-7425-40DE-944B-E07FC1F90AE7" }, site: "ggpoker",
                                 label: "Main GG", knownExportedNickname: null })
    readonly property var coin: ({ id: { rawValue: "16FD2706-8BAF-433B-82EB-8C7FADA847DA" }, site: "coinpoker",
                                   label: "Coins", knownExportedNickname: null })

    component Workflow: QtObject {
        property bool isScanning: false
        property var feedback: null
        property var scanSummary: null
        property var pendingHeroSwitch: null
        property var pendingImportDestinations: []
        function selectDetectedHero(name) {}
    }
    component Caption: Text {
        font: PresentationFont.inter(12, PresentationFont.regular)
        color: AppTheme.textMuted
    }
    component Frame: Rectangle {
        default property alias content: holder.data
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight + 32 : 0
        radius: 12
        color: AppTheme.surface
        border.color: AppTheme.border
        Item {
            id: holder
            x: 16; y: 16
            width: parent.width - 32
            onChildrenChanged: { for (let i = 0; i < children.length; ++i) children[i].width = Qt.binding(() => holder.width) }
        }
    }

    Workflow { id: idle }
    Workflow {
        id: heroQuestion
        isScanning: false
        pendingHeroSwitch: ({ detectedHero: "NitKing", availableHeroes: ["NitKing", "FishFace"], committedHero: "FishFace",
                              message: "These hands were played as NitKing, but this account is set to FishFace. Import them as NitKing?" })
    }
    Workflow {
        id: finished
        feedback: ({ tone: "success", title: "Folder imported", message: "Imported 1,234 new hands from 12 files.",
                     details: [], showsProgress: false })
        scanSummary: ({ handsImported: 1234 })
    }
    Workflow { id: summaryOnly; scanSummary: ({ handsImported: 1 }) }
    Workflow { id: destinations; pendingImportDestinations: [page.gg, page.coin] }
    Workflow {
        id: scanning
        isScanning: true
        feedback: ({ tone: "info", title: "Reading hand histories…",
                     message: "Detecting the poker site and the screen names in this folder.", details: [], showsProgress: true })
    }

    GridLayout {
        id: grid
        x: 32; y: 32
        width: page.width - 64
        columns: 2
        columnSpacing: 24
        rowSpacing: 12

        Caption { text: "Onboarding, no folder, greeting name" }
        Caption { text: "Onboarding, folder chosen, screen-name question" }
        Frame {
            ImportSetupPanelView { mode: "onboarding"; workflow: idle; displayName: "" }
        }
        Frame {
            ImportSetupPanelView {
                mode: "onboarding"
                workflow: heroQuestion
                displayName: "Ada"
                draft: ({ heroUsername: "NitKing", handHistoryDirectory: "/home/ada/PokerStars/HandHistory/NitKing",
                          pokerIdentity: page.stars, site: "pokerstars" })
            }
        }
        Caption { text: "Settings, selected account with a folder, last import" }
        Caption { text: "Settings, selected account without a folder, import feedback" }
        Frame {
            ImportSetupPanelView {
                mode: "settings"
                workflow: summaryOnly
                canScanDirectory: true
                accounts: [{ identity: page.stars, folder: "/home/ada/PokerStars/HandHistory/NitKing" },
                           { identity: page.gg, folder: "/home/ada/Downloads/GG" }, { identity: page.coin, folder: null }]
                selectedAccountID: page.stars.id.rawValue
            }
        }
        Frame {
            ImportSetupPanelView {
                mode: "settings"
                workflow: finished
                canScanDirectory: true
                draft: ({ site: "ggpoker" })
                accounts: [{ identity: page.stars, folder: "/home/ada/PokerStars/HandHistory/NitKing" },
                           { identity: page.gg, folder: null }]
                selectedAccountID: page.gg.id.rawValue
            }
        }
        Caption { text: "Settings, the account question (busy)" }
        Caption { text: "Settings, no accounts, scanning" }
        Frame {
            ImportSetupPanelView {
                mode: "settings"
                workflow: destinations
                canScanDirectory: true
                draft: ({ site: "ggpoker" })
                accounts: [{ identity: page.gg, folder: "/home/ada/Downloads/GG" }, { identity: page.coin, folder: null }]
                selectedAccountID: page.gg.id.rawValue
            }
        }
        Frame {
            ImportSetupPanelView { mode: "settings"; workflow: scanning; accounts: [] }
        }
    }
}
