.pragma library
// Profile pages as the page view model writes them, in their JSON forms. Written by the
// PlayerProfilePageJsonTests of oxa_app_tests (OXA_UPDATE_FIXTURES=1); do not edit by hand.
var profilePages = {
  "review": {
    "backLabel": "Back to Dashboard",
    "currentStageBadge": "YOU ARE HERE",
    "elements": {
      "growthArc": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "stages": [
            "Steady Reg",
            "Pro"
          ]
        },
        "oxaID": "profile.growth_arc",
        "oxaLabel": "Where you stand",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      },
      "hero": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "state": "complete"
        },
        "oxaID": "profile.hero",
        "oxaLabel": "My Profile summary",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      },
      "nextMove": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "body": ""
        },
        "oxaID": "profile.next_move",
        "oxaLabel": "Your next move",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      },
      "nextMoveAction": {
        "oxaAvailable": false,
        "oxaCommand": {
          "arguments": {
            "leakID": "limp"
          },
          "name": "open_leak"
        },
        "oxaFacts": {},
        "oxaID": "profile.next_move.action",
        "oxaLabel": "Review",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "button"
      },
      "recentChanges": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "changes": []
        },
        "oxaID": "profile.recent_changes",
        "oxaLabel": "Recently changed",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      },
      "statistics": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "stats": [
            "VPIP —",
            "3-bet 5.0% Last 100 opportunities: 5.0%, the same as your overall 5.0%"
          ]
        },
        "oxaID": "profile.statistics",
        "oxaLabel": "Poker statistics",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      },
      "traits": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "areas": [
            "Aggression: weak"
          ],
          "notComparedYet": []
        },
        "oxaID": "profile.traits",
        "oxaLabel": "How you compare with strong players",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      }
    },
    "formatOptions": [
      {
        "accessibilityDescription": "No imported hands. Selects the cash analysis track.",
        "accessibilityHint": "Selects the cash analysis track.",
        "accessibilityLabel": "Cash analysis",
        "accessibilityValue": "No imported hands",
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
            "hasImportedHands": false,
            "selected": true
          },
          "oxaID": "profile.format_selector.cash",
          "oxaLabel": "Cash analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "cash",
        "hasImportedHands": false,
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
          "oxaID": "profile.format_selector.tournament",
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
    "screen": {
      "scopePicker": {
        "availableGameFormats": [],
        "selectedGameFormat": "cash"
      },
      "state": {
        "home": {
          "footer": {},
          "growthArc": {
            "icon": "route",
            "stages": [
              {
                "description": "S.",
                "eyebrow": "TODAY",
                "id": 0,
                "isCurrent": true,
                "label": "Steady Reg",
                "tone": "current"
              },
              {
                "description": "F.",
                "eyebrow": "IF YOU KEEP TRAINING",
                "id": 1,
                "isCurrent": false,
                "label": "Pro",
                "tone": "future"
              }
            ],
            "title": "Where you stand"
          },
          "hero": {
            "body": "",
            "headlineSegments": [],
            "pills": []
          },
          "nextMove": {
            "action": {
              "icon": "eye",
              "isEnabled": false,
              "kind": "review",
              "leakId": "limp",
              "title": "Review"
            },
            "headlineSegments": [],
            "icon": "target",
            "title": "Your next move"
          },
          "recentChanges": {
            "emptyMessage": "",
            "icon": "history",
            "rows": [],
            "title": "Recently changed"
          },
          "traits": {
            "icon": "activity",
            "title": "How you compare with strong players",
            "traits": [
              {
                "gaugeDescription": "Below strong players",
                "id": "aggression",
                "line": "Line.",
                "position": 0.2,
                "rangeHigh": 0.6,
                "rangeLabel": "Strong players",
                "rangeLow": 0.4,
                "title": "Aggression",
                "tone": "warning",
                "verdict": "weak"
              }
            ],
            "unratedTraits": []
          }
        },
        "kind": "complete"
      },
      "statistics": {
        "rows": [
          {
            "abbreviation": "VPIP",
            "id": "vpip",
            "sampleText": "Loading…",
            "scaleText": "Scale 0–66%",
            "shownAbbreviation": "VPIP",
            "title": "Hands you play",
            "valueText": "—"
          },
          {
            "abbreviation": "3-bet",
            "gaugeFraction": 0.2,
            "id": "three_bet",
            "sampleText": "s",
            "scaleText": "Scale",
            "shownAbbreviation": "3‑bet",
            "title": "Preflop re-raise",
            "trend": {
              "accessibilityText": "Last 100 opportunities: 5.0%, the same as your overall 5.0%",
              "changeText": "c",
              "label": "l",
              "points": []
            },
            "valueText": "5.0%"
          }
        ]
      }
    },
    "showsBack": false,
    "title": "My Profile"
  },
  "train": {
    "backLabel": "Back to Dashboard",
    "currentStageBadge": "YOU ARE HERE",
    "elements": {
      "growthArc": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "stages": [
            "Steady Reg",
            "Pro"
          ]
        },
        "oxaID": "profile.growth_arc",
        "oxaLabel": "Where you stand",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      },
      "hero": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "state": "complete"
        },
        "oxaID": "profile.hero",
        "oxaLabel": "My Profile summary",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      },
      "nextMove": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "body": ""
        },
        "oxaID": "profile.next_move",
        "oxaLabel": "Your next move",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      },
      "nextMoveAction": {
        "oxaAvailable": true,
        "oxaCommand": {
          "arguments": {
            "leakID": "cbet_flop"
          },
          "name": "start_drill"
        },
        "oxaFacts": {},
        "oxaID": "profile.next_move.action",
        "oxaLabel": "Train it",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "button"
      },
      "recentChanges": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "changes": []
        },
        "oxaID": "profile.recent_changes",
        "oxaLabel": "Recently changed",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      },
      "statistics": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "stats": [
            "VPIP —",
            "3-bet 5.0% Last 100 opportunities: 5.0%, the same as your overall 5.0%"
          ]
        },
        "oxaID": "profile.statistics",
        "oxaLabel": "Poker statistics",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      },
      "traits": {
        "oxaAvailable": true,
        "oxaCommand": null,
        "oxaFacts": {
          "areas": [
            "Aggression: weak"
          ],
          "notComparedYet": []
        },
        "oxaID": "profile.traits",
        "oxaLabel": "How you compare with strong players",
        "oxaPolicy": "oxaAllowed",
        "oxaRole": "card"
      }
    },
    "formatOptions": [
      {
        "accessibilityDescription": "No imported hands. Selects the cash analysis track.",
        "accessibilityHint": "Selects the cash analysis track.",
        "accessibilityLabel": "Cash analysis",
        "accessibilityValue": "No imported hands",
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
            "hasImportedHands": false,
            "selected": true
          },
          "oxaID": "profile.format_selector.cash",
          "oxaLabel": "Cash analysis",
          "oxaPolicy": "oxaAllowed",
          "oxaRole": "chip"
        },
        "format": "cash",
        "hasImportedHands": false,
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
          "oxaID": "profile.format_selector.tournament",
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
    "screen": {
      "scopePicker": {
        "availableGameFormats": [],
        "selectedGameFormat": "cash"
      },
      "state": {
        "home": {
          "footer": {},
          "growthArc": {
            "icon": "route",
            "stages": [
              {
                "description": "S.",
                "eyebrow": "TODAY",
                "id": 0,
                "isCurrent": true,
                "label": "Steady Reg",
                "tone": "current"
              },
              {
                "description": "F.",
                "eyebrow": "IF YOU KEEP TRAINING",
                "id": 1,
                "isCurrent": false,
                "label": "Pro",
                "tone": "future"
              }
            ],
            "title": "Where you stand"
          },
          "hero": {
            "body": "",
            "headlineSegments": [],
            "pills": []
          },
          "nextMove": {
            "action": {
              "icon": "play",
              "isEnabled": true,
              "kind": "train",
              "leakId": "cbet_flop",
              "title": "Train it"
            },
            "headlineSegments": [],
            "icon": "target",
            "title": "Your next move"
          },
          "recentChanges": {
            "emptyMessage": "",
            "icon": "history",
            "rows": [],
            "title": "Recently changed"
          },
          "traits": {
            "icon": "activity",
            "title": "How you compare with strong players",
            "traits": [
              {
                "gaugeDescription": "Below strong players",
                "id": "aggression",
                "line": "Line.",
                "position": 0.2,
                "rangeHigh": 0.6,
                "rangeLabel": "Strong players",
                "rangeLow": 0.4,
                "title": "Aggression",
                "tone": "warning",
                "verdict": "weak"
              }
            ],
            "unratedTraits": []
          }
        },
        "kind": "complete"
      },
      "statistics": {
        "rows": [
          {
            "abbreviation": "VPIP",
            "id": "vpip",
            "sampleText": "Loading…",
            "scaleText": "Scale 0–66%",
            "shownAbbreviation": "VPIP",
            "title": "Hands you play",
            "valueText": "—"
          },
          {
            "abbreviation": "3-bet",
            "gaugeFraction": 0.2,
            "id": "three_bet",
            "sampleText": "s",
            "scaleText": "Scale",
            "shownAbbreviation": "3‑bet",
            "title": "Preflop re-raise",
            "trend": {
              "accessibilityText": "Last 100 opportunities: 5.0%, the same as your overall 5.0%",
              "changeText": "c",
              "label": "l",
              "points": []
            },
            "valueText": "5.0%"
          }
        ]
      }
    },
    "showsBack": true,
    "title": "My Profile"
  }
};
