// The visual styles of newer systems: the program's manifest asks for
// version 6 of the common controls, and this starts them.
#pragma once

namespace reminder {

// Called first thing at start, before any window is made.
void InitXPTheme();

}  // namespace reminder
