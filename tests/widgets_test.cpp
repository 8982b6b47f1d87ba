// What only the widgets show: sizes, places, focus, the error message.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "app/menus.h"
#include "app/program.h"
#include "app/windowbuilder.h"

class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::configureApplication(); }

    void init() {
        program_ = std::make_unique<app::Program>(app::Program::Hooks{
            .failed = [](app::Window&, const char*, core::CalcErrorKind) {}, .ended = [] {}});
        program_->start();
    }

    void cleanup() {
        for (const core::WindowLayout* layout : app::windowTable()) {
            program_->registry().hide(layout->name);
        }
    }

    void clientSizes_data() {
        QTest::addColumn<QString>("window");
        for (const core::WindowLayout* layout : app::windowTable()) {
            QTest::newRow(layout->name) << QString::fromUtf8(layout->name);
        }
    }

    // The client area is the table's size at 15 twips to the pixel, and every control sits
    // inside its parent where the table puts it.
    void clientSizes() {
        QFETCH(QString, window);
        app::Window& w = program_->registry().window(window.toStdString());
        const core::WindowLayout& layout = w.layout();
        QCOMPARE(w.size(),
                 QSize(app::pixels(layout.clientWidth), app::pixels(layout.clientHeight)));
        for (const core::Control& control : layout.controls) {
            auto* widget = w.findChild<QWidget*>(QString::fromUtf8(control.name));
            QVERIFY2(widget, control.name);
            QCOMPARE(widget->geometry(),
                     app::pixelRect(control.left, control.top, control.width, control.height));
        }
    }

    void startsWithTheMainMenuCentred() {
        QCOMPARE(program_->registry().visibleNames(), std::vector<std::string_view>{"js"});
        app::Window& js = program_->registry().window("js");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY((js.frameGeometry().center() - screen.center()).manhattanLength() <= 2);
    }

    void focusOnFirstShow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("focus");
        QTest::newRow("js") << "js"
                            << ""
                            << "ttjg1";
        QTest::newRow("ttjg") << "ttjg"
                              << "js.ttjg1"
                              << "退出";
        QTest::newRow("tt") << "tt"
                            << "js.ttjg1 ttjg.tt1"
                            << "d";
    }

    void focusOnFirstShow() {
        QFETCH(QString, window);
        QFETCH(QString, route);
        QFETCH(QString, focus);
        for (const QString& step : route.split(' ', Qt::SkipEmptyParts)) click(step);
        app::Window& w = program_->registry().window(window.toStdString());
        QVERIFY(w.isVisible());
        QVERIFY(w.focusWidget());
        QCOMPARE(w.focusWidget()->objectName(), focus);
    }

    // Enlarging a window moves and resizes no control; its place is kept across hide and show.
    void resizingMovesNothingAndPlaceIsKept() {
        click("js.ttjg1");
        click("ttjg.tt1");
        app::Window& tt = program_->registry().window("tt");
        QMap<QString, QRect> before;
        for (QWidget* child : tt.findChildren<QWidget*>())
            before[child->objectName()] = child->geometry();
        tt.resize(tt.size() * 2);
        for (QWidget* child : tt.findChildren<QWidget*>()) {
            QCOMPARE(child->geometry(), before[child->objectName()]);
        }
        const QPoint moved = tt.pos() + QPoint(37, 23);
        tt.move(moved);
        click("tt.fh");
        click("ttjg.tt1");
        QCOMPARE(tt.pos(), moved);
    }

    void sectorWindowIsAFixedToolWindow() {
        click("js.sxgx");
        app::Window& w = program_->registry().window("sxgxjs");
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowType(), Qt::Tool);
        QCOMPARE(w.minimumSize(), w.maximumSize());
    }

    void fieldsHaveNoLengthLimit() {
        click("js.ttjg1");
        click("ttjg.tt1");
        QLineEdit* d = program_->registry().window("tt").field("d");
        const QString longText(70000, QLatin1Char('7'));
        d->setText(longText);
        QCOMPARE(d->text(), longText);
    }

    // Whatever the clipboard holds, pasting it behaves as typing the text the reading rules
    // make of it: junk after a number is ignored, and text without a leading number is 0.
    void pastingBehavesAsTyping_data() {
        QTest::addColumn<QByteArray>("clipboard");
        QTest::addColumn<QString>("typed");
        QTest::newRow("spreadsheet cell") << QByteArray("1000\r\n") << "1000";
        QTest::newRow("a million characters")
            << QByteArray("1000") + QByteArray(1'000'000, 'x') << "1000";
        QTest::newRow("NUL") << QByteArray(
                                    "1000\0"
                                    "5",
                                    6)
                             << "1000";
        QTest::newRow("invalid UTF-8") << QByteArray(
                                              "\xff\xfe"
                                              "1000")
                                       << "0";
        QTest::newRow("full-width digits") << QByteArray("\xef\xbc\x91\xef\xbc\x90") << "10";
    }

    void pastingBehavesAsTyping() {
        QFETCH(QByteArray, clipboard);
        QFETCH(QString, typed);
        click("js.ttjg1");
        click("ttjg.tt1");
        app::Window& tt = program_->registry().window("tt");
        tt.field("bh")->setText("10");
        tt.field("h")->setText("2000");
        tt.field("d")->setText(typed);
        tt.button("计算")->click();
        const QString expected = tt.field("ttzl")->text();

        auto* data = new QMimeData;
        data->setData("text/plain", clipboard);
        QGuiApplication::clipboard()->setMimeData(data);
        tt.field("d")->selectAll();
        tt.field("d")->paste();
        QVERIFY(tt.field("d")->text() != typed);
        tt.field("ttzl")->clear();
        tt.button("计算")->click();
        QCOMPARE(tt.field("ttzl")->text(), expected);
    }

    // Clicking on and on, and going back and forth, changes nothing and makes no windows.
    void manyClicksInARow() {
        click("js.ttjg1");
        click("ttjg.tt1");
        app::Window& tt = program_->registry().window("tt");
        tt.field("d")->setText("1000");
        tt.field("bh")->setText("10");
        tt.field("h")->setText("2000");
        for (int i = 0; i < 5000; ++i) tt.button("计算")->click();
        QCOMPARE(tt.field("ttzl")->text(), QStringLiteral("498.162338582"));
        QCoreApplication::processEvents();
        const qsizetype windows = QApplication::topLevelWidgets().size();
        for (int i = 0; i < 500; ++i) {
            click("tt.fh");
            click("ttjg.tt1");
        }
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QCOMPARE(program_->registry().visibleNames(), std::vector<std::string_view>{"tt"});
        QCOMPARE(tt.field("d")->text(), QStringLiteral("1000"));
    }

    // Without a script in the way, a failure shows a message naming its kind, and the
    // window goes on unchanged.
    void failureIsReportedInAMessage() {
        app::Program program;  // the default report, as the program shows it
        program.registry().show("tt");
        app::Window& tt = program.registry().window("tt");
        tt.field("d")->setText("1e300");
        tt.field("bh")->setText("1e300");
        tt.field("ttzl")->setText("old");
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown = box->text();
            box->accept();
        });
        tt.button("计算")->click();
        QVERIFY2(shown.contains(QStringLiteral("溢出")), qPrintable(shown));
        QCOMPARE(tt.field("ttzl")->text(), QStringLiteral("old"));
        QVERIFY(tt.isVisible());
        program.registry().hide("tt");
    }

    // Leaving through Exit or through a title bar's close box ends the program; moving
    // from window to window does not.
    void programEndsWhenNoWindowIsVisible() {
        for (const bool byClose : {false, true}) {
            int ended = 0;
            app::Program program({.failed = {}, .ended = [&ended] { ++ended; }});
            program.start();
            program.registry().window("js").button("ttjg1")->click();
            program.registry().window("ttjg").button("退出")->click();
            QCOMPARE(ended, 0);
            if (byClose) {
                program.registry().window("js").close();
            } else {
                program.registry().window("js").button("Exit")->click();
            }
            QCOMPARE(ended, 1);
            QVERIFY(program.registry().visibleNames().empty());
        }
    }

    void messagesNameEveryKind() {
        const core::CalcErrorKind kinds[] = {core::CalcErrorKind::TypeMismatch,
                                             core::CalcErrorKind::InvalidArgument,
                                             core::CalcErrorKind::DivisionByZero,
                                             core::CalcErrorKind::Overflow};
        QSet<QString> messages;
        for (const auto kind : kinds)
            messages.insert(QString::fromStdString(core::failureMessage(kind)));
        QCOMPARE(messages.size(), 4);
    }

private:
    void click(const QString& target) {
        const QStringList parts = target.split('.');
        app::Window& w = program_->registry().window(parts[0].toStdString());
        QVERIFY(w.isVisible());
        QAbstractButton* button = w.button(parts[1].toStdString());
        QVERIFY(button);
        button->click();
    }

    std::unique_ptr<app::Program> program_;
};

QTEST_MAIN(WindowsTest)
#include "widgets_test.moc"
