// Build tool: turns every <text> of a formula figure into a <path> of its glyph outlines.
//   equipgeom-outline-text IN.svg OUT.svg
// The program then draws the formulas without loading a font or laying out text, which is
// most of the cost of showing them, and they look the same whatever fonts a machine has.
// The sources keep the text, so they stay readable and editable.
//
// Takes the one form the formula sheets use: a <g font-family="..."> and inside it
//   <text x="X" y="Y" font-size="N"[ font-style="italic"]>characters</text>
// with N a whole number of user units. Any other <text> stops the build.

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

namespace {

int fail(const std::string& message) {
    std::fputs(("outline-text: " + message + "\n").c_str(), stderr);
    return 1;
}

std::optional<double> number(const QString& text) {
    const std::string utf8 = text.toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(utf8.data(), utf8.data() + utf8.size(), value);
    if (error != std::errc() || end != utf8.data() + utf8.size()) return std::nullopt;
    return value;
}

// A coordinate to a tenth of a user unit, a 15th of a pixel at most: finer than any screen.
void appendCoordinate(std::string& out, double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    if (text.ends_with(".0")) text.remove_suffix(2);
    if (text == "-0") text = "0";
    out.append(text);
}

void appendPoint(std::string& out, const QPointF& point) {
    appendCoordinate(out, point.x());
    out += ',';
    appendCoordinate(out, point.y());
}

std::string pathData(const QPainterPath& path) {
    std::string d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
            case QPainterPath::MoveToElement:
                d += 'M';
                appendPoint(d, element);
                break;
            case QPainterPath::LineToElement:
                d += 'L';
                appendPoint(d, element);
                break;
            case QPainterPath::CurveToElement:
                d += 'C';
                appendPoint(d, element);
                d += ' ';
                appendPoint(d, path.elementAt(i + 1));
                d += ' ';
                appendPoint(d, path.elementAt(i + 2));
                i += 2;
                break;
            case QPainterPath::CurveToDataElement:
                break;  // consumed with its curve
        }
    }
    return d;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Qt wants a runtime folder and says so on every run where a build has none.
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    QGuiApplication application(argc, argv);
    if (argc != 3) return fail("usage: equipgeom-outline-text IN.svg OUT.svg");
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) return fail(std::string("cannot read ") + argv[1]);
    const QString svg = QString::fromUtf8(in.readAll());

    const QString family =
        QRegularExpression(QStringLiteral("<g font-family=\"([^\"]+)\"")).match(svg).captured(1);
    if (family.isEmpty()) return fail("no <g font-family=...> in " + std::string(argv[1]));
    // The sheets were set in Times New Roman; its metric twins set them the same.
    const QString face = QFontInfo(QFont(family)).family();
    const bool twin = family == QLatin1String("Times New Roman") &&
                      (face == QLatin1String("Liberation Serif") || face == QLatin1String("Tinos"));
    if (face != family && !twin) {
        return fail("neither \"" + family.toStdString() + "\" nor a metric twin is installed");
    }

    const QRegularExpression text(QStringLiteral(
        "<text x=\"([^\"]+)\" y=\"([^\"]+)\" font-size=\"([0-9]+)\"( font-style=\"italic\")?>"
        "([^<]*)</text>"));
    QString out;
    qsizetype copied = 0;
    for (auto matches = text.globalMatch(svg); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const auto x = number(match.captured(1));
        const auto y = number(match.captured(2));
        if (!x || !y) return fail("bad position in " + match.captured(0).toStdString());
        QFont font(family);
        font.setPixelSize(match.captured(3).toInt());
        font.setItalic(!match.captured(4).isEmpty());
        font.setHintingPreference(QFont::PreferNoHinting);  // outlines as designed
        QPainterPath glyphs;
        glyphs.addText(QPointF(*x, *y), font, match.captured(5));

        out += svg.mid(copied, match.capturedStart() - copied);
        out += QStringLiteral("<path d=\"%1\"/><!-- %2 -->")
                   .arg(QString::fromStdString(pathData(glyphs)), match.captured(5));
        copied = match.capturedEnd();
    }
    out += svg.mid(copied);
    if (out.contains(QStringLiteral("<text"))) {
        return fail("a <text> of another form in " + std::string(argv[1]));
    }

    QFile result(QString::fromLocal8Bit(argv[2]));
    if (!result.open(QIODevice::WriteOnly) || result.write(out.toUtf8()) < 0) {
        return fail(std::string("cannot write ") + argv[2]);
    }
    return 0;
}
