// The program's pointer pictures as SVG documents, drawn on a 32 by 32 grid
// and rendered at each size the pointer resource lists.
#pragma once

namespace tavrel::pictures {
extern const char* const kTavrel;
extern const char* const kEnabled;
extern const char* const kOs2FullScreen;
extern const char* const kOs2Window;
extern const char* const kDosFullScreen;
extern const char* const kDosWindow;
extern const char* const kWinOs2;
extern const char* const kClock;
extern const char* const kWait;
extern const char* const kNoApp;
extern const char* const kTrash;
} // namespace tavrel::pictures
