// Panels, bevels, shapes, images, paint boxes, splitters and timers.
#pragma once

#include <memory>
#include <string>

#include "classlib/Controls.h"
#include "classlib/StdCtrls.h"

namespace classlib {

CLASSLIB_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
CLASSLIB_ENUM(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
CLASSLIB_ENUM(TBevelStyle, bsLowered, bsRaised)

// Draws a 3-D frame of one cut (lowered or raised) of the given width;
// the rectangle shrinks by it.
void Frame3D(TCanvas* canvas, RECT& rect, TColor topLeft, TColor bottomRight, int width);

class TBevel : public TGraphicControl {
  CLASSLIB_CLASS(TBevel, TGraphicControl)

 public:
  explicit TBevel(TComponent* AOwner);
  TBevelShape GetShape() const { return FShape; }
  void SetShape(TBevelShape v);
  TBevelStyle GetStyle() const { return FStyle; }
  void SetStyle(TBevelStyle v);

 protected:
  void Paint() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

class TCustomPanel : public TCustomControl {
  CLASSLIB_CLASS(TCustomPanel, TCustomControl)

 public:
  explicit TCustomPanel(TComponent* AOwner);
  TBevelCut GetBevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut v);
  TBevelCut GetBevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut v);
  int GetBevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int v);
  int GetBorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v);
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void AdjustClientRect(RECT& rect) override;
  void Paint() override;

 private:
  TBevelCut FBevelInner = bvNone, FBevelOuter = bvRaised;
  int FBevelWidth = 1, FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
};

class TPanel : public TCustomPanel {
  CLASSLIB_CLASS(TPanel, TCustomPanel)

 public:
  explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

CLASSLIB_ENUM(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)

class TShape : public TGraphicControl {
  CLASSLIB_CLASS(TShape, TGraphicControl)

 public:
  explicit TShape(TComponent* AOwner);
  ~TShape() override;
  TShapeType GetShape() const { return FShape; }
  void SetShape(TShapeType v);
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* v) { FPen->Assign(v); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* v) { FBrush->Assign(v); }

 protected:
  void Paint() override;

 private:
  TShapeType FShape = stRectangle;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TBrush> FBrush;
};

class TImage : public TGraphicControl {
  CLASSLIB_CLASS(TImage, TGraphicControl)

 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* v) { FPicture->Assign(v); }
  bool GetStretch() const { return FStretch; }
  void SetStretch(bool v);
  bool GetCenter() const { return FCenter; }
  void SetCenter(bool v);
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool v);
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  // The picture's bitmap as a canvas (an empty picture becomes a bitmap of
  // the control's size).
  TCanvas* Canvas();
  HPALETTE GetPalette() override;

 protected:
  void Paint() override;

 private:
  void PictureChanged();
  std::unique_ptr<TPicture> FPicture;
  bool FStretch = false, FCenter = false, FTransparent = false, FAutoSize = false;
};

class TPaintBox : public TGraphicControl {
  CLASSLIB_CLASS(TPaintBox, TGraphicControl)

 public:
  explicit TPaintBox(TComponent* AOwner);
  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};

class TSplitter : public TGraphicControl {
  CLASSLIB_CLASS(TSplitter, TGraphicControl)

 public:
  explicit TSplitter(TComponent* AOwner);
  int MinSize = 30;
  TNotifyEvent OnMoved;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  TControl* FindControl();
  TControl* FControl = nullptr;
  POINT FDownPos{};
  bool FDragging = false;
};

// A group of radio buttons made from a list of captions.
class TCustomRadioGroup : public TCustomGroupBox {
  CLASSLIB_CLASS(TCustomRadioGroup, TCustomGroupBox)

 public:
  explicit TCustomRadioGroup(TComponent* AOwner);
  ~TCustomRadioGroup() override;
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* items) { FItems->Assign(items); }
  int GetItemIndex() const { return FItemIndex; }
  void SetItemIndex(int v);
  int GetColumns() const { return FColumns; }
  void SetColumns(int v);
  // The button of an item (made by the group, not streamed).
  TRadioButton* Buttons(int index) const { return FButtons.at(index); }
  void WndProc(TMessage& message) override;

 protected:
  void Loaded() override;
  void Resize() override;

 private:
  void UpdateButtons();
  void ArrangeButtons();
  std::unique_ptr<TStringList> FItems;
  std::vector<TRadioButton*> FButtons;
  int FItemIndex = -1, FColumns = 1;
  bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
  CLASSLIB_CLASS(TRadioGroup, TCustomRadioGroup)

 public:
  explicit TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
};

// One page of a notebook; its caption is its name in the notebook.
class TPage : public TCustomControl {
  CLASSLIB_CLASS(TPage, TCustomControl)

 public:
  explicit TPage(TComponent* AOwner);
  // A page that is not shown makes its window, and its controls theirs,
  // when it first shows: a window opens at the cost of the page it shows.
  bool ChildHandlesWait() const override { return !FVisible; }
  bool HandleWaits() const override { return !FVisible; }
};

// Pages on top of each other, one showing, chosen by index or by caption.
class TNotebook : public TCustomControl {
  CLASSLIB_CLASS(TNotebook, TCustomControl)

 public:
  explicit TNotebook(TComponent* AOwner);
  int PageCount() const;
  TPage* Pages(int index) const;
  int GetPageIndex() const { return FPageIndex; }
  void SetPageIndex(int v);
  std::string GetActivePage() const;
  void SetActivePage(const std::string& caption);
  TNotifyEvent OnPageChanged;

 protected:
  void Loaded() override;
  void ShowControl(TControl* control) override;
  void WndProc(TMessage& message) override;

 private:
  void ShowPage();
  int FPageIndex = 0;
};

// A window-message timer on a hidden window.
class TTimer : public TComponent {
  CLASSLIB_CLASS(TTimer, TComponent)

 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool v);
  unsigned GetInterval() const { return FInterval; }
  void SetInterval(unsigned v);
  // Runs on each tick while the timer is enabled; a handler may free its
  // own timer.
  TNotifyEvent OnTimer;
  HWND WindowHandle() const { return FWindow; }

 protected:
  void Loaded() override;

 private:
  void UpdateTimer();
  HWND FWindow = nullptr;
  bool FEnabled = true;
  unsigned FInterval = 1000;
};

}  // namespace classlib
