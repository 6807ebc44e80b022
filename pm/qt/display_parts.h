// What the backend (qt_backend.cpp) calls in the other files of the display:
// key and focus input, the statics' own painting, presentation space lines
// and the palette's colours.
#pragma once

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

} // namespace pm::qt
