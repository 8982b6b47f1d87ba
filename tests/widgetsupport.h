#pragma once

#include <QtTest>

#include <memory>

#include "app/menus.h"
#include "app/program.h"

namespace testing_support {

// Qt Test data: a column "window" with one row per window of the window table, named after it.
inline void addWindowRows() {
    QTest::addColumn<QString>("window");
    for (const core::WindowLayout* layout : app::windowTable()) {
        QTest::newRow(layout->name) << QString::fromUtf8(layout->name);
    }
}

// The program as the windows run it, but a failed calculation shows no message box and the
// end of the program ends nothing, so that a test neither waits on a dialog nor quits.
inline std::unique_ptr<app::Program> quietProgram() {
    return std::make_unique<app::Program>(app::Program::Hooks{
        .failed = [](app::Window&, const char*, core::CalcErrorKind) {}, .ended = [] {}});
}

}  // namespace testing_support
