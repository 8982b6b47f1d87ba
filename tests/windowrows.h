#pragma once

#include <QtTest>

#include "app/menus.h"

namespace testing_support {

// Qt Test data: a column "window" with one row per window of the window table, named after it.
inline void addWindowRows() {
    QTest::addColumn<QString>("window");
    for (const core::WindowLayout* layout : app::windowTable()) {
        QTest::newRow(layout->name) << QString::fromUtf8(layout->name);
    }
}

}  // namespace testing_support
