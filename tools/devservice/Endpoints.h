#pragma once

// The areas of the local service. Each area is one source file that adds its routes here;
// areas share the state folder and the accounts.

#include "Accounts.h"
#include "CoachTurnChannel.h"
#include "LiveChannel.h"
#include "AuthoredCurriculum.h"
#include "ScriptedAnswers.h"
#include "Service.h"
#include "ServiceState.h"

#include <QString>

namespace devservice {

// What the hosted sign-in page does next: sign in the account of `email`, or, when `error` is
// set, send the callback that error instead.
struct SignInChoice {
    QString email = QStringLiteral("player@oxapoker.test");
    QString error;
};

// How "oxa/speech" sends its audio: pieces of `pieceBytes` this far apart, and, when set, the
// body cut short after that many bytes (the connection dropped).
struct SpeechPacing {
    int pieceBytes = 4800;
    int pieceIntervalMs = 0;
    qint64 cutAfterBytes = -1;
};

struct ServiceContext {
    const ServiceState& state;
    Accounts& accounts;
    SignInChoice nextSignIn;
    CoachTurnChannel* coach = nullptr;
    CurriculumOptions curriculum;
    SpeechPacing speech;
    LiveChannel* live = nullptr;
};

// auth/start, auth/redeem, auth/refresh, auth/logout, auth/me.
void addAuthEndpoints(Routes& routes, ServiceContext& context);
// curriculum/published and admin/curriculum/versions...
void addCurriculumEndpoints(Routes& routes, ServiceContext& context);
// /_control/curriculum/publish
void addCurriculumControlEndpoints(Routes& control, ServiceContext& context);
// feedback and admin/feedback...
void addFeedbackEndpoints(Routes& routes, ServiceContext& context);
// telemetry/events, telemetry/events/public and the admin usage views admin/telemetry/users...
void addTelemetryEndpoints(Routes& routes, ServiceContext& context);
// crash-reports
void addCrashReportEndpoints(Routes& routes, ServiceContext& context);
// admin/users/{id}
void addAdminEndpoints(Routes& routes, ServiceContext& context);
// app/update-feed
void addUpdateFeedEndpoints(Routes& routes, ServiceContext& context);
// oxa/speech, and its control /_control/speech
void addSpeechEndpoints(Routes& routes, Routes& control, ServiceContext& context);
// The text spoken by espeak-ng as 24 kHz 16-bit little-endian mono PCM; none when it cannot speak.
std::optional<QByteArray> spokenPCM(const QString& text);

// oxa/live/call, and the live channel's control under /_control/live/ (see LiveEndpoints.cpp).
void addLiveEndpoints(Routes& routes, Routes& control, LiveChannel& live, LiveCallAnswerer& answerer);

// The coach's control interface under /_control/coach/ (see CoachEndpoints.cpp).
void addCoachControlEndpoints(Routes& routes, CoachTurnChannel& coach);

// The loopback control interface under /_control/ that tests and people use to script
// answers, read what arrived and set up accounts.
void addControlEndpoints(Routes& routes, ServiceContext& context, ScriptedAnswers& scripts);

} // namespace devservice
