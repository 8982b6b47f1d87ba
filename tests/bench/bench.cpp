// Figures for the number rules, a Calculate click, starting the program and the first show
// of each window.
//   QT_QPA_PLATFORM=offscreen build/bin/equipgeom-bench

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "app/figurearea.h"
#include "app/program.h"
#include "core/number.h"

namespace {

// Clicks "window.button" of a running program.
void clickTarget(app::Program& program, std::string_view target) {
    const size_t dot = target.find('.');
    program.registry().window(target.substr(0, dot)).button(target.substr(dot + 1))->click();
}

// Notes when each of some widgets has been painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const QList<QWidget*>& widgets) : pending_(widgets.size()) {
        for (QWidget* widget : widgets) widget->installEventFilter(this);
    }
    bool allPainted() const { return pending_ == 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && painted_.insert(watched).second) --pending_;
        return false;
    }

private:
    qsizetype pending_;
    std::set<QObject*> painted_;
};

void leadingNumber(benchmark::State& state) {
    const char* texts[] = {"1000", "12abc", " -3.5e2mm", "", "0.666666666666667"};
    for (auto _ : state) {
        for (const char* text : texts) benchmark::DoNotOptimize(core::leadingNumber(text));
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(leadingNumber);

void strictNumber(benchmark::State& state) {
    const char* texts[] = {"1000", " 7 ", "-0.25", "1.79769313486232E+308", "0.666666666666667"};
    for (auto _ : state) {
        for (const char* text : texts) benchmark::DoNotOptimize(core::strictNumber(text));
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(strictNumber);

void numberText(benchmark::State& state) {
    const double values[] = {498.162338582, 2.0 / 3, 150, -1.5e300, 0.00001};
    for (auto _ : state) {
        for (const double value : values) benchmark::DoNotOptimize(core::numberText(value));
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(numberText);

// A click on tt's Calculate, through the same path as the mouse and the scenario runner:
// the button's click, the handler, three reads and two writes into the line edits.
void shellClick(benchmark::State& state) {
    app::Program program({.failed = {}, .ended = [] {}});
    program.registry().show("tt");
    app::Window& tt = program.registry().window("tt");
    tt.field("d")->setText("1000");
    tt.field("bh")->setText("10");
    tt.field("h")->setText("2000");
    QAbstractButton* calculate = tt.button("计算");
    for (auto _ : state) calculate->click();
    if (tt.field("ttzl")->text() != QStringLiteral("498.162338582")) state.SkipWithError("wrong");
    program.registry().hide("tt");
}
BENCHMARK(shellClick);

// From the click on a menu button to the first paint of a calculator window that was
// never shown before: making it from its table, showing it, parsing and drawing its figures.
// Each round starts a new program, so every show is a first show.
void firstShow(benchmark::State& state, std::vector<const char*> route) {
    const char* target = route.back();
    route.pop_back();
    for (auto _ : state) {
        state.PauseTiming();
        auto program =
            std::make_unique<app::Program>(app::Program::Hooks{.failed = {}, .ended = [] {}});
        program->start();
        for (const char* step : route) clickTarget(*program, step);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        clickTarget(*program, target);
        app::Window& shown = program->registry().window(program->registry().visibleNames().front());
        QList<QWidget*> painted{&shown};  // a menu without figures: the window itself
        for (app::FigureArea* figure : shown.findChildren<app::FigureArea*>())
            painted.append(figure);
        PaintWatch watch(painted);
        QElapsedTimer waited;
        waited.start();
        while (!watch.allPainted() && waited.elapsed() < 5000) QCoreApplication::processEvents();
        if (!watch.allPainted()) state.SkipWithError("the figures were never painted");

        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(firstShow, ttjg, {"js.ttjg1"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstShow, tt, {"js.ttjg1", "ttjg.tt1"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstShow, ttsjg, {"js.ttjg1", "ttjg.ttsjg1"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstShow, ftsjg, {"js.ttjg1", "ttjg.ftjg1"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstShow, ftwg, {"js.ttjg1", "ttjg.ftwjg"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstShow, wgwg, {"js.ttjg1", "ttjg.Command4"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstShow, sxgxjs, {"js.sxgx"})->Unit(benchmark::kMillisecond);

// Making and showing the start window of a new program, against a bare window of the same
// size: what the layout tables and the builder add to start-up.
void startProgram(benchmark::State& state) {
    for (auto _ : state) {
        app::Program program({.failed = {}, .ended = [] {}});
        program.start();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(startProgram)->Unit(benchmark::kMicrosecond);

void bareWindow(benchmark::State& state) {
    for (auto _ : state) {
        QWidget window;
        window.resize(312, 213);
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(bareWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::configureApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
