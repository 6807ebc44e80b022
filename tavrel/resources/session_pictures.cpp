// The session pictures: a monitor for a full-screen session, a window for a
// windowed one; OS/2 sessions show a blue screen, DOS sessions a black one.
#include "resources/pointer_images.h"

namespace tavrel::pictures {

// The pictures are built from macros so that adjacent string literals join into one constant while
// compiling; arguments must therefore be string literals too. This opens the svg element, and the
// last piece of each picture has to close it.
#define SVG_OPEN                                                                                   \
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"
// The colour lands between the quotes of the fill attribute: "#000000" gives fill="#000000". The
// screen covers x 4 to 28 and y 5 to 21, and whatever is drawn on it must follow this macro, as
// later shapes cover earlier ones.
#define MONITOR(screen)                                                                            \
    R"(<rect x="1.5" y="2.5" width="29" height="21" rx="2" fill="#3b3b3b" stroke="#1e1e1e"/>)"     \
    R"(<rect x="4" y="5" width="24" height="16" fill=")" screen R"("/>)"                           \
    R"(<path d="M12 23.5h8l1.5 4h-11z" fill="#6a6a6a"/>)"                                          \
    R"(<rect x="7" y="27" width="18" height="3" rx="1.5" fill="#3b3b3b"/>)"
// The body is painted first and the title bar over it, down to y 10, so contents belong below
// that. The two light boxes at the right end are the title bar's buttons.
#define WINDOW(title, body)                                                                        \
    R"(<rect x="1.5" y="3.5" width="29" height="25" rx="1.5" fill=")" body                         \
    R"(" stroke="#202020"/>)"                                                                      \
    R"(<rect x="2" y="4" width="28" height="6" fill=")" title R"("/>)"                             \
    R"(<rect x="24.5" y="5.5" width="4" height="3" fill="#e8e8e8"/>)"                              \
    R"(<rect x="19.5" y="5.5" width="4" height="3" fill="#e8e8e8"/>)"
// Draws a ">" sign. dy is the y of its upper end, not an offset, and is pasted into the path as
// text: "8.5" gives the points (7.5, 8.5), (11.5, 12) and (7.5, 15.5).
#define PROMPT(color, dy)                                                                          \
    R"(<path d="M7.5 )" dy R"(l4 3.5-4 3.5" fill="none" stroke=")" color                           \
    R"(" stroke-width="2" stroke-linecap="square"/>)"

// The OS/2 cursor is a flat bar, 7 by 2, and the DOS one a block, 4 by 3; both end at y 16, level
// with the foot of the prompt.
const char* const kOs2FullScreen = SVG_OPEN MONITOR("#1f47a3")
    PROMPT("#ffffff", "8.5") R"(<rect x="14" y="14" width="7" height="2" fill="#ffffff"/></svg>)";

const char* const kDosFullScreen = SVG_OPEN MONITOR("#000000")
    PROMPT("#c8c8c8", "8.5") R"(<rect x="14" y="13" width="4" height="3" fill="#c8c8c8"/></svg>)";

// Prompt and cursor sit 5.5 lower than on the monitor, to clear the title bar: 8.5 becomes 14 and
// the bar's 14 becomes 19.5.
const char* const kOs2Window = SVG_OPEN WINDOW("#2f66b8", "#1f47a3")
    PROMPT("#ffffff", "14") R"(<rect x="14" y="19.5" width="7" height="2" fill="#ffffff"/></svg>)";

// The same shift of 5.5 takes the block cursor from 13 to 18.5.
const char* const kDosWindow = SVG_OPEN WINDOW("#808080", "#000000")
    PROMPT("#c8c8c8", "14") R"(<rect x="14" y="18.5" width="4" height="3" fill="#c8c8c8"/></svg>)";

// Three small windows cascaded inside a larger one.
const char* const kWinOs2 = SVG_OPEN WINDOW(
    "#1d7c7c",
    "#f4f4f4") R"(<rect x="5" y="12" width="12" height="8" fill="#ffffff" stroke="#b22222"/>)"
               R"(<rect x="5" y="12" width="12" height="2.5" fill="#b22222"/>)"
               R"(<rect x="10" y="16" width="12" height="8" fill="#ffffff" stroke="#2e8b57"/>)"
               R"(<rect x="10" y="16" width="12" height="2.5" fill="#2e8b57"/>)"
               R"(<rect x="15" y="19" width="12" height="7" fill="#ffffff" stroke="#d4a017"/>)"
               R"(<rect x="15" y="19" width="12" height="2.5" fill="#d4a017"/></svg>)";

// A window with nothing in it: a program that brings no icon of its own.
const char* const kNoApp = SVG_OPEN WINDOW(
    "#8c8c8c",
    "#ffffff") R"(<rect x="6.5" y="13.5" width="19" height="11" fill="none" stroke="#9a9a9a" )"
               R"(stroke-dasharray="2 2"/></svg>)";

#undef SVG_OPEN
#undef MONITOR
#undef WINDOW
#undef PROMPT

} // namespace tavrel::pictures
