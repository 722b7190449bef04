/*
 * Refuses to start when qf::platform::haveDisplay() reports no display, printing a hint and
 * exiting with status 2; otherwise creates and names the application.
 */
#include <cstdio>

#include <QApplication>

#include "platform/system.h"

int main(int argc, char** argv) {
    if (!qf::platform::haveDisplay()) {
        std::fprintf(stderr, "quillfen: no display found. Start it from a desktop session "
                             "(or set QT_QPA_PLATFORM=offscreen for tests).\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillfen"));
    return 0;
}
