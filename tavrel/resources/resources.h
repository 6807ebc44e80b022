// The program's resources. `main` binds them to the layer with a
// pm::ResourceModule; tests bind them, or a set of their own, the same way.
#pragma once

#include "pm/resources.h"

namespace tavrel {
// Each adds its part of the program's resources.
void addStrings(pm::ResourceSet& set);
void addMainPanel(pm::ResourceSet& set);
void addEnginePanel(pm::ResourceSet& set);
void addAboutBox(pm::ResourceSet& set);
void addSDMethodDialog(pm::ResourceSet& set);
void addSessionDialog(pm::ResourceSet& set);
void addEventItemDialog(pm::ResourceSet& set);
void addPointers(pm::ResourceSet& set);
const pm::ResourceSet& resources();
} // namespace tavrel
