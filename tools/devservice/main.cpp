// oxapoker-devservice: a local stand-in for the product's online service, for the integration
// tests and for running the app on one machine. It listens on 127.0.0.1 only and prints its
// base URL as the first line of its output. Its control interface wants a token that comes from
// the environment, or else is made anew for each run and left in the state folder for its user.

#include "DevService.h"
#include "Service.h"
#include "ServiceState.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QtGlobal>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("oxapoker-devservice");
    QCoreApplication::setApplicationVersion(QStringLiteral("1"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A local stand-in for the OXAPoker service on 127.0.0.1. The first line it prints is its base URL "
        "(point OXAPOKER_API_BASE_URL at it).\n\n"
        "The control interface is under /_control/ on the same port; every call to it carries the control token "
        "in the header X-Control-Token. The token is OXAPOKER_DEVSERVICE_CONTROL_TOKEN when that is set, "
        "otherwise a new random one, written to the file control-token in the state folder.");
    parser.addHelpOption();
    const QCommandLineOption portOption(
        {"p", "port"}, "Port to listen on; 0, the default, takes a free one.", "port", "0");
    const QCommandLineOption stateOption(
        {"s", "state-dir"},
        "Folder for the service's state (users, tokens, every request received as JSON lines); created when "
        "missing. Required.",
        "folder");
    const QCommandLineOption noCurriculumOption(
        "no-curriculum",
        "Publish no Academy curriculum on a state folder that has none, so an account start fails until one is "
        "published (POST /_control/curriculum/publish or the admin endpoints).");
    const QCommandLineOption curriculumDirOption(
        "curriculum-dir",
        "Folder holding curriculum.v1.json and curriculum_copy.en.v1.json to publish on a state folder that has no "
        "curriculum, in place of the built-in one.",
        "folder");
    parser.addOption(portOption);
    parser.addOption(stateOption);
    parser.addOption(noCurriculumOption);
    parser.addOption(curriculumDirOption);
    // Answers --help and reports unknown options by itself and ends the process, so the code below
    // sees only arguments that parsed.
    parser.process(application);

    // Exit code 2 means wrong arguments; 1, further down, means the service could not start.
    if (!parser.isSet(stateOption)) {
        std::fputs("oxapoker-devservice: --state-dir is required (see --help)\n", stderr);
        return 2;
    }
    bool portValid = false;
    const uint port = parser.value(portOption).toUInt(&portValid);
    // toUInt() already refuses negative numbers and other text. The upper bound matters for the
    // cast to 16 bits below, where 65536 would become 0 and silently take a free port.
    if (!portValid || port > 65535) {
        std::fputs("oxapoker-devservice: --port must be a number from 0 to 65535\n", stderr);
        return 2;
    }

    try {
        // Declared before the service, so it is destroyed after it.
        const devservice::ServiceState state(parser.value(stateOption));
        QByteArray controlToken = qgetenv("OXAPOKER_DEVSERVICE_CONTROL_TOKEN");
        // A variable that is set but empty counts as not set.
        const bool madeToken = controlToken.isEmpty();
        if (madeToken) {
            controlToken = devservice::newToken().toLatin1();
            // Written before the base URL is printed, so whoever has read the URL finds this run's
            // token in place. The newline is not part of the token, so a reader must strip it.
            state.saveBytes("control-token", controlToken + '\n');
        }
        devservice::CurriculumOptions curriculum;
        curriculum.publishWhenNone = !parser.isSet(noCurriculumOption);
        curriculum.folder = parser.value(curriculumDirOption);
        devservice::DevService service(state, controlToken, curriculum);
        // Gives the port actually taken, which is the only way to learn it when 0 was asked for. 0
        // as the result means failure.
        const quint16 listening = service.listenOnLoopback(static_cast<quint16>(port));
        if (listening == 0) {
            std::fprintf(stderr, "oxapoker-devservice: cannot listen on 127.0.0.1:%u\n", port);
            return 1;
        }
        std::printf("http://127.0.0.1:%u\n", static_cast<unsigned>(listening));
        // Output to a pipe is buffered and exec() does not return while the service runs, so
        // without this flush a parent process would wait for the URL in vain. The notes that
        // follow go to stderr to keep them out of that output.
        std::fflush(stdout);
        std::fprintf(stderr, "oxapoker-devservice: state in %s\n", qPrintable(state.folder()));
        // Names the file, not the token. A token from the environment is not written to the folder
        // by this run, so there is nothing to point at.
        if (madeToken)
            std::fprintf(stderr, "oxapoker-devservice: control token in %s/control-token\n", qPrintable(state.folder()));
        // Blocks until the application quits, which keeps the state and the service, both locals
        // of this block, alive meanwhile.
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        // A state folder that cannot be made or a token file that cannot be written ends here, as
        // one line on stderr.
        std::fprintf(stderr, "oxapoker-devservice: %s\n", error.what());
        return 1;
    }
}
