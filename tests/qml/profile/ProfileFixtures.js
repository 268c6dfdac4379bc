.pragma library
// Profile pages in the JSON form PlayerProfilePageViewModel hands the view (see
// playerProfilePageJson), trimmed to what the views read.

function statisticRow(id, abbreviation, withTrend) {
    const row = {
        id: id, title: "Title " + id, abbreviation: abbreviation,
        shownAbbreviation: abbreviation.replace(/-/g, "\u2011"),
        valueText: "23.4%", sampleText: "312 of 1,204 hands", gaugeFraction: 0.35, scaleText: "Scale 0–66%"
    }
    if (withTrend)
        row.trend = { label: "Recent vs overall", changeText: "+3.1 pts", points: [0.1, 0.4, 0.2, 0.9],
                      accessibilityText: "Last 200 hands: 27.5%, 3.1 points above your overall 24.4%" }
    else
        row.trendPendingText = "Trend after 488 more hands"
    return row
}

function statistics() {
    return { rows: [statisticRow("vpip", "VPIP", true), statisticRow("pfr", "PFR", false),
                    statisticRow("three_bet", "3-bet", false), statisticRow("cbet", "C-bet", true),
                    statisticRow("fold_to_cbet", "Fold to C-bet", false), statisticRow("wtsd", "WTSD", false)] }
}

function rated(id, verdict, tone) {
    return { id: id, title: "Area " + id, verdict: verdict, tone: tone, position: 0.3, rangeLow: 0.4,
             rangeHigh: 0.6, rangeLabel: "Strong players", gaugeDescription: "Below strong players", line: "Line " + id + "." }
}
function unrated(id) { return { id: id, title: "Area " + id, reason: "Not rated yet." } }

function traits(ratedCount, unratedCount) {
    const board = { icon: "activity", title: "How you compare with strong players", traits: [], unratedTraits: [] }
    for (let i = 0; i < ratedCount; ++i) board.traits.push(rated("r" + i, "weak", "warning"))
    for (let i = 0; i < unratedCount; ++i) board.unratedTraits.push(unrated("u" + i))
    return board
}

function home(options) {
    const h = {
        hero: { pills: [{ id: "updated", text: "Your style · updated 3 hr. ago", tone: "neutral" },
                        { id: "sample", text: "2,480 hands · developing read", tone: "neutral" }],
                headlineSegments: [{ id: 0, text: "You play like ", tone: "neutral" },
                                   { id: 1, text: "a loose passive caller", tone: "positive" },
                                   { id: 2, text: ".", tone: "neutral" }],
                body: "Summary." },
        traits: traits(3, 2),
        recentChanges: { icon: "history", title: "Recently changed", emptyMessage: "No clear change yet. Import more hands and this will update.",
                         rows: [{ id: "aggression", title: "Aggression", summary: "Improving", tone: "positive", deltaText: "+6pts" },
                                { id: "initiative", title: "Initiative", summary: "Slipping", tone: "warning", deltaText: "-3pts" }] },
        nextMove: { icon: "target", title: "Your next move",
                    headlineSegments: [{ id: 0, text: "Work on ", tone: "neutral" }, { id: 1, text: "Missed C-Bets", tone: "warning" },
                                       { id: 2, text: ". ", tone: "neutral" }, { id: 3, text: "It's the clearest leak to work on next.", tone: "neutral" }],
                    body: "Rationale.",
                    action: { title: options.actionKind === "train" ? "Go to the first drill" : "Review leak", leakId: "cbet_flop",
                              isEnabled: true, kind: options.actionKind, icon: options.actionKind === "train" ? "play" : "eye" } },
        footer: { lastImportText: "Last import: 5 min. ago · added 120 hands" }
    }
    if (options.withArc)
        h.growthArc = { icon: "route", title: "Where you're heading",
                        stages: [{ id: 0, eyebrow: "LAST TIME", label: "Reactive Battler", description: "Before.", tone: "past", isCurrent: false },
                                 { id: 1, eyebrow: "TODAY", label: "Loose Passive Caller", description: "Now.", tone: "current", isCurrent: true },
                                 { id: 2, eyebrow: "IF YOU KEEP TRAINING", label: "Steady Opener", description: "Next.", tone: "future", isCurrent: false }] }
    return h
}

