// The dialogs that remember their position keep it where the main window
// keeps its own: an INI file (with "noreg") or a registry key. Windows only.
#pragma once

#include <string>

#include "Placement.h"

namespace dialora {

inline void UsePlacementStore(TFormPlacement* placement, const std::string& store, bool useRegistry) {
  if (!placement) return;
  placement->UseRegistry = useRegistry;
  placement->SetIniFileName(store);
}

}  // namespace dialora
