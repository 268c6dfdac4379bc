// The `oxapoker` executable.

#include "app/shell/OXAPokerApp.h"
#include "support/HugePageHeap.h"

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

int main(int argc, char** argv) {
    // Runs first, so the heap is set up before the application starts allocating.
    oxa::setUpApplicationHeap(argv);
    return oxa::runOXAPoker(argc, argv);
}
