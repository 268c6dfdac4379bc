.pragma library

// Onboarding texts and models in the form the onboarding's C++ side hands them to the screens.

const storyPages = [
    { icon: "crosshair", title: "Find your leaks", isCoachPage: false,
      body: "OXAPoker reads your hands and surfaces one or two recurring patterns worth fixing first \u2014 in plain language." },
    { icon: "target", title: "Train the fix", isCoachPage: false,
      body: "Then you train that exact spot with your own hands, until the better decision holds up in real sessions." },
    { icon: "sparkles", title: "Meet OXA, your coach", isCoachPage: true,
      body: "I'm the coach alongside it \u2014 I explain your leaks, guide you through drills, and help with each decision. Ask me anything, any time." }
]

const storyCopy = {
    storyLeakExampleTitle: "Calling Too Wide Preflop",
    storyLeakExampleCaption: "A detected pattern links back to the hands behind it",
    storyDrillExampleQuestion: "You face a 3-bet. What's your move?",
    storyDrillActionsLabel: "Example poker actions: Fold, Call, Raise",
    storyPromptsHeading: "Try asking OXA",
    coachName: "OXA"
}

const prompts = [
    { icon: "crosshair", text: "What's my biggest leak right now?" },
    { icon: "search-check", text: "Why is this a leak \u2014 show me a hand." },
    { icon: "target", text: "What should I drill first?" },
    { icon: "history", text: "How did my last session go?" },
    { icon: "chart-no-axes-column", text: "Am I calling too wide preflop?" }
]

const intentCards = [
    { intent: "import_hands", icon: "import", eyebrow: "I ALREADY PLAY", title: "Review my hands",
      message: "Import real hands so OXAPoker can find patterns in your game and suggest focused practice.",
      action: "Set up import" },
    { intent: "learn", icon: "book-open", eyebrow: "I WANT TO LEARN", title: "Start with the Academy",
      message: "Follow a guided path from how a hand works through the habits needed for a first session.",
      action: "Start learning" }
]

const privacyCopy = {
    privacyIntro: "Crash reports help us fix bugs. Usage analytics helps us improve setup and product flow. These choices apply to this computer and can be changed later in Settings.",
    crashReportsTitle: "Share crash reports",
    crashReportsDetail: "Sends technical crash data so we can fix problems.",
    usageAnalyticsTitle: "Share usage analytics",
    usageAnalyticsDetail: "Sends which features you use and where setup gets stuck, with your account, so we can improve them. Imported hands stay local.",
    memoryLearningTitle: "Let OXA learn from your chats",
    memoryLearningDetail: "OXA can use recent chats and activity to keep its memory up to date. Your chats are kept with your local data, and OXA's memory keeps what it learns from them. You can change this any time in Settings.",
    localDataNote: "Imported hands, sessions, leaks, drills, and OXA memory remain on this computer. OXA chat and voice send the content described in the Privacy Policy when you use them.",
    privacyPolicyTitle: "Privacy Policy",
    termsTitle: "Terms"
}

function option(value, label, supportingText) {
    return supportingText ? { value: value, label: label, supportingText: supportingText } : { value: value, label: label }
}

// The survey for a profile without a level, or for a beginner, with the options of these
// answers ({questionID: value}) selected.
function questions(beginner, answers) {
    const goals = beginner
        ? [option("learn_fundamentals", "Learn the fundamentals"), option("play_confidently", "Play confidently for real money"),
           option("stop_losing", "Stop losing money")]
        : [option("beat_current_stakes", "Beat my current stakes"), option("move_up", "Move up in stakes"),
           option("consistency", "Play more consistently"), option("fix_tilt", "Control tilt")]
    const weaknesses = beginner
        ? [option("preflop", "Knowing which hands to play"), option("postflop", "What to do after the flop"),
           option("calling_too_wide", "Knowing when to fold"), option("unsure", "Not sure yet")]
        : [option("preflop", "Preflop decisions"), option("postflop", "Postflop play"), option("bluffing_too_much", "Bluffing too much"),
           option("calling_too_wide", "Calling too wide"), option("folding_too_much", "Folding too much"),
           option("tilt", "Tilt and emotions"), option("bankroll", "Bankroll management"), option("unsure", "Not sure yet")]
    const survey = [
        { id: "experienceLevel", title: "How would you describe your level?", options: [
            option("beginner", "Beginner", "Still learning the fundamentals."),
            option("intermediate", "Intermediate", "Comfortable with the basics, working on the next level."),
            option("advanced", "Advanced", "Experienced and studying fine edges.")] },
        { id: "motivation", title: "Why do you play?", options: [
            option("fun", "For fun"), option("side_income", "Side income"), option("serious_income", "Serious income"),
            option("career", "Long-term career")] },
        { id: "primaryGoal", title: "What's your main goal right now?", options: goals },
        { id: "selfPerceivedWeakness",
          title: beginner ? "What part of the game feels most confusing?" : "What do you think is your biggest weakness?",
          options: weaknesses },
        { id: "coachTone", title: "How should OXA coach you? (optional)", options: [
            option("direct", "Direct", "Straight to the point, no sugar-coating."),
            option("encouraging", "Encouraging", "Supportive and motivating.")] }
    ]
    for (const question of survey)
        for (const choice of question.options) choice.isSelected = !!answers && answers[question.id] === choice.value
    return survey
}

const matchPayoff = { kind: "match", icon: "award", title: "Your hands agree",
                      message: "Calling Too Wide Preflop is your top leak right now. Want to start there?",
                      actionTitle: "Review this leak" }
const mismatchPayoff = { kind: "mismatch", icon: "search-check", title: "Interesting \u2014 the data sees it differently",
                         message: "You picked \u201cTilt and emotions,\u201d but your hands point more at Calling Too Wide Preflop. Want to see why?",
                         actionTitle: "Show me" }

// The flow's whole copy, as the flow hands it to its screens.
function flowCopy() {
    const copy = { flowTitle: "Set up OXA", flowTitleAccent: "Poker", helpTitle: "Help", coachName: "OXA",
                   importIntent: intentCards[0], learnIntent: intentCards[1],
                   privacyPolicyURL: "https://oxapoker.com/privacy", termsURL: "https://oxapoker.com/terms" }
    for (const key in storyCopy) copy[key] = storyCopy[key]
    for (const key in privacyCopy) copy[key] = privacyCopy[key]
    return copy
}

function button(action, title, style, icon, enabled) {
    return { action: action, title: title, style: style, icon: icon || null, enabled: enabled !== false }
}
