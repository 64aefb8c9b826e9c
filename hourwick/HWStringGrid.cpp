#include "HWStringGrid.h"

namespace hourwick {

CLASSLIB_DESCRIBE(THWStringGrid, c) {
  c.Property("StringLength", &THWStringGrid::StringLength).Default(0);
}

void RegisterHWStringGrid() {
  static const bool registered = (classlib::RegisterClass(THWStringGrid::StaticClass()), true);
  (void)registered;
}

}  // namespace hourwick
