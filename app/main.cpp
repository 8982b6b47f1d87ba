#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "app/program.h"

namespace {

// Until the toolkit has reached the window system, its messages are held back. If it cannot
// reach it, the user reads one line saying so, with the toolkit's reason below, rather than
// a plugin report that suggests reinstalling and ends in a core dump. Any other fatal
// message goes out as the toolkit would print it. The toolkit may log from its own threads.
std::mutex heldBackMutex;
QStringList heldBack;  // guarded by heldBackMutex

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::lock_guard lock(heldBackMutex);
    if (type != QtFatalMsg) {
        heldBack.append(message);
        return;
    }
    if (!message.contains(QLatin1String("platform plugin"))) {
        for (const QString& earlier : std::exchange(heldBack, {})) {
            std::fputs(qPrintable(earlier + "\n"), stderr);
        }
        std::fputs(qPrintable(qFormatLogMessage(type, context, message) + "\n"), stderr);
        std::abort();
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
    QStringList messages;
    {
        const std::lock_guard lock(heldBackMutex);
        messages = std::exchange(heldBack, {});
    }
    for (const QString& message : messages) qWarning("%s", qPrintable(message));

    app::configureApplication();
    app::Program program({.failed = {}, .ended = [] { QCoreApplication::quit(); }});
    program.start();
    return QApplication::exec();
}
