// A string grid whose in-place editor takes at most StringLength characters.
#pragma once

#include "classlib/Grids.h"

namespace hourwick {

class THWStringGrid : public classlib::TStringGrid {
  CLASSLIB_CLASS(THWStringGrid, classlib::TStringGrid)

 public:
  explicit THWStringGrid(classlib::TComponent* AOwner) : TStringGrid(AOwner) {}

  int StringLength = 0;

 protected:
  int GetEditLimit() override { return StringLength; }
};

// Makes the grid known to the form reader (once; any later call does nothing).
void RegisterHWStringGrid();

}  // namespace hourwick
