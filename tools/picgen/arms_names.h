// Each coat of arms said in plain Hungarian words, and the names file the game reads them from.
#pragma once

#include <string>

#include "armory.h"

namespace picgen {

// As "vörös mezőben arany oroszlán" would say it: the field, what lies on it, and how many.
std::string armsName(const Blazon& blazon);

// cimerek/nevek.txt under the folder: line k+1 names vmk.bmp, UTF-8, each line ending in a line feed.
// Throws if two arms would share a name, so that no two cards sound alike.
void writeArmsNames(const std::string& folder);

}  // namespace picgen
