.pragma library

// Deep-dive page models in the JSON forms the C++ writes (LeakDeepDivePageModels.cpp,
// DashboardDeepDiveContentView.cpp), small enough to read in a test.

function action(id, title, kind, enabled) {
    return { id: id, title: title, kind: kind, icon: "play", isEnabled: enabled !== false }
}

// A coach element in the one form the C++ writes (OxaElementJson).
function element(id, role, label, available, facts, command) {
    return { oxaID: id, oxaLabel: label, oxaRole: role, oxaCommand: command || null, oxaPolicy: "oxaAllowed",
             oxaAvailable: available !== false, oxaFacts: facts || {} }
}

function sessionRow(index) {
    const id = "0000000" + index + "-AAAA-4BBB-8CCC-DDDDDDDDDDDD"
    return { id: id, title: "PokerStars $0.5/$1 #" + index, subtitle: "Mar " + index + ", 20:15",
             action: action("session-" + id, "Review session", { kind: "reviewSession", sessionID: id }) }
}

function chart(markers) {
    return {
        beforeLegend: "Before", sinceLegend: "Since Mar 4", targetLegend: "Target", certaintyLegend: "Certainty",
        footnote: "Each dot is one session.",
        points: [
            { x: 0, y: 0.8, bandLow: 0.7, bandHigh: 0.9, isSinceStart: false },
            { x: 0.5, y: 0.6, bandLow: 0.5, bandHigh: 0.7, isSinceStart: false },
            { x: 1, y: 0.4, bandLow: 0.3, bandHigh: 0.5, isSinceStart: true }
        ],
        markers: markers === undefined ? [] : markers,
        yTicks: [{ position: 0, label: "0%" }, { position: 1, label: "50%" }],
        xTicks: [{ position: 0, label: "Feb 1" }, { position: 1, label: "Mar 9" }],
        targetLow: 0, targetHigh: 0.6, targetLine: 0.6, targetLabel: "Target 30% or less",
        labels: [{ pointIndex: 2, text: "20%" }],
        tone: "positive"
    }
}

function sameDayMarkers() {
    return [{ x: 0.5, label: "Drill · Mar 4", tone: "early" }, { x: 0.5, label: "Lesson · Mar 4", tone: "positive" }]
}

function progress(withChart) {
    const value = {
        title: "Progress", subtitle: "Since you found it", badgeText: "Improving", tone: "positive",
        thenNow: { title: "Limp rate", thenText: "40%", nowText: "20%", note: "Moving toward the target.", tone: "positive" }
    }
    if (withChart) value.chart = chart(sameDayMarkers())
    return value
}

function steps(count) {
    const states = ["done", "active", "queued", "queued"]
    const labels = { done: "Done", active: "Current", queued: "Upcoming" }
    const list = []
    for (let i = 0; i < count; ++i)
        list.push({ id: i, number: i + 1, title: "Step " + (i + 1), description: "What to do " + (i + 1),
                    state: states[i % 4], stateLabel: labels[states[i % 4]] })
    return list
}

function homeModel(options) {
    const o = options || {}
    const rows = []
    for (let i = 1; i <= (o.rows === undefined ? 5 : o.rows); ++i) rows.push(sessionRow(i))
    const patternRows = []
    for (let i = 0; i < (o.patterns === undefined ? 3 : o.patterns); ++i)
        patternRows.push({ id: "dimension" + i, frequencyText: (60 - i * 10) + "%", when: "On the button " + i,
                           note: "Most spots are here." })
    const hero = {
        pills: [{ id: "status", text: "New", tone: "warning" }, { id: "category", text: "Preflop", tone: "neutral" }],
        headlineSegments: [{ id: "a", text: "You limp ", tone: "neutral" }, { id: "b", text: "40%", tone: "warning" }],
        body: "You limp into pots too often.",
        comparison: { rows: [
            { id: "you", title: "You", valueText: "40%", progress: 0.8, tone: "warning", note: "Last 200 hands" },
            { id: "target", title: "Target", valueText: "30%", progress: 0.6, tone: "positive", note: "Or less" }] },
        primaryAction: action("primary-train", "Train this leak", { kind: "startDrill" }),
        secondaryAction: action("secondary-review", "Review latest spot", { kind: "reviewLatest" }),
        nextStepText: "Start with a focused drill."
    }
    if (o.progress !== undefined) hero.progress = o.progress
    return {
        header: { selectedFormatText: "Cash", activeLeakOrdinalText: "Leak 2 of 5", contextText: "Cash · Leak 2 of 5" },
        hero: hero,
        evidence: { title: "Where this showed up", sessionRows: rows, emptyMessage: "No sessions yet.",
                    primaryAction: action("evidence-replay", "Open latest replay", { kind: "reviewLatest" }, o.replayEnabled) },
        plan: { title: "How we fix this", steps: steps(o.steps === undefined ? 4 : o.steps), note: "Plans change as you play.",
                learnAction: action("plan-learn", "Open lesson", { kind: "learnLesson", leakID: "limp" }),
                primaryAction: action("plan-train", "Start drill", { kind: "startDrill" }) },
        patterns: { title: "When this leak shows up", rows: patternRows, emptyMessage: "No pattern yet." }
    }
}

function elements(model) {
    const actions = {}
    actions["primary-train"] = element("leak.train", "button", "Train this leak", true, {}, { name: "start_drill", arguments: { leakID: "limp" } })
    actions["secondary-review"] = element("leak.review_latest", "button", "Review latest spot", true, {},
                                          { name: "open_hand", arguments: { handID: "11111111-2222-4333-8444-555555555555" } })
    actions["plan-learn"] = element("leak.learn_lesson", "button", "Open lesson", true, {},
                                    { name: "open_lesson_for_leak", arguments: { leakID: "limp" } })
    const rows = {}
    for (const row of model.evidence.sessionRows) {
        const id = "dashboard.session_review." + row.id.toLowerCase().replace(/-/g, "_")
        const review = { name: "open_session_review", arguments: { leakID: "limp", sessionID: row.id } }
        actions[row.action.id] = element(id, "button", "Review session", true, {}, review)
        rows[row.id] = element(id, "card", row.title + " · " + row.subtitle, true, { title: row.title, detail: row.subtitle },
                               review)
    }
    return {
        hero: element("leak.hero.card", "card", "Leak review: Limping", true, { name: "Limping", summary: model.hero.body, badges: ["New", "Preflop"] }),
        evidence: element("leak.evidence.card", "card", model.evidence.title, true, { sessions: model.evidence.sessionRows.length }),
        plan: element("leak.plan.card", "card", model.plan.title, true, { steps: model.plan.steps.map(s => s.title) }),
        patterns: element("leak.patterns.card", "card", "Pattern snapshot"),
        actions: actions,
        rows: rows
    }
}

const copy = { headerLabel: "Leak Review", backToDashboardTitle: "Back to Dashboard", retryTitle: "Retry",
               evidenceSessionsHeading: "Sessions where this leak appeared", evidenceSessionsItemName: "sessions" }

function finishedPage(options) {
    const model = homeModel(options)
    return { state: "finished", hasRetry: false, copy: copy, model: model, leakDisplayName: "Limping", elements: elements(model) }
}
function loadingPage() { return { state: "loading", title: "Loading leak deep dive...", hasRetry: false, copy: copy } }
function errorPage(hasRetry) { return { state: "error", title: "Unable to load this leak: gone.", hasRetry: hasRetry, copy: copy } }
