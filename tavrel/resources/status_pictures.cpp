// The program's own picture, the enabled mark, the two start protocols
// (clock and hourglass) and the trash can.
#include "resources/pointer_images.h"

namespace tavrel::pictures {

// Macros end with their source file, so this one is defined here as well. It leaves the svg
// element open, and each picture's last literal closes it.
#define SVG_OPEN                                                                                   \
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">)"

// A list of programs with a start and a stop mark.
const char* const kTavrel = SVG_OPEN
    R"(<rect x="1.5" y="1.5" width="29" height="29" rx="5" fill="#2a5d9f" stroke="#123a6b"/>)"
    R"(<rect x="5" y="6" width="22" height="20" rx="1.5" fill="#f6f2e6"/>)"
    R"(<path d="M8 10.5h9M8 15.5h9M8 20.5h9" stroke="#2a5d9f" stroke-width="2.2"/>)"
    R"(<path d="M20 8l5.5 3.5-5.5 3.5z" fill="#2e9e47"/>)"
    R"(<rect x="20.5" y="17.5" width="5" height="5" fill="#c8102e"/></svg>)";

// The tick goes from (9, 16.5) to (14, 21.5) and up to (23, 10.5). In "9-11" the minus sign also
// separates the two numbers.
const char* const kEnabled = SVG_OPEN
    R"(<circle cx="16" cy="16" r="13.5" fill="#2e9e47" stroke="#1b6b2e" stroke-width="1.5"/>)"
    R"(<path d="M9 16.5l5 5 9-11" fill="none" stroke="#ffffff" stroke-width="3.5" )"
    R"(stroke-linecap="round" stroke-linejoin="round"/></svg>)";

// With half its 2.5 stroke the rim reaches 14.75 from the centre, just inside the 32 unit grid.
// The red hub comes last, to cover the point where the hands meet.
const char* const kClock = SVG_OPEN
    R"(<circle cx="16" cy="16" r="13.5" fill="#fdfdf5" stroke="#2b2b2b" stroke-width="2.5"/>)"
    R"(<path d="M16 4.5v3M16 24.5v3M4.5 16h3M24.5 16h3" stroke="#2b2b2b" stroke-width="2"/>)"
    R"(<path d="M16 16V8.5M16 16l5.5 3.5" stroke="#1f47a3" stroke-width="2.4" )"
    R"(stroke-linecap="round"/><circle cx="16" cy="16" r="1.6" fill="#c8102e"/></svg>)";

// The outline narrows to x 15 to 17 at y 16, halfway between the two caps. Its path is split over
// two literals and may be joined without a space, because the second begins with a minus sign. The
// sand is drawn after the glass, or the glass would hide it.
const char* const kWait =
    SVG_OPEN R"(<rect x="7" y="2" width="18" height="3" rx="1" fill="#7a5a1e"/>)"
             R"(<rect x="7" y="27" width="18" height="3" rx="1" fill="#7a5a1e"/>)"
             R"(<path d="M9.5 5h13c0 6-4.5 8.5-5.5 11 1 2.5 5.5 5 5.5 11h-13c0-6 4.5-8.5 5.5-11)"
             R"(-1-2.5-5.5-5-5.5-11z" fill="#eaf2fb" stroke="#5c7a99" stroke-width="1.2"/>)"
             R"(<path d="M12 9h8c-1 2-3 3.5-4 5.5-1-2-3-3.5-4-5.5z" fill="#d9a441"/>)"
             R"(<path d="M11 26.5c0-3 3-5 5-5.5 2 .5 5 2.5 5 5.5z" fill="#d9a441"/></svg>)";

// The can narrows by 1.8 on each side, from x 7 to 25 at the top to 8.8 to 23.2 at y 29. The
// bottom left corner is an absolute H8.8, so a change of the slope must be made there too.
const char* const kTrash = SVG_OPEN
    R"(<rect x="5" y="6" width="22" height="3.5" rx="1" fill="#8d969e" stroke="#4a5259"/>)"
    R"(<rect x="12.5" y="3" width="7" height="3" rx="1" fill="none" stroke="#4a5259" )"
    R"(stroke-width="1.5"/>)"
    R"(<path d="M7 10.5h18l-1.8 18.5H8.8z" fill="#b7bfc6" stroke="#4a5259"/>)"
    R"(<path d="M12 13.5v12.5M16 13.5v12.5M20 13.5v12.5" stroke="#4a5259" stroke-width="1.5"/>)"
    R"(</svg>)";

#undef SVG_OPEN

} // namespace tavrel::pictures
