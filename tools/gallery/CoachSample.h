#pragma once

class QQmlEngine;

// Puts `coachSamples` in the engine's root context: the conversation surfaces' view model over
// a coach layer in each state the gallery shows (empty; a conversation of typed and dictated
// messages with verdicts, markdown, an interrupted and a streaming reply; an element question
// before and after its first message; each dictation failure; a notice; a rail's activity).
void installCoachSample(QQmlEngine& engine);
