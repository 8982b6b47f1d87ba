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

#include "app/graphicbutton.h"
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

    // Places at scale 1 as a ruler on the screen measures them: 15 twips to the pixel, each
    // edge rounded to the nearest pixel (r1's bottom edge at 42.67 px is 43, not 42).
    void pixelPlaces_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place");
        QTest::newRow("sxgxjs.r1") << "sxgxjs"
                                   << "r1" << QRect(136, 16, 97, 27);
        QTest::newRow("sxgxjs.a1") << "sxgxjs"
                                   << "a1" << QRect(136, 48, 97, 27);
        QTest::newRow("sxgxjs.Label6") << "sxgxjs"
                                       << "Label6" << QRect(304, 16, 17, 153);
        QTest::newRow("sxgxjs.Frame2") << "sxgxjs"
                                       << "Frame2" << QRect(8, 184, 521, 177);
        QTest::newRow("ftsjg.Label2") << "ftsjg"
                                      << "Label2" << QRect(8, 40, 107, 20);
        QTest::newRow("tt.计算") << "tt"
                                 << "计算" << QRect(8, 144, 73, 73);
        QTest::newRow("js.Exit") << "js"
                                 << "Exit" << QRect(8, 96, 57, 57);
        QTest::newRow("ttjg.tt1") << "ttjg"
                                  << "tt1" << QRect(8, 16, 100, 33);
    }

    void pixelPlaces() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QRect, place);
        app::Window& w = program_->registry().window(window.toStdString());
        auto* widget = w.findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), place);
    }

    void clientSizesInPixels() {
        QCOMPARE(program_->registry().window("js").size(), QSize(312, 213));
        QCOMPARE(program_->registry().window("ttsjg").size(), QSize(510, 287));
        QCOMPARE(program_->registry().window("sxgxjs").size(), QSize(531, 372));
    }

    // Fonts at 96 dpi whatever the screen says: 9.75 pt is 13 px, 12 pt 16 px, 14.25 pt 19 px,
    // 15.75 pt 21 px, the default 9 pt 12 px.
    void fontPixelSizes_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("pixels");
        QTest::newRow("tt.d") << "tt"
                              << "d" << 13;
        QTest::newRow("tt.bh") << "tt"
                               << "bh" << 16;
        QTest::newRow("sxgxjs.Label7") << "sxgxjs"
                                       << "Label7" << 19;
        QTest::newRow("tt.计算") << "tt"
                                 << "计算" << 21;
        QTest::newRow("ttjg.tt1") << "ttjg"
                                  << "tt1" << 12;
    }

    void fontPixelSizes() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, pixels);
        app::Window& w = program_->registry().window(window.toStdString());
        auto* widget = w.findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(QFontInfo(widget->font()).pixelSize(), pixels);
    }

    // A graphical button's caption is drawn below its picture, not over it. The picture is
    // swapped for a block of one colour that nothing else on the face has.
    void captionBelowPicture() {
        app::Window& tt = open("tt");
        auto* button = qobject_cast<app::GraphicButton*>(tt.button("计算"));
        QVERIFY(button);
        QPixmap block(button->picture().size());
        block.fill(Qt::magenta);
        button->setPicture(block);
        const QImage full = button->grab().toImage();
        button->setText(QString());
        button->setPicture(QPixmap());
        const QImage face = button->grab().toImage();
        QRect picture;
        QRect caption;
        for (int y = 0; y < full.height(); ++y) {
            for (int x = 0; x < full.width(); ++x) {
                if (full.pixel(x, y) == QColor(Qt::magenta).rgb()) {
                    picture |= QRect(x, y, 1, 1);
                } else if (full.pixel(x, y) != face.pixel(x, y)) {
                    caption |= QRect(x, y, 1, 1);
                }
            }
        }
        QCOMPARE(picture.size(), block.size());
        QVERIFY(!caption.isEmpty());
        QVERIFY2(caption.top() > picture.bottom(),
                 qPrintable(QStringLiteral("caption from row %1, picture to row %2")
                                .arg(caption.top())
                                .arg(picture.bottom())));
    }

    // The narrow label beside each Calculate button of sxgxjs shows its four characters one
    // above the other, each whole: four lines of ink, each from the label's left edge.
    void narrowLabelStacksItsCharacters() {
        app::Window& w = open("sxgxjs");
        auto* label = w.findChild<QWidget*>("Label6");
        QVERIFY(label);
        const QImage image = label->grab().toImage();
        const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
        const auto inkIn = [&](int top, int bottom) {
            QRect ink;
            for (int y = top; y <= bottom; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
                }
            }
            return ink;
        };
        const QRect ink = inkIn(0, image.height() - 1);
        const int size = QFontInfo(label->font()).pixelSize();
        QVERIFY2(ink.height() > 3 * size && ink.height() < 5 * size,
                 qPrintable(QStringLiteral("%1 rows of ink").arg(ink.height())));
        for (int line = 0; line < 4; ++line) {
            const QRect character = inkIn(ink.top() + ink.height() * line / 4,
                                          ink.top() + ink.height() * (line + 1) / 4 - 1);
            QVERIFY2(character.left() <= 1 && character.width() >= size - 3,
                     qPrintable(QStringLiteral("line %1: ink from column %2, %3 wide")
                                    .arg(line)
                                    .arg(character.left())
                                    .arg(character.width())));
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
        QTest::addColumn<QString>("focus");
        QTest::newRow("js") << "js"
                            << "ttjg1";
        QTest::newRow("ttjg") << "ttjg"
                              << "退出";
        QTest::newRow("tt") << "tt"
                            << "d";
    }

    void focusOnFirstShow() {
        QFETCH(QString, window);
        QFETCH(QString, focus);
        app::Window& w = open(window.toStdString());
        QVERIFY(w.isVisible());
        QVERIFY(w.focusWidget());
        QCOMPARE(w.focusWidget()->objectName(), focus);
    }

    // Enlarging a window moves and resizes no control; its place is kept across hide and show.
    void resizingMovesNothingAndPlaceIsKept() {
        app::Window& tt = open("tt");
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
        app::Window& w = open("sxgxjs");
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowType(), Qt::Tool);
        QCOMPARE(w.minimumSize(), w.maximumSize());
    }

    void fieldsHaveNoLengthLimit() {
        QLineEdit* d = open("tt").field("d");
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
        QTest::newRow("full-width digits") << QByteArray("\xef\xbc\x91\xef\xbc\x90") << "0";
    }

    void pastingBehavesAsTyping() {
        QFETCH(QByteArray, clipboard);
        QFETCH(QString, typed);
        app::Window& tt = open("tt");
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
        app::Window& tt = open("tt");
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
    // The smallest rectangle holding every pixel in which the two images differ.
    static QRect differing(const QImage& a, const QImage& b) {
        QRect ink;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) ink |= QRect(x, y, 1, 1);
            }
        }
        return ink;
    }

    // Clicks the buttons that lead from the visible window to `window`.
    app::Window& open(std::string_view window) {
        const auto visible = program_->registry().visibleNames();
        if (visible.size() == 1) {
            for (const app::Navigation* step : app::routeTo(visible.front(), window).clicks) {
                program_->registry().window(step->window).button(step->button)->click();
            }
        }
        return program_->registry().window(window);
    }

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
