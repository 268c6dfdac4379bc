/*
 * Lists, for each kind of screen facts the coach can be given, the fields that its JSON encoder
 * covers. The facts range from the dashboard, profile and leaks through reviews, drills, replays
 * and lessons to settings, admin and onboarding. Types nested in another, such as a drill's result
 * or a lesson's feedback, have their own entry placed ahead of the type that owns them, and the
 * guided review comes before the leak and replay facts that list a field of that name.
 */
#include "application/coach/perception/RouteFacts.h"

#include "support/JsonFields.h"

namespace oxa {

// The first argument is the type and the rest are its fields, written out by hand. A field added
// to one of these structs is not picked up by itself: it has to be added to the list here as well.
// The same field name may stand in an owner and in its nested type, as correct does for DrillFacts
// and its Result, because each list belongs to one type.
OXA_JSON_ENCODER(LeakSummaryFacts, leakID, name, status, primaryAction, frequencyPercent, sampleSize, pressureBBPer100)
OXA_JSON_ENCODER(DashboardHomeFacts, setupState, format, importedHands, importedSessions, activeLeakCount, priorityLeak,
                 otherLeaks, nextLesson, netResult)
OXA_JSON_ENCODER(PlayerProfileFacts::Dimension, id, title, score, target, confidence)
OXA_JSON_ENCODER(PlayerProfileFacts, format, state, handsAnalyzed, maturity, styleTitle, styleSummary, dimensions,
                 strengths, improved, stillNeedsWork)
OXA_JSON_ENCODER(GuidedReviewFacts, sessionID, leakID, phase, evidenceIndex, evidenceCount, currentHandID)
OXA_JSON_ENCODER(LeakDeepDiveFacts::SessionSummary, sessionID, title, handsPlayed, detections, netResult,
                 hasFeaturedHand)
OXA_JSON_ENCODER(LeakDeepDiveFacts, leak, isLoaded, currentValueText, targetValueText, explanation, triggers, planStage,
                 planGoal, remainingRetestSample, evidenceHandCount, sessionCount, sessions, hasReviewableSpot,
                 mappedLessonID, guidedReview)
OXA_JSON_ENCODER(SessionReviewFacts, sessionID, title, leakID, leakName, handsPlayed, detections, netResult,
                 markedHandCount, highlightedHandID)
OXA_JSON_ENCODER(DrillFacts::Result, chosen, correct, targets, explanation)
OXA_JSON_ENCODER(DrillFacts, attemptID, leakID, leakName, phase, answered, total, correct, paused, street, board,
                 villainAction, context, availableActions, hintAvailable, hint, remainingSeconds, timeLimitSeconds,
                 table, result, summaryAccuracyPercent)
OXA_JSON_ENCODER(ReplayFacts, handID, handNumber, site, stakes, heroPosition, heroCards, heroResult, step, lastStep,
                 playing, speed, actionLabel, actingPlayer, decisionPointIndex, pausedBeforeDecision, sourceLeakID,
                 sourceLeakName, table, history, guidedReview)
OXA_JSON_ENCODER(LessonFacts::Feedback, selected, correct, explanation, usedHint)
OXA_JSON_ENCODER(LessonFacts, attemptID, lessonID, title, chapter, personalization, phase, stepID, stepNumber,
                 stepCount, stepLabel, narration, stepFacts, checkKind, checkPrompt, choices, hint, feedback, answered,
                 correct, completionTitle, completionBody, recap, hasNextLesson, relatedLeaks, table)
OXA_JSON_ENCODER(PlayLibraryFacts::Persona, id, title)
OXA_JSON_ENCODER(PlayLibraryFacts, personas, focusLeakID, focusLeakName, focusPersonaID)
OXA_JSON_ENCODER(SettingsFacts, section, heroUsername, hasHandHistoryDirectory, liveConversationEnabled,
                 quickVoiceHotkeyEnabled, memoryLearningEnabled, memoryCount, crashReportingEnabled,
                 usageAnalyticsEnabled, textSize, appVersion)
OXA_JSON_ENCODER(AdminFacts, isAdmin)
OXA_JSON_ENCODER(OnboardingFacts, heroConfigured, hasHandHistoryDirectory, hasCompletedOnboarding)

} // namespace oxa
