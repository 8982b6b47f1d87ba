#include <QApplication>

#include <cstdio>

#include "app/program.h"

int main(int argc, char* argv[]) {
#if defined(Q_OS_LINUX)
    // Say so plainly rather than through the platform plugin's long failure report.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("equipgeom: no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
        return 1;
    }
#endif
    QApplication application(argc, argv);
    app::configureApplication();
    app::Program program({.failed = {}, .ended = [] { QCoreApplication::quit(); }});
    program.start();
    return QApplication::exec();
}
