// What the backend (qt_backend.cpp) calls in the other files of the display:
// key and focus input, the statics' own painting, presentation space lines
// the palette's colours and the desktop's file dialog.
#pragma once

#include "core/file_dialog.h"
#include "core/window.h"

class QFocusEvent;
class QKeyEvent;
class QObject;
class QPainter;

namespace pm::qt {

bool translateKey(QObject* target, QKeyEvent* e);
void translateFocus(QObject* target, QFocusEvent* e);
void paintStatic(pm::core::Window& w, QPainter& p);
bool drawWindowLine(pm::core::Window& w, const POINTL& from, const POINTL& to, ULONG rgb);
ULONG paletteColor(const pm::core::Window& w, bool foreground);
bool showDesktopFileDialog(HWND dialog, const pm::core::FileDialogRequest& request);
void closeDesktopFileDialog(HWND dialog);

} // namespace pm::qt
