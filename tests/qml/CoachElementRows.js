.pragma library

// A screen's coach elements as rows of its element table, checked against the registry the
// screen registered them in ("registryScript"). A row: {id, role, label, command (the wire name,
// or "" for an element that only shows), arguments (an object with its keys in order, for a
// command), policy ("oxaAllowed" unless given), available (true unless given), facts (the values
// the coach reads, {} unless given)}.

function canonical(value) {
    if (value === null || typeof value !== "object" || Array.isArray(value)) return JSON.stringify(value)
    const keys = Object.keys(value).sort()
    return "{" + keys.map(key => JSON.stringify(key) + ":" + canonical(value[key])).join(",") + "}"
}

// The command a row's element runs, as the recording dispatcher and the screens' scripts write
// it: "name {arguments}".
function issued(row) { return row.command + " " + canonical(row.arguments || {}) }

function verifyRegistered(test, registry, row) {
    const element = registry.element(row.id)
    test.verify(element !== undefined && element !== null, row.id + " is registered")
    test.compare(element.label, row.label, row.id)
    test.compare(element.role, row.role, row.id)
    test.compare(element.policy, row.policy || "oxaAllowed", row.id)
    test.compare(element.available, row.available === undefined ? true : row.available, row.id)
    test.compare(element.command, row.command, row.id)
    test.compare(element.arguments, row.command ? canonical(row.arguments || {}) : "", row.id)
    const facts = row.facts || {}
    test.compare(Object.keys(element.facts).sort(), Object.keys(facts).sort(), row.id + " facts")
    for (const key of Object.keys(facts)) test.compare(element.facts[key], canonical(facts[key]), row.id + " " + key)
}

function verifyRows(test, registry, rows) {
    for (const row of rows) verifyRegistered(test, registry, row)
}

// The ids registered under a prefix ("play."), in order.
function idsUnder(registry, prefix) { return registry.ids().filter(id => id.startsWith(prefix)).sort() }

// The coach presses the row's element: the press is carried out and reaches the dispatcher as
// the row's command, with the coach's origin.
function verifyPressed(test, registry, row) {
    const before = registry.pressed().length
    test.compare(registry.press(row.id), "", row.id + " is pressed")
    const pressed = registry.pressed()
    test.compare(pressed.length, before + 1, row.id + " issues one command")
    test.compare(pressed[pressed.length - 1], issued(row) + " oxa", row.id)
}

// A press the element's policy or availability forbids: refused in the registry's words, and
// nothing reaches the dispatcher.
function verifyRefused(test, registry, id) {
    const before = registry.pressed().length
    test.compare(registry.press(id), "Only the player can press " + id + ".", id)
    test.compare(registry.pressed().length, before, id + " issues nothing")
}
