/*
 * Fills a resource set's string table, keyed by the IDS_ ids, with the product details and the
 * messages that windows share.
 */
#include "resources/resources.h"
#include "resources/tavrel_ids.h"

namespace tavrel {

void addStrings(pm::ResourceSet& set) {
    // TavrelMain makes this text the frame's title, and the end-to-end tests find the main panel
    // by it.
    set.strings[IDS_PRODUCT] = "Tavrel";
    set.strings[IDS_VERSION] = "Version 00.03.000 for OS/2 v3.x";
    set.strings[IDS_UNUSED] = "";
    set.strings[IDS_NOTICE] = "Copyright (c) 2026 the Tavrel developers. All rights reserved.";
    set.strings[IDS_AUTHOR] = "Written by the Tavrel team for the Linux desktop.";
    set.strings[IDS_DATE] = "Released December 16, 2026";
    set.strings[IDS_TITLE_EMPTY] = "The Decription Field needs to be filled in.";
    set.strings[IDS_TITLE_USED] = "The Decription specified is already being used.";
    set.strings[IDS_NOTHING_ADDED] = "Nothing was added.";
}

} // namespace tavrel
