// The time tracker's own texts and the texts it shows: a language module may
// replace each one, but only with a text that the program can use in its
// place. The data file's name is never taken from a module.
#pragma once

#include <string>

#include "HWStrings.h"

namespace hourwick {

// The program's own (English) text of that number; empty for a number the
// program does not have.
const char* BuiltInText(unsigned Ident);

// The text of that number as the program shows it: the resource module's
// (a language module's once one is loaded), unless the module lacks it or its
// format directives do not take the same arguments as the built-in text's
// (a translated format string is another file's data, and a mismatch would
// make the formatter read arguments that are not there); then the built-in
// text.
std::string HWText(unsigned Ident);

}  // namespace hourwick
