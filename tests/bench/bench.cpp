// Figures for the number rules, a Calculate click, and starting the program.
//   QT_QPA_PLATFORM=offscreen build/bin/equipgeom-bench

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include "app/program.h"
#include "core/number.h"

namespace {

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
