#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// What --version and --help print; the first line is what package tools and bug reports
// quote.
constexpr char kAbout[] =
    "equipgeom " EQUIPGEOM_VERSION "\n设备几何计算：筒体、接管、弯管、扇形及弓形的几何计算\n";

// Answers --version and --help, which need no display; every other argument is the
// toolkit's to read, as before.
bool printedAbout(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs(kAbout, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kAbout, stdout);
            std::fputs("\n用法：equipgeom [--version | --help]\n不带参数时打开主菜单窗口。\n",
                       stdout);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (printedAbout(argc, argv)) return 0;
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
    // The desktop entry's name: the Wayland app id and what docks match windows to launchers by.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.equipgeom.EquipGeom"));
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