// A coach element in the one form the page view model writes (OxaElementJson).
function element(id, label, facts, role, command, available) {
    return { oxaID: id, oxaLabel: label, oxaRole: role || "card", oxaCommand: command || null, oxaPolicy: "oxaAllowed",
             oxaAvailable: available !== false, oxaFacts: facts || {} }
}

// A page of `kind` ("loading", "empty", "error", "forming", "mixed", "complete").
function page(kind, options) {
    options = options || {}
    const populated = kind === "forming" || kind === "mixed" || kind === "complete"
    const actionKind = options.actionKind || "review"
    const state = { kind: kind }
    const elements = {
        hero: element("profile.hero", "My Profile summary", { state: kind }),
        statistics: element("profile.statistics", "Poker statistics",
                            { stats: ["VPIP 23.4% Last 200 hands: 27.5%, 3.1 points above your overall 24.4%", "PFR 23.4%"] })
    }
    if (populated) {
        state.home = home({ actionKind: actionKind, withArc: options.withArc !== false })
        elements.traits = element("profile.traits", state.home.traits.title, { areas: ["Area r0: weak"], notComparedYet: ["Area u0"] })
        if (state.home.growthArc)
            elements.growthArc = element("profile.growth_arc", state.home.growthArc.title,
                                         { stages: ["Reactive Battler", "Loose Passive Caller", "Steady Opener"] })
        elements.recentChanges = element("profile.recent_changes", "Recently changed", { changes: ["Aggression", "Initiative"] })
        elements.nextMove = element("profile.next_move", "Your next move", { body: "Rationale." })
        elements.nextMoveAction = element("profile.next_move.action", state.home.nextMove.action.title, {}, "button",
                                          { name: actionKind === "train" ? "start_drill" : "open_leak",
                                            arguments: { leakID: "cbet_flop" } })
    } else {
        state.content = { title: kind === "loading" ? "Building your cash profile" : kind === "error" ? "Couldn’t build this profile" : "No cash profile yet",
                          message: kind === "loading" ? undefined : "Message." }
    }
    return {
        screen: { scopePicker: { availableGameFormats: ["cash"], selectedGameFormat: "cash" }, state: state, statistics: statistics() },
        showsBack: options.showsBack === true, title: "My Profile", backLabel: "Back to Dashboard",
        currentStageBadge: "YOU ARE HERE",
        formatOptions: [{ format: "cash", title: "Cash", icon: "circle-dollar-sign", hasImportedHands: true, isSelected: true,
                          element: element("profile.format_selector.cash", "Cash analysis",
                                           { format: "cash", selected: true, hasImportedHands: true }, "chip",
                                           { name: "set_analysis_format", arguments: { format: "cash" } }),
                          id: "cash", accessibilityLabel: "Cash analysis", accessibilityHint: "Selects the cash analysis track.",
                          accessibilityValue: "Imported hands available",
                          accessibilityDescription: "Imported hands available. Selects the cash analysis track." },
                        { format: "tournament", title: "Tournaments", icon: "trophy", hasImportedHands: false, isSelected: false,
                          element: element("profile.format_selector.tournament", "Tournaments analysis",
                                           { format: "tournament", selected: false, hasImportedHands: false }, "chip",
                                           { name: "set_analysis_format", arguments: { format: "tournament" } }),
                          id: "tournament", accessibilityLabel: "Tournaments analysis",
                          accessibilityHint: "Selects the tournament analysis track.", accessibilityValue: "No imported hands",
                          accessibilityDescription: "No imported hands. Selects the tournament analysis track." }],
        elements: elements
    }
}
