// The yardstick for scripts/bench-startup: the least a Qt Widgets program with Chinese
// button captions costs to start. Default style, default font, no resources, no icon; the
// same client size as the main menu (312 × 213) so both paint the same area.

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(312, 213);
    const char* captions[] = {"计算", "返回", "退出"};
    int left = 8;
    for (const char* caption : captions) {
        auto* button = new QPushButton(QString::fromUtf8(caption), &window);
        button->setGeometry(left, 16, 90, 60);
        left += 100;
    }
    window.show();
    return QApplication::exec();
}
