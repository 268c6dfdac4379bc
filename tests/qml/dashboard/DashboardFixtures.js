.pragma library

// Home page content in the form the dashboard's C++ side writes it (dashboardHomePageJson),
// cut down to what the page, header, hero card and placeholder read.

function command(name, args) { return { name: name, arguments: args || {} } }

// A coach element as the C++ side writes it (OxaElementJson).
function element(id, label, role, command, available, facts) {
    return { oxaID: id, oxaLabel: label, oxaRole: role, oxaCommand: command || null, oxaPolicy: "oxaAllowed",
             oxaAvailable: available === undefined ? true : available, oxaFacts: facts || {} }
}

function formatOptions(available, selected) {
    return ["cash", "tournament"].map(format => ({
        format: format,
        id: format,
        title: format === "cash" ? "Cash" : "Tournaments",
        icon: format === "cash" ? "circle-dollar-sign" : "trophy",
        hasImportedHands: available.indexOf(format) >= 0,
        isSelected: format === selected,
        accessibilityHint: "Selects the " + format + " analysis track.",
        accessibilityValue: available.indexOf(format) >= 0 ? "Imported hands available" : "No imported hands",
        accessibilityDescription: (available.indexOf(format) >= 0 ? "Imported hands available" : "No imported hands") +
                                  ". Selects the " + format + " analysis track.",
        element: element("dashboard.format_selector." + format, (format === "cash" ? "Cash" : "Tournaments") + " analysis",
                         "chip", command("set_analysis_format", { format: format }), true,
                         { format: format, selected: format === selected, hasImportedHands: available.indexOf(format) >= 0 })
    }))
}

function header(available, selected) {
    return { title: "Dashboard", scopePicker: { availableGameFormats: available, selectedGameFormat: selected } }
}

// The hero model; `changes` replace fields.
function hero(changes) {
    const value = {
        id: "7D3C1D2A-9C37-4E2B-8C4A-0E5B8F1A2B3C",
        leak: { leakId: "cbet_flop_too_often" },
        priorityBadgeText: "Top priority",
        displayName: "C-bets the flop too often",
        categoryLabel: "Postflop",
        sampleText: "212 spots",
        summaryText: "You continuation-bet the flop far more often than a balanced range allows.",
        frequencyPercentText: "78%",
        frequencyBasisText: "165 of 212 spots",
        targetPercentText: "55–65%",
        frequencyProgress: 0.78,
        targetProgress: 0.6,
        currentLabel: "You",
        targetLabel: "Target",
        evidenceTitle: "Hand #4521",
        evidenceContext: "Flop c-bet into two players on a wet board",
        workflow: { displayStatus: "training", primaryAction: "train", primaryActionEnabled: true }
    }
    for (const key in changes) value[key] = changes[key]
    return value
}

// The page's choices for a hero card of the given primary action.
function heroContent(action, enabled, detail) {
    const primary = { review: "open_leak", train: "start_drill", await_retest: "await_retest" }[action]
    const primaryCommand = command(primary, { leakID: "cbet_flop_too_often" })
    const reviewCommand = command("open_leak", { leakID: "cbet_flop_too_often" })
    return {
        primaryCommand: primaryCommand,
        reviewCommand: reviewCommand,
        showsTrainButton: action === "train",
        trainButtonEnabled: action === "train" && enabled,
        trailingDetailText: action === "train" ? null : (detail === undefined ? null : detail),
        showsEvidencePanel: true,
        cardLabel: "Priority leak: C-bets the flop too often",
        trainLabel: "Train C-bets the flop too often",
        reviewLabel: "Review evidence for C-bets the flop too often",
        element: element("dashboard.priority_leak.card", "Priority leak: C-bets the flop too often", "card"),
        trainElement: element("dashboard.priority_leak.train", "Train C-bets the flop too often", "button",
                              primaryCommand, action === "train" && enabled),
        reviewElement: element("dashboard.priority_leak.review", "Review evidence for C-bets the flop too often",
                               "button", reviewCommand)
    }
}

function state(kind, title, message) {
    const content = { title: title }
    if (message !== undefined) content.message = message
    return { kind: kind, content: content }
}

const pageCommands = { viewFullProfile: command("open_route", { tab: "profile" }) }

// The placeholder's choices for a state: its buttons and its coach element.
function placeholder(kind, facts) {
    return { actions: placeholderActions(kind),
             element: element("dashboard.priority_leak.card", "Priority and evidence", "card", null, true, facts) }
}

function placeholderActions(kind) {
    return kind === "error" ? "retry" : (kind === "forming" || kind === "empty") ? "importAndPlay" : "none"
}

// A whole home page: the hero when `evidence` is a hero model, else the placeholder of the state.
function page(evidence, content) {
    const isHero = evidence.kind === "populated"
    return {
        model: { header: header(["cash"], "cash"), priorityEvidence: evidence, help: {} },
        formatOptions: formatOptions(["cash"], "cash"),
        priority: isHero ? { form: "hero", hero: content }
                         : { form: "placeholder", placeholder: placeholder(evidence.kind, {}) },
        footerForm: "none",
        commands: pageCommands
    }
}
