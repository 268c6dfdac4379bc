.pragma library
// Home pages as the dashboard makes them from the composer's models, in their JSON forms, and
// the models (each page's own, its leaks without their evidence spots). Written by the
// DashboardCardFixtures test of oxa_app_tests (OXA_UPDATE_FIXTURES=1); do not edit by hand.
var homePages = {
  "error": {
    "commands": {
      "viewFullProfile": {
        "arguments": {
          "tab": "profile"
        },
        "name": "open_route"
      }
    },
    "footerForm": "status",
    "formatOptions": [
      {
        "accessibilityDescription": "Imported hands available. Selects the cash analysis track.",
        "accessibilityHint": "Selects the cash analysis track.",
        "accessibilityLabel": "Cash analysis",
        "accessibilityValue": "Imported hands available",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": {
            "arguments": {
              "format": "cash"
            },
            "name": "set_analysis_format"
          },
          "oxaFacts": {
            "format": "cash",
            "hasImportedHands": true,
            "selected": true
          },
          "oxaID": "dashboard.format_selector.cash",
          "oxaLabel": "Cash analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "cash",
        "hasImportedHands": true,
        "icon": "circle-dollar-sign",
        "id": "cash",
        "isSelected": true,
        "title": "Cash"
      },
      {
        "accessibilityDescription": "No imported hands. Selects the tournament analysis track.",
        "accessibilityHint": "Selects the tournament analysis track.",
        "accessibilityLabel": "Tournaments analysis",
        "accessibilityValue": "No imported hands",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": {
            "arguments": {
              "format": "tournament"
            },
            "name": "set_analysis_format"
          },
          "oxaFacts": {
            "format": "tournament",
            "hasImportedHands": false,
            "selected": false
          },
          "oxaID": "dashboard.format_selector.tournament",
          "oxaLabel": "Tournaments analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "tournament",
        "hasImportedHands": false,
        "icon": "trophy",
        "id": "tournament",
        "isSelected": false,
        "title": "Tournaments"
      }
    ],
    "model": {
      "academy": {
        "content": {
          "icon": "triangle-alert",
          "message": "The Academy service did not answer.",
          "title": "Couldn’t load Academy"
        },
        "kind": "error"
      },
      "footer": {
        "content": {
          "icon": "triangle-alert",
          "message": "The database is locked.",
          "title": "Couldn’t load import status"
        },
        "kind": "error"
      },
      "header": {
        "scopePicker": {
          "availableGameFormats": [
            "cash"
          ],
          "selectedGameFormat": "cash"
        },
        "title": "Dashboard"
      },
      "help": {
        "otherActiveLeaks": {
          "overview": "What dashboard-other-leaks means.",
          "topicID": "dashboard-other-leaks"
        },
        "priorityEvidence": {
          "overview": "What dashboard-priority-evidence means.",
          "topicID": "dashboard-priority-evidence"
        },
        "priorityProof": {
          "overview": "What dashboard-proof-panel means.",
          "topicID": "dashboard-proof-panel"
        },
        "streak": {
          "overview": "What dashboard-training-streak means.",
          "topicID": "dashboard-training-streak"
        },
        "style": {
          "overview": "What dashboard-style-summary means.",
          "topicID": "dashboard-style-summary"
        }
      },
      "otherActiveLeaks": {
        "content": {
          "icon": "triangle-alert",
          "message": "The database is locked.",
          "title": "Couldn’t load active leaks"
        },
        "kind": "error"
      },
      "play": {
        "kind": "populated",
        "value": {
          "body": "Choose an opponent and practice a hand one-on-one.",
          "personas": [
            {
              "id": "callingStation",
              "persona": "callingStation",
              "subtitle": "Calls every bet and raise and never bets: only your good hands earn.",
              "title": "The Calling Station"
            },
            {
              "id": "rock",
              "persona": "rock",
              "subtitle": "Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.",
              "title": "The Rock"
            },
            {
              "id": "maniac",
              "persona": "maniac",
              "subtitle": "Raises and bets at every chance: call it down with the hands that beat a bluff.",
              "title": "The Maniac"
            }
          ],
          "title": "Practice a hand"
        }
      },
      "priorityEvidence": {
        "content": {
          "icon": "triangle-alert",
          "message": "The database is locked.",
          "title": "Couldn’t load your priority"
        },
        "kind": "error"
      },
      "progress": {
        "content": {
          "icon": "triangle-alert",
          "message": "The database is locked.",
          "title": "Couldn’t load progress"
        },
        "kind": "error"
      },
      "streak": {
        "content": {
          "icon": "triangle-alert",
          "message": "The database is locked.",
          "title": "Couldn’t load your learning streak"
        },
        "kind": "error"
      },
      "style": {
        "content": {
          "icon": "triangle-alert",
          "message": "The database is locked.",
          "title": "Couldn’t load your style read"
        },
        "kind": "error"
      }
    },
    "priority": {
      "form": "placeholder",
      "placeholder": {
        "actions": "retry",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": null,
          "oxaFacts": {
            "message": "The database is locked.",
            "state": "error",
            "title": "Couldn’t load your priority"
          },
          "oxaID": "dashboard.priority_leak.card",
          "oxaLabel": "Priority and evidence",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "card"
        }
      }
    }
  },
  "loading": {
    "commands": {
      "viewFullProfile": {
        "arguments": {
          "tab": "profile"
        },
        "name": "open_route"
      }
    },
    "footerForm": "status",
    "formatOptions": [
      {
        "accessibilityDescription": "Imported hands available. Selects the cash analysis track.",
        "accessibilityHint": "Selects the cash analysis track.",
        "accessibilityLabel": "Cash analysis",
        "accessibilityValue": "Imported hands available",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": {
            "arguments": {
              "format": "cash"
            },
            "name": "set_analysis_format"
          },
          "oxaFacts": {
            "format": "cash",
            "hasImportedHands": true,
            "selected": true
          },
          "oxaID": "dashboard.format_selector.cash",
          "oxaLabel": "Cash analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "cash",
        "hasImportedHands": true,
        "icon": "circle-dollar-sign",
        "id": "cash",
        "isSelected": true,
        "title": "Cash"
      },
      {
        "accessibilityDescription": "No imported hands. Selects the tournament analysis track.",
        "accessibilityHint": "Selects the tournament analysis track.",
        "accessibilityLabel": "Tournaments analysis",
        "accessibilityValue": "No imported hands",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": {
            "arguments": {
              "format": "tournament"
            },
            "name": "set_analysis_format"
          },
          "oxaFacts": {
            "format": "tournament",
            "hasImportedHands": false,
            "selected": false
          },
          "oxaID": "dashboard.format_selector.tournament",
          "oxaLabel": "Tournaments analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "tournament",
        "hasImportedHands": false,
        "icon": "trophy",
        "id": "tournament",
        "isSelected": false,
        "title": "Tournaments"
      }
    ],
    "model": {
      "academy": {
        "content": {
          "title": "Loading your next lesson"
        },
        "kind": "loading"
      },
      "footer": {
        "content": {
          "title": "Loading import status"
        },
        "kind": "loading"
      },
      "header": {
        "scopePicker": {
          "availableGameFormats": [
            "cash"
          ],
          "selectedGameFormat": "cash"
        },
        "title": "Dashboard"
      },
      "help": {
        "otherActiveLeaks": {
          "overview": "What dashboard-other-leaks means.",
          "topicID": "dashboard-other-leaks"
        },
        "priorityEvidence": {
          "overview": "What dashboard-priority-evidence means.",
          "topicID": "dashboard-priority-evidence"
        },
        "priorityProof": {
          "overview": "What dashboard-proof-panel means.",
          "topicID": "dashboard-proof-panel"
        },
        "streak": {
          "overview": "What dashboard-training-streak means.",
          "topicID": "dashboard-training-streak"
        },
        "style": {
          "overview": "What dashboard-style-summary means.",
          "topicID": "dashboard-style-summary"
        }
      },
      "otherActiveLeaks": {
        "content": {
          "title": "Loading active leaks"
        },
        "kind": "loading"
      },
      "play": {
        "kind": "populated",
        "value": {
          "body": "Choose an opponent and practice a hand one-on-one.",
          "personas": [
            {
              "id": "callingStation",
              "persona": "callingStation",
              "subtitle": "Calls every bet and raise and never bets: only your good hands earn.",
              "title": "The Calling Station"
            },
            {
              "id": "rock",
              "persona": "rock",
              "subtitle": "Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.",
              "title": "The Rock"
            },
            {
              "id": "maniac",
              "persona": "maniac",
              "subtitle": "Raises and bets at every chance: call it down with the hands that beat a bluff.",
              "title": "The Maniac"
            }
          ],
          "title": "Practice a hand"
        }
      },
      "priorityEvidence": {
        "content": {
          "message": "OXAPoker is checking the latest imported evidence.",
          "title": "Loading this track"
        },
        "kind": "loading"
      },
      "progress": {
        "content": {
          "title": "Loading progress"
        },
        "kind": "loading"
      },
      "streak": {
        "content": {
          "title": "Loading your learning streak"
        },
        "kind": "loading"
      },
      "style": {
        "content": {
          "title": "Loading your style read"
        },
        "kind": "loading"
      }
    },
    "priority": {
      "form": "placeholder",
      "placeholder": {
        "actions": "none",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": null,
          "oxaFacts": {
            "message": "OXAPoker is checking the latest imported evidence.",
            "state": "loading",
            "title": "Loading this track"
          },
          "oxaID": "dashboard.priority_leak.card",
          "oxaLabel": "Priority and evidence",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "card"
        }
      }
    }
  },
  "needsImport": {
    "commands": {
      "viewFullProfile": {
        "arguments": {
          "tab": "profile"
        },
        "name": "open_route"
      }
    },
    "footerForm": "none",
    "formatOptions": [
      {
        "accessibilityDescription": "Imported hands available. Selects the cash analysis track.",
        "accessibilityHint": "Selects the cash analysis track.",
        "accessibilityLabel": "Cash analysis",
        "accessibilityValue": "Imported hands available",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": {
            "arguments": {
              "format": "cash"
            },
            "name": "set_analysis_format"
          },
          "oxaFacts": {
            "format": "cash",
            "hasImportedHands": true,
            "selected": true
          },
          "oxaID": "dashboard.format_selector.cash",
          "oxaLabel": "Cash analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "cash",
        "hasImportedHands": true,
        "icon": "circle-dollar-sign",
        "id": "cash",
        "isSelected": true,
        "title": "Cash"
      },
      {
        "accessibilityDescription": "No imported hands. Selects the tournament analysis track.",
        "accessibilityHint": "Selects the tournament analysis track.",
        "accessibilityLabel": "Tournaments analysis",
        "accessibilityValue": "No imported hands",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": {
            "arguments": {
              "format": "tournament"
            },
            "name": "set_analysis_format"
          },
          "oxaFacts": {
            "format": "tournament",
            "hasImportedHands": false,
            "selected": false
          },
          "oxaID": "dashboard.format_selector.tournament",
          "oxaLabel": "Tournaments analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "tournament",
        "hasImportedHands": false,
        "icon": "trophy",
        "id": "tournament",
        "isSelected": false,
        "title": "Tournaments"
      }
    ],
    "model": {
      "academy": {
        "content": {
          "icon": "book-open",
          "message": "Your lessons will appear here when Academy is ready.",
          "title": "No Academy lesson available"
        },
        "kind": "empty"
      },
      "footer": {
        "content": {
          "icon": "folder-open",
          "message": "Choose the folder that contains your own PokerStars hand histories.",
          "title": "Import folder required"
        },
        "kind": "empty"
      },
      "header": {
        "scopePicker": {
          "availableGameFormats": [
            "cash"
          ],
          "selectedGameFormat": "cash"
        },
        "title": "Dashboard"
      },
      "help": {
        "otherActiveLeaks": {
          "overview": "What dashboard-other-leaks means.",
          "topicID": "dashboard-other-leaks"
        },
        "priorityEvidence": {
          "overview": "What dashboard-priority-evidence means.",
          "topicID": "dashboard-priority-evidence"
        },
        "priorityProof": {
          "overview": "What dashboard-proof-panel means.",
          "topicID": "dashboard-proof-panel"
        },
        "streak": {
          "overview": "What dashboard-training-streak means.",
          "topicID": "dashboard-training-streak"
        },
        "style": {
          "overview": "What dashboard-style-summary means.",
          "topicID": "dashboard-style-summary"
        }
      },
      "otherActiveLeaks": {
        "content": {
          "icon": "list",
          "message": "Finish hand-history setup to analyze your real play.",
          "title": "Active leaks will appear here"
        },
        "kind": "empty"
      },
      "play": {
        "kind": "populated",
        "value": {
          "body": "Choose an opponent and practice a hand one-on-one.",
          "personas": [
            {
              "id": "callingStation",
              "persona": "callingStation",
              "subtitle": "Calls every bet and raise and never bets: only your good hands earn.",
              "title": "The Calling Station"
            },
            {
              "id": "rock",
              "persona": "rock",
              "subtitle": "Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.",
              "title": "The Rock"
            },
            {
              "id": "maniac",
              "persona": "maniac",
              "subtitle": "Raises and bets at every chance: call it down with the hands that beat a bluff.",
              "title": "The Maniac"
            }
          ],
          "title": "Practice a hand"
        }
      },
      "priorityEvidence": {
        "content": {
          "icon": "file-input",
          "message": "Import your PokerStars hand histories to find patterns in your play and see what to work on.",
          "title": "Import your hands"
        },
        "kind": "empty"
      },
      "progress": {
        "content": {
          "icon": "chart-no-axes-column",
          "message": "Finish hand-history setup to start tracking changes in your real play.",
          "title": "Progress will appear here"
        },
        "kind": "empty"
      },
      "streak": {
        "content": {
          "icon": "flame",
          "message": "Finish a lesson or drill to start one.",
          "title": "No learning streak yet"
        },
        "kind": "empty"
      },
      "style": {
        "content": {
          "icon": "user-round-search",
          "message": "Import your own hands in this track to build a style read.",
          "title": "No style read yet"
        },
        "kind": "empty"
      }
    },
    "priority": {
      "form": "placeholder",
      "placeholder": {
        "actions": "importAndPlay",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": null,
          "oxaFacts": {
            "message": "Import your PokerStars hand histories to find patterns in your play and see what to work on.",
            "state": "empty",
            "title": "Import your hands"
          },
          "oxaID": "dashboard.priority_leak.card",
          "oxaLabel": "Priority and evidence",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "card"
        }
      }
    }
  },
  "noHands": {
    "commands": {
      "viewFullProfile": {
        "arguments": {
          "tab": "profile"
        },
        "name": "open_route"
      }
    },
    "footerForm": "none",
    "formatOptions": [
      {
        "accessibilityDescription": "Imported hands available. Selects the cash analysis track.",
        "accessibilityHint": "Selects the cash analysis track.",
        "accessibilityLabel": "Cash analysis",
        "accessibilityValue": "Imported hands available",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": {
            "arguments": {
              "format": "cash"
            },
            "name": "set_analysis_format"
          },
          "oxaFacts": {
            "format": "cash",
            "hasImportedHands": true,
            "selected": true
          },
          "oxaID": "dashboard.format_selector.cash",
          "oxaLabel": "Cash analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "cash",
        "hasImportedHands": true,
        "icon": "circle-dollar-sign",
        "id": "cash",
        "isSelected": true,
        "title": "Cash"
      },
      {
        "accessibilityDescription": "No imported hands. Selects the tournament analysis track.",
        "accessibilityHint": "Selects the tournament analysis track.",
        "accessibilityLabel": "Tournaments analysis",
        "accessibilityValue": "No imported hands",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": {
            "arguments": {
              "format": "tournament"
            },
            "name": "set_analysis_format"
          },
          "oxaFacts": {
            "format": "tournament",
            "hasImportedHands": false,
            "selected": false
          },
          "oxaID": "dashboard.format_selector.tournament",
          "oxaLabel": "Tournaments analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "tournament",
        "hasImportedHands": false,
        "icon": "trophy",
        "id": "tournament",
        "isSelected": false,
        "title": "Tournaments"
      }
    ],
    "model": {
      "academy": {
        "content": {
          "icon": "book-open",
          "message": "Your lessons will appear here when Academy is ready.",
          "title": "No Academy lesson available"
        },
        "kind": "empty"
      },
      "footer": {
        "content": {
          "icon": "scan-line",
          "message": "Import your own PokerStars hand histories to analyze this track.",
          "title": "No import activity yet"
        },
        "kind": "empty"
      },
      "header": {
        "scopePicker": {
          "availableGameFormats": [
            "cash"
          ],
          "selectedGameFormat": "cash"
        },
        "title": "Dashboard"
      },
      "help": {
        "otherActiveLeaks": {
          "overview": "What dashboard-other-leaks means.",
          "topicID": "dashboard-other-leaks"
        },
        "priorityEvidence": {
          "overview": "What dashboard-priority-evidence means.",
          "topicID": "dashboard-priority-evidence"
        },
        "priorityProof": {
          "overview": "What dashboard-proof-panel means.",
          "topicID": "dashboard-proof-panel"
        },
        "streak": {
          "overview": "What dashboard-training-streak means.",
          "topicID": "dashboard-training-streak"
        },
        "style": {
          "overview": "What dashboard-style-summary means.",
          "topicID": "dashboard-style-summary"
        }
      },
      "otherActiveLeaks": {
        "content": {
          "icon": "list",
          "message": "Import hands in this track to populate this list.",
          "title": "No active leaks yet"
        },
        "kind": "empty"
      },
      "play": {
        "kind": "populated",
        "value": {
          "body": "Choose an opponent and practice a hand one-on-one.",
          "personas": [
            {
              "id": "callingStation",
              "persona": "callingStation",
              "subtitle": "Calls every bet and raise and never bets: only your good hands earn.",
              "title": "The Calling Station"
            },
            {
              "id": "rock",
              "persona": "rock",
              "subtitle": "Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.",
              "title": "The Rock"
            },
            {
              "id": "maniac",
              "persona": "maniac",
              "subtitle": "Raises and bets at every chance: call it down with the hands that beat a bluff.",
              "title": "The Maniac"
            }
          ],
          "title": "Practice a hand"
        }
      },
      "priorityEvidence": {
        "content": {
          "icon": "file-input",
          "message": "Import your own hands to build this read. Practice against OXA stays separate and does not change it.",
          "title": "No hands in this track yet"
        },
        "kind": "empty"
      },
      "progress": {
        "content": {
          "icon": "chart-no-axes-column",
          "message": "Import hands in this track before OXAPoker can show whether a leak is improving, fixed, or still active.",
          "title": "No progress to show yet"
        },
        "kind": "empty"
      },
      "streak": {
        "content": {
          "icon": "flame",
          "message": "Finish a lesson or drill to start one.",
          "title": "No learning streak yet"
        },
        "kind": "empty"
      },
      "style": {
        "content": {
          "icon": "user-round-search",
          "message": "Import your own hands in this track to build a style read.",
          "title": "No style read yet"
        },
        "kind": "empty"
      }
    },
    "priority": {
      "form": "placeholder",
      "placeholder": {
        "actions": "importAndPlay",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": null,
          "oxaFacts": {
            "message": "Import your own hands to build this read. Practice against OXA stays separate and does not change it.",
            "state": "empty",
            "title": "No hands in this track yet"
          },
          "oxaID": "dashboard.priority_leak.card",
          "oxaLabel": "Priority and evidence",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "card"
        }
      }
    }
  },
  "populated": {
    "commands": {
      "viewFullProfile": {
        "arguments": {
          "tab": "profile"
        },
        "name": "open_route"
      }
    },
    "footerForm": "strip",
    "formatOptions": [
      {
        "accessibilityDescription": "Imported hands available. Selects the cash analysis track.",
        "accessibilityHint": "Selects the cash analysis track.",
        "accessibilityLabel": "Cash analysis",
        "accessibilityValue": "Imported hands available",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": {
            "arguments": {
              "format": "cash"
            },
            "name": "set_analysis_format"
          },
          "oxaFacts": {
            "format": "cash",
            "hasImportedHands": true,
            "selected": true
          },
          "oxaID": "dashboard.format_selector.cash",
          "oxaLabel": "Cash analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "cash",
        "hasImportedHands": true,
        "icon": "circle-dollar-sign",
        "id": "cash",
        "isSelected": true,
        "title": "Cash"
      },
      {
        "accessibilityDescription": "No imported hands. Selects the tournament analysis track.",
        "accessibilityHint": "Selects the tournament analysis track.",
        "accessibilityLabel": "Tournaments analysis",
        "accessibilityValue": "No imported hands",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": {
            "arguments": {
              "format": "tournament"
            },
            "name": "set_analysis_format"
          },
          "oxaFacts": {
            "format": "tournament",
            "hasImportedHands": false,
            "selected": false
          },
          "oxaID": "dashboard.format_selector.tournament",
          "oxaLabel": "Tournaments analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "tournament",
        "hasImportedHands": false,
        "icon": "trophy",
        "id": "tournament",
        "isSelected": false,
        "title": "Tournaments"
      }
    ],
    "model": {
      "academy": {
        "kind": "populated",
        "value": {
          "actionTitle": "Continue Lesson",
          "chapterDetail": "Chapter: Chapter basics",
          "lessonDetail": "Lesson 4 · about 6 min",
          "lessonID": "lesson.cbet",
          "title": "Lesson lesson.cbet"
        }
      },
      "footer": {
        "kind": "populated",
        "value": {
          "lastImportText": "Last scan: 45 min. ago"
        }
      },
      "header": {
        "scopePicker": {
          "availableGameFormats": [
            "cash"
          ],
          "selectedGameFormat": "cash"
        },
        "title": "Dashboard"
      },
      "help": {
        "otherActiveLeaks": {
          "overview": "What dashboard-other-leaks means.",
          "topicID": "dashboard-other-leaks"
        },
        "priorityEvidence": {
          "overview": "What dashboard-priority-evidence means.",
          "topicID": "dashboard-priority-evidence"
        },
        "priorityProof": {
          "overview": "What dashboard-proof-panel means.",
          "topicID": "dashboard-proof-panel"
        },
        "streak": {
          "overview": "What dashboard-training-streak means.",
          "topicID": "dashboard-training-streak"
        },
        "style": {
          "overview": "What dashboard-style-summary means.",
          "topicID": "dashboard-style-summary"
        }
      },
      "otherActiveLeaks": {
        "kind": "populated",
        "value": {
          "rows": [
            {
              "categoryLabel": "Test",
              "helpContent": {
                "overview": "What leak.cbet.cbet_too_often means.",
                "topicID": "leak.cbet.cbet_too_often"
              },
              "id": "00000000-0000-4000-8000-000000000001",
              "leak": {
                "analysisVersion": 0,
                "confidence": 0.5,
                "detectedDate": 0.0,
                "drillsCompleted": 0,
                "estimatedCostBBPer100": 1.0,
                "eventCount": 10,
                "fixState": "awareness",
                "frequency": 40.0,
                "gameFormat": "cash",
                "heroUsername": "Hero",
                "id": "00000000-0000-4000-8000-000000000001",
                "isRetired": false,
                "lastUpdated": 0.0,
                "leakId": "cbet.cbet_too_often",
                "retestHistory": [],
                "sampleKind": "opportunities",
                "sampleSize": 110,
                "severity": "medium",
                "status": "new",
                "targetBounds": {
                  "maxExpected": 30.0,
                  "minExpected": 0.0
                }
              },
              "metricProgress": 0.4,
              "metricValueText": "40.0%",
              "rank": 2,
              "sampleText": "110 spots analyzed",
              "title": "Name cbet.cbet_too_often",
              "workflow": {
                "displayStatus": "training",
                "primaryAction": "train",
                "primaryActionEnabled": true
              }
            },
            {
              "categoryLabel": "Test",
              "helpContent": {
                "overview": "What leak.preflop.limping_preflop means.",
                "topicID": "leak.preflop.limping_preflop"
              },
              "id": "00000000-0000-4000-8000-000000000002",
              "leak": {
                "analysisVersion": 0,
                "confidence": 0.5,
                "detectedDate": 0.0,
                "drillsCompleted": 0,
                "estimatedCostBBPer100": 1.0,
                "eventCount": 10,
                "fixState": "awareness",
                "frequency": 40.0,
                "gameFormat": "cash",
                "heroUsername": "Hero",
                "id": "00000000-0000-4000-8000-000000000002",
                "isRetired": false,
                "lastUpdated": 0.0,
                "leakId": "preflop.limping_preflop",
                "retestHistory": [],
                "sampleKind": "opportunities",
                "sampleSize": 120,
                "severity": "medium",
                "status": "new",
                "targetBounds": {
                  "maxExpected": 30.0,
                  "minExpected": 0.0
                }
              },
              "metricProgress": 0.4,
              "metricValueText": "40.0%",
              "rank": 3,
              "sampleText": "120 spots analyzed",
              "title": "Name preflop.limping_preflop",
              "workflow": {
                "displayStatus": "awaiting_retest",
                "primaryAction": "await_retest",
                "primaryActionEnabled": false,
                "remainingRetestSample": 40
              }
            },
            {
              "categoryLabel": "Test",
              "helpContent": {
                "overview": "What leak.postflop.overfolding_river means.",
                "topicID": "leak.postflop.overfolding_river"
              },
              "id": "00000000-0000-4000-8000-000000000003",
              "leak": {
                "analysisVersion": 0,
                "confidence": 0.5,
                "detectedDate": 0.0,
                "drillsCompleted": 0,
                "estimatedCostBBPer100": 1.0,
                "eventCount": 10,
                "fixState": "awareness",
                "frequency": 40.0,
                "gameFormat": "cash",
                "heroUsername": "Hero",
                "id": "00000000-0000-4000-8000-000000000003",
                "isRetired": false,
                "lastUpdated": 0.0,
                "leakId": "postflop.overfolding_river",
                "retestHistory": [],
                "sampleKind": "opportunities",
                "sampleSize": 130,
                "severity": "medium",
                "status": "new",
                "targetBounds": {
                  "maxExpected": 30.0,
                  "minExpected": 0.0
                }
              },
              "metricProgress": 0.4,
              "metricValueText": "40.0%",
              "rank": 4,
              "sampleText": "130 spots analyzed",
              "title": "Name postflop.overfolding_river",
              "workflow": {
                "displayStatus": "recurring",
                "primaryAction": "train",
                "primaryActionEnabled": true
              }
            },
            {
              "categoryLabel": "Test",
              "helpContent": {
                "overview": "What leak.position.too_loose_oop means.",
                "topicID": "leak.position.too_loose_oop"
              },
              "id": "00000000-0000-4000-8000-000000000004",
              "leak": {
                "analysisVersion": 0,
                "confidence": 0.5,
                "detectedDate": 0.0,
                "drillsCompleted": 0,
                "estimatedCostBBPer100": 1.0,
                "eventCount": 10,
                "fixState": "awareness",
                "frequency": 40.0,
                "gameFormat": "cash",
                "heroUsername": "Hero",
                "id": "00000000-0000-4000-8000-000000000004",
                "isRetired": false,
                "lastUpdated": 0.0,
                "leakId": "position.too_loose_oop",
                "retestHistory": [],
                "sampleKind": "opportunities",
                "sampleSize": 140,
                "severity": "medium",
                "status": "new",
                "targetBounds": {
                  "maxExpected": 30.0,
                  "minExpected": 0.0
                }
              },
              "metricProgress": 0.4,
              "metricValueText": "40.0%",
              "rank": 5,
              "sampleText": "140 spots analyzed",
              "title": "Name position.too_loose_oop",
              "workflow": {
                "displayStatus": "new",
                "primaryAction": "review",
                "primaryActionEnabled": true
              }
            },
            {
              "categoryLabel": "Test",
              "helpContent": {
                "overview": "What leak.cbet.turn_barrel_underuse means.",
                "topicID": "leak.cbet.turn_barrel_underuse"
              },
              "id": "00000000-0000-4000-8000-000000000005",
              "leak": {
                "analysisVersion": 0,
                "confidence": 0.5,
                "detectedDate": 0.0,
                "drillsCompleted": 0,
                "estimatedCostBBPer100": 1.0,
                "eventCount": 10,
                "fixState": "awareness",
                "frequency": 40.0,
                "gameFormat": "cash",
                "heroUsername": "Hero",
                "id": "00000000-0000-4000-8000-000000000005",
                "isRetired": false,
                "lastUpdated": 0.0,
                "leakId": "cbet.turn_barrel_underuse",
                "retestHistory": [],
                "sampleKind": "opportunities",
                "sampleSize": 150,
                "severity": "medium",
                "status": "new",
                "targetBounds": {
                  "maxExpected": 30.0,
                  "minExpected": 0.0
                }
              },
              "metricProgress": 0.4,
              "metricValueText": "40.0%",
              "rank": 6,
              "sampleText": "150 spots analyzed",
              "title": "Name cbet.turn_barrel_underuse",
              "workflow": {
                "displayStatus": "new",
                "primaryAction": "review",
                "primaryActionEnabled": true
              }
            }
          ],
          "totalCount": 5
        }
      },
      "play": {
        "kind": "populated",
        "value": {
          "body": "Choose an opponent and practice a hand one-on-one.",
          "focus": {
            "displayName": "Name preflop.bb_defend_vs_btn_overfold",
            "isTopPriority": true,
            "leakID": "preflop.bb_defend_vs_btn_overfold",
            "persona": "maniac",
            "priorityDisplayName": "Name preflop.bb_defend_vs_btn_overfold"
          },
          "personas": [
            {
              "id": "callingStation",
              "persona": "callingStation",
              "subtitle": "Calls every bet and raise and never bets: only your good hands earn.",
              "title": "The Calling Station"
            },
            {
              "id": "rock",
              "persona": "rock",
              "subtitle": "Never puts a chip in beyond its blind: it checks when it can and folds to any bet or raise.",
              "title": "The Rock"
            },
            {
              "id": "maniac",
              "persona": "maniac",
              "subtitle": "Raises and bets at every chance: call it down with the hands that beat a bluff.",
              "title": "The Maniac"
            }
          ],
          "title": "Practice a hand"
        }
      },
      "priorityEvidence": {
        "kind": "populated",
        "value": {
          "leak": {
            "categoryLabel": "Test",
            "currentLabel": "You",
            "displayName": "Name preflop.bb_defend_vs_btn_overfold",
            "evidenceContext": "You are UNKNOWN with ??. Pot is ?bb.",
            "evidenceTitle": "UNKNOWN · Hand · ?",
            "frequencyBasisText": "40 of 100 spots",
            "frequencyPercentText": "40.0%",
            "frequencyProgress": 0.4,
            "id": "00000000-0000-4000-8000-000000000000",
            "leak": {
              "analysisVersion": 0,
              "confidence": 0.5,
              "detectedDate": 0.0,
              "drillsCompleted": 0,
              "estimatedCostBBPer100": 1.0,
              "eventCount": 10,
              "fixState": "awareness",
              "frequency": 40.0,
              "gameFormat": "cash",
              "heroUsername": "Hero",
              "id": "00000000-0000-4000-8000-000000000000",
              "isRetired": false,
              "lastUpdated": 0.0,
              "leakId": "preflop.bb_defend_vs_btn_overfold",
              "retestHistory": [],
              "sampleKind": "opportunities",
              "sampleSize": 100,
              "severity": "medium",
              "status": "new",
              "targetBounds": {
                "maxExpected": 30.0,
                "minExpected": 0.0
              }
            },
            "priorityBadgeText": "Top priority leak",
            "sampleText": "100 spots analyzed",
            "summaryText": "Continuation-bet frequency is outside the current target. 10.0 points above target.",
            "targetLabel": "Target ceiling",
            "targetPercentText": "30.0%",
            "targetProgress": 0.3,
            "workflow": {
              "displayStatus": "new",
              "primaryAction": "review",
              "primaryActionEnabled": true
            }
          }
        }
      },
      "progress": {
        "kind": "populated",
        "value": {
          "body": "OXAPoker checks your leaks against the hands you play after each import.",
          "headline": "No Progress Yet",
          "helpContent": {
            "overview": "What dashboard-progress means.",
            "topicID": "dashboard-progress"
          },
          "stats": [
            {
              "id": "fixed",
              "label": "fixed",
              "tone": "neutral",
              "valueText": "0"
            },
            {
              "id": "improving",
              "label": "improving",
              "tone": "neutral",
              "valueText": "0"
            }
          ],
          "title": "Progress",
          "tone": "neutral"
        }
      },
      "streak": {
        "kind": "populated",
        "value": {
          "dayCount": 3,
          "dayLabels": [
            "Su",
            "Mo",
            "Tu",
            "We",
            "Th",
            "Fr",
            "Sa"
          ],
          "encouragement": "You're on a 3-day run.",
          "states": [
            "pending",
            "pending",
            "pending",
            "pending",
            "complete",
            "complete",
            "complete"
          ],
          "title": "Learning streak"
        }
      },
      "style": {
        "kind": "populated",
        "value": {
          "detail": "Your ranges change from spot to spot without one clear pattern yet.",
          "title": "Mixed"
        }
      }
    },
    "priority": {
      "form": "hero",
      "hero": {
        "cardLabel": "Priority leak: Name preflop.bb_defend_vs_btn_overfold",
        "element": {
          "oxaAvailable": true,
          "oxaCommand": null,
          "oxaFacts": {
            "category": "Test",
            "current": "40.0%",
            "leakID": "preflop.bb_defend_vs_btn_overfold",
            "name": "Name preflop.bb_defend_vs_btn_overfold",
            "progress": "",
            "sample": "100 spots analyzed",
            "status": "New",
            "summary": "Continuation-bet frequency is outside the current target. 10.0 points above target.",
            "target": "30.0%"
          },
          "oxaID": "dashboard.priority_leak.card",
          "oxaLabel": "Priority leak: Name preflop.bb_defend_vs_btn_overfold",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "card"
        },
        "primaryCommand": {
          "arguments": {
            "leakID": "preflop.bb_defend_vs_btn_overfold"
          },
          "name": "open_leak"
        },
        "reviewCommand": {
          "arguments": {
            "leakID": "preflop.bb_defend_vs_btn_overfold"
          },
          "name": "open_leak"
        },
        "reviewElement": {
          "oxaAvailable": true,
          "oxaCommand": {
            "arguments": {
              "leakID": "preflop.bb_defend_vs_btn_overfold"
            },
            "name": "open_leak"
          },
          "oxaFacts": {},
          "oxaID": "dashboard.priority_leak.review",
          "oxaLabel": "Review evidence for Name preflop.bb_defend_vs_btn_overfold",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "button"
        },
        "reviewLabel": "Review evidence for Name preflop.bb_defend_vs_btn_overfold",
        "showsEvidencePanel": true,
        "showsTrainButton": false,
        "trailingDetailText": null,
        "trainButtonEnabled": false,
        "trainElement": {
          "oxaAvailable": false,
          "oxaCommand": {
            "arguments": {
              "leakID": "preflop.bb_defend_vs_btn_overfold"
            },
            "name": "open_leak"
          },
          "oxaFacts": {},
          "oxaID": "dashboard.priority_leak.train",
          "oxaLabel": "Train Name preflop.bb_defend_vs_btn_overfold",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "button"
        },
        "trainLabel": "Train Name preflop.bb_defend_vs_btn_overfold"
      }
    }
  }
};
var homeModels = {};
for (const name in homePages) homeModels[name] = homePages[name].model;
