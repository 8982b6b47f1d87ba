#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/program.h"

namespace {

// Until the toolkit has reached the window system, its messages are held back. If it cannot
// reach it, the user reads one line saying so, with the toolkit's reason below, rather than
// a plugin report that suggests reinstalling and ends in a core dump.
QStringList heldBack;

void holdBack(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type != QtFatalMsg) {
        heldBack.append(message);
        return;
    }
    std::fputs("equipgeom：无法连接图形显示，程序不能启动。\n", stderr);
    for (const QString& reason : heldBack) std::fputs(qPrintable("  " + reason + "\n"), stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
#if defined(Q_OS_LINUX)
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs(
            "equipgeom：没有图形显示（DISPLAY 和 WAYLAND_DISPLAY 都未设置），程序不能启动。\n",
            stderr);
        return 1;
    }
#endif
    qInstallMessageHandler(holdBack);
    QApplication application(argc, argv);
    qInstallMessageHandler(nullptr);
    for (const QString& message : std::exchange(heldBack, {})) qWarning("%s", qPrintable(message));

    app::configureApplication();
    app::Program program({.failed = {}, .ended = [] { QCoreApplication::quit(); }});
    program.start();
    return QApplication::exec();
}
