// The tool bar: a tool window that lines up its buttons and separators, in
// one line while docked and in wrapped lines while floating, and whose
// floating width snaps to the widths at which those lines wrap.
#pragma once

#include <vector>

#include "ToolWnd.h"
#include "classlib/Controls.h"

namespace dialora {

struct TBarOptions {
  // After a form resource is read the order follows the design positions.
  bool SortOnLoad = true;
  // Only a form designer that edits the bar looks at it.
  bool DesignKeepOrder = true;
};

class TToolbarSep;

class TCustomToolbar : public TCustomToolWindow {
  CLASSLIB_CLASS(TCustomToolbar, TCustomToolWindow)

 public:
  explicit TCustomToolbar(classlib::TComponent* AOwner);
  ~TCustomToolbar() override;

  // The client right edge at which a floating bar wraps; 0: none.
  int FloatRightX = 0;
  TBarOptions BarOptions;

  int BarThickness(TDockAxis orientation) override;
  void SmallestFloatingSize(int& minWidth, int& minHeight) override;
  void ArrangeBarItems(bool canMoveControls, TDockAxis previousOrientation, TDock* dockingTo,
                       POINT& newClientSize) override;
  bool PressPassesThrough(classlib::TControl* control) override;
  void ReadExtraPosition(const TPositionReadInt& readInt, const TPositionReadString& readString,
                         void* data) override;
  void WriteExtraPosition(const TPositionWriteInt& writeInt, const TPositionWriteString& writeString,
                          void* data) override;

  // The bar's controls in the order they are laid out.
  const std::vector<classlib::TControl*>& OrderList() const { return FOrderList; }
  // Where the wrapped lines of a floating bar begin, and whether the line
  // before each is etched.
  struct TLineSeparator {
    int Y;
    bool Blank;
  };
  const std::vector<TLineSeparator>& LineSeparators() const { return FLineSeparators; }
  // The client sizes a floating bar may take, with their frame, as the last
  // sizing loop collected them.
  const std::vector<POINT>& SizingSizes() const { return FSizes; }
  // A press on a separator starts what a press on the bar itself would.
  void SeparatorPressed(classlib::TShiftState shift, POINT screen);
  void WndProc(classlib::TMessage& message) override;

 protected:
  void FillWindowTraits(TToolWindowTraits& traits) override;
  void AfterLoaded() override;
  void SizingStarted(int zone) override;
  void SizingStep(RECT& rect, const RECT& startRect) override;
  void SizingFinished(bool accepted) override;
  void Paint() override;
  void Resize() override;

 private:
  struct TGroup {
    std::vector<classlib::TControl*> Controls;
    int Width = 0, Height = 0;
  };
  void CleanOrderList();
  std::vector<TGroup> BuildGroups();
  std::vector<classlib::TControl*> FOrderList;
  bool FOrderDirty = false;
  std::vector<TGroup> FGroups;
  std::vector<TLineSeparator> FLineSeparators;
  // The sizing loop's data.
  struct TSizeChoice {
    POINT Size;
    bool Unwrapped;
  };
  std::vector<TSizeChoice> FSizeChoices;
  std::vector<POINT> FSizes;
  int FSizeZone = -1;
  int FNewFloatRightX = 0;
  bool FSizeChanged = false, FLastInside = true;
  int FSnap = 12;
};

class TToolbar : public TCustomToolbar {
  CLASSLIB_CLASS(TToolbar, TCustomToolbar)

 public:
  explicit TToolbar(classlib::TComponent* AOwner) : TCustomToolbar(AOwner) {}
};

class TToolbarSep : public classlib::TGraphicControl {
  CLASSLIB_CLASS(TToolbarSep, classlib::TGraphicControl)

 public:
  explicit TToolbarSep(classlib::TComponent* AOwner);

  bool GetBlank() const { return FBlank; }
  void SetBlank(bool value);
  int GetSizeHorz() const { return FSizeHorz; }
  void SetSizeHorz(int value);
  int GetSizeVert() const { return FSizeVert; }
  void SetSizeVert(int value);

  void SetParent(classlib::TWinControl* parent) override;

 protected:
  void Paint() override;
  void MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;

 private:
  void Rearrange();
  bool FBlank = false;
  int FSizeHorz = 6, FSizeVert = 6;
};

// The dock, the bar, its separator and its button, for form resources.
void RegisterToolbarClasses();

}  // namespace dialora
