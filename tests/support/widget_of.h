// The Qt widget behind a window, for tests that look at what is shown. The
// display backend tags each widget with the handle of its window.
#pragma once

#include "pm/types.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace testsupport {

inline QWidget* widgetOf(HWND hwnd) {
    for (QWidget* w : QApplication::allWidgets()) {
        const QVariant v = w->property("pmHwnd");
        if (v.isValid() && v.toUInt() == hwnd) {
            return w;
        }
    }
    return nullptr;
}

} // namespace testsupport
