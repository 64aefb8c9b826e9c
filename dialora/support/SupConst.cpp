#include <classlib/WinApi.h>

#include "SupConst.h"

#include <classlib/Forms.h>

namespace dialora {

void InitSupConst() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  classlib::Screen->SetCursors(CursorHand, LoadCursorA(instance, "CUR_HAND"));
  classlib::Screen->SetCursors(CursorDragHand, LoadCursorA(instance, "CUR_DRAG"));
}

}  // namespace dialora
