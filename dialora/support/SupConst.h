// The two cursors of the support components, registered in the screen's
// cursor table where any control may name them. Windows only.
#pragma once

#include <classlib/Controls.h>

namespace dialora {

inline constexpr classlib::TCursor CursorHand = 14000;
inline constexpr classlib::TCursor CursorDragHand = 14001;

// Loads "CUR_HAND" and "CUR_DRAG" of the program's own module and registers
// them; a program runs it at start-up.
void InitSupConst();

}  // namespace dialora
