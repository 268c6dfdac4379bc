import QtQuick
import OXAPoker

// The dashboard's Academy and practice-play cards, populated and in their other states.
Rectangle {
    id: page
    readonly property var renderWidths: [520, 1000]
    color: AppTheme.background
    implicitWidth: 1000
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        x: 24; y: 32
        width: page.width - 48
        spacing: 14

        UXAdaptiveCardPair {
            width: parent.width
            policy: ({ minimumCardWidth: 420, maximumColumnCount: 2, spacing: 14 })
            first: Component {
                DashboardAcademyCard {
                    model: ({ kind: "populated", value: { lessonID: "lesson.cbet", title: "When to c-bet on dry boards",
                              lessonDetail: "Lesson 4 · about 6 min", chapterDetail: "Chapter: Postflop basics", actionTitle: "Continue Lesson" } })
                }
            }
            second: Component {
                DashboardPlayCard {
                    model: ({ kind: "populated", value: { title: "Practice a hand", body: "Choose an opponent and practice a hand one-on-one.",
                              personas: [{ id: "callingStation", persona: "callingStation", title: "The Calling Station", subtitle: "" },
                                         { id: "rock", persona: "rock", title: "The Rock", subtitle: "" },
                                         { id: "maniac", persona: "maniac", title: "The Maniac", subtitle: "" }],
                              focus: { leakID: "cbet.cbet_too_often", displayName: "C-betting too often", priorityDisplayName: "Open limping",
                                       persona: "callingStation", isTopPriority: false } } })
                }
            }
        }
        UXAdaptiveCardPair {
            width: parent.width
            policy: ({ minimumCardWidth: 420, maximumColumnCount: 2, spacing: 14 })
            first: Component {
                DashboardAcademyCard {
                    model: ({ kind: "error", content: { icon: "triangle-alert", title: "Couldn’t load Academy", message: "The Academy service did not answer." } })
                }
            }
            second: Component {
                DashboardPlayCard {
                    model: ({ kind: "loading", content: { title: "Loading practice" } })
                }
            }
        }
        UXAdaptiveCardPair {
            width: parent.width
            policy: ({ minimumCardWidth: 420, maximumColumnCount: 2, spacing: 14 })
            first: Component {
                DashboardAcademyCard {
                    model: ({ kind: "empty", content: { icon: "award", title: "Academy complete", message: "You completed every available Academy lesson." } })
                }
            }
            second: Component {
                DashboardPlayCard {
                    model: ({ kind: "populated", value: { title: "Practice a hand", body: "Choose an opponent and practice a hand one-on-one.",
                              personas: [{ id: "rock", persona: "rock", title: "The Rock", subtitle: "" }],
                              focus: { leakID: "preflop.limping_preflop", displayName: "Open limping", priorityDisplayName: "Open limping",
                                       persona: "rock", isTopPriority: true } } })
                }
            }
        }
    }
}
