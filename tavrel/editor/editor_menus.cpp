// Until the layer offers pop-up menus the editor has none: every command is
// reached through its accelerator, and the pickup state shows on the list
// alone (the picked-up record's emphasis).
#include "editor/editor_menus.h"

void LoadEditorMenus(void) {}

void DestroyEditorMenus(void) {}

void ShowPickupInMenus(BOOL) {}

void PopupEditorMenu(HWND, PUSERRECORD) {}
