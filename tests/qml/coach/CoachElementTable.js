.pragma library

// A screen's coach elements as one table, held against the coach's registry ("registryScript",
// installed with `install(true)` so that commands are read and presses recorded).
//
// A row: { id, role, label, command ({name, arguments}; null or left out for an element that
// only shows), policy ("oxaAllowed" when left out), available (true when left out), facts (an
// object; {} when left out) }, and for a press the coach may not make, `refusal`: the sentence
// its press answers. Where controls with different words share one id (the coach is shown one of
// them), `labels` lists their words in place of `label`.

// Every row is registered as it is written, and nothing of it differs.
function verifyRegistered(test, registry, rows) {
    for (const row of rows) {
        const element = registry.element(row.id)
        test.verify(element !== undefined && element !== null, row.id + " is registered")
        if (row.labels !== undefined)
            test.verify(row.labels.indexOf(element.label) >= 0, row.id + ": label " + element.label + " is one of " + row.labels)
        else
            test.compare(element.label, row.label, row.id + ": label")
        test.compare(element.role, row.role, row.id + ": role")
        test.compare(element.policy, row.policy || "oxaAllowed", row.id + ": policy")
        test.compare(element.available, row.available === undefined ? true : row.available, row.id + ": availability")
        test.compare(element.command ? element.command + " " + element.arguments : "no command",
                     registry.commandText(row.command || null), row.id + ": command")
        test.compare(element.factsJSON, registry.canonical(row.facts || {}), row.id + ": facts")
    }
}

// Presses every row with a command as the coach does. `click(row)` presses the same control as
// the player does and gives the command the screen issued for it ({name, arguments}). A press
// the coach may make issues exactly the click's command, with the coach's origin; a row with a
// `refusal` answers that sentence and issues nothing.
function verifyPresses(test, registry, rows, click) {
    for (const row of rows) {
        if (!row.command && row.refusal === undefined) continue
        const before = registry.pressed().length
        if (row.refusal !== undefined) {
            test.compare(registry.press(row.id), row.refusal, row.id + ": the coach's press is refused")
            test.compare(registry.pressed().length, before, row.id + ": a refused press issues nothing")
            continue
        }
        test.compare(registry.press(row.id), "", row.id + ": the coach's press")
        const pressed = registry.pressed()
        test.compare(pressed.length, before + 1, row.id + ": the press issues one command")
        test.compare(pressed[pressed.length - 1], registry.commandText(click(row)) + " oxa",
                     row.id + ": the coach's press issues what the click issues")
    }
}
