// The globals the panels and a run share, back to their values at process
// start: the event table and preferences, the run state and its record, the
// launcher's last start, the window system handles, icons, window list entry
// and trash can, and the main panel's handles; a shutdown inhibitor still
// held is released. The list editor's own state is not among them: every
// opening of the editor starts it afresh (ResetEditorState). Tests start and
// end with it.
#pragma once

void ResetAppState(void);
