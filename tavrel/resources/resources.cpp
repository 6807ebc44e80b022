/*
 * Builds the program's resource set on the first call and gives every later caller the same
 * constant set.
 */
#include "resources/resources.h"

namespace tavrel {

const pm::ResourceSet& resources() {
    // The lambda fills a set that can still be changed; after it returns, the set is const.
    static const pm::ResourceSet set = [] {
        pm::ResourceSet s;
        addStrings(s);
        addMainPanel(s);
        addEnginePanel(s);
        addAboutBox(s);
        addSDMethodDialog(s);
        addSessionDialog(s);
        addEventItemDialog(s);
        addPointers(s);
        return s;
    }();
    return set;
}

} // namespace tavrel
