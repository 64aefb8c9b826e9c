// The standard controls: labels, edits, memos, buttons, check boxes, radio
// buttons, group boxes, combo boxes, list boxes and scroll bars. All but the
// label are real windows of the system classes, so that tests and other
// processes read them with the ordinary messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "classlib/Controls.h"

namespace classlib {

class TCustomLabel : public TGraphicControl {
  CLASSLIB_CLASS(TCustomLabel, TGraphicControl)

 public:
  explicit TCustomLabel(TComponent* AOwner);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  TTextLayout GetLayout() const { return FLayout; }
  void SetLayout(TTextLayout v);
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  bool GetTransparent() const { return !ControlStyle.Contains(csOpaque); }
  void SetTransparent(bool v);
  bool GetShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool v);
  TWinControl* GetFocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* control);
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void TextChanged() override;
  void AdjustBounds();
  // Draws the caption into the canvas; with calcRect only measures.
  void DoDrawText(RECT& rect, UINT flags);

  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FAutoSize = true;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
  CLASSLIB_CLASS(TLabel, TCustomLabel)

 public:
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

// Edits and memos.
CLASSLIB_ENUM(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)
CLASSLIB_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

class TCustomEdit : public TWinControl {
  CLASSLIB_CLASS(TCustomEdit, TWinControl)

 public:
  explicit TCustomEdit(TComponent* AOwner);
  int GetMaxLength() const { return FMaxLength; }
  void SetMaxLength(int v);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v);
  char GetPasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char v);
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);
  TEditCharCase GetCharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase v);
  bool AutoSelect = true;
  bool HideSelection = true;
  bool GetModified();
  void SetModified(bool v);

  int GetSelStart();
  void SetSelStart(int v);
  int GetSelLength();
  void SetSelLength(int v);
  std::string GetSelText();
  void SetSelText(const std::string& text);
  void SelectAll();
  void ClearSelection();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Clear() { SetText(""); }
  void Undo();
  bool CanUndo();

  TNotifyEvent OnChange;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  virtual void Change();
  void DoEnter() override;

  int FMaxLength = 0;
  bool FReadOnly = false;
  char FPasswordChar = 0;
  TBorderStyle FBorderStyle = bsSingle;
  TEditCharCase FCharCase = ecNormal;
  bool FModified = false;
  int FSavedSelStart = 0, FSavedSelLength = 0;
};

class TEdit : public TCustomEdit {
  CLASSLIB_CLASS(TEdit, TCustomEdit)

 public:
  explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};

class TCustomMemo : public TCustomEdit {
  CLASSLIB_CLASS(TCustomMemo, TCustomEdit)

 public:
  explicit TCustomMemo(TComponent* AOwner);
  ~TCustomMemo() override;
  // The lines, read from and written to the window.
  TStrings* Lines() const { return FLines.get(); }
  void SetLines(TStrings* lines) { FLines->Assign(lines); }
  bool GetWantReturns() const { return FWantReturns; }
  void SetWantReturns(bool v) { FWantReturns = v; }
  bool GetWantTabs() const { return FWantTabs; }
  void SetWantTabs(bool v) { FWantTabs = v; }
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  TScrollStyle GetScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle v);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment v);
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  class TMemoStrings;
  std::unique_ptr<TStrings> FLines;
  bool FWantReturns = true, FWantTabs = false, FWordWrap = true;
  TScrollStyle FScrollBars = ssNone;
  TAlignment FAlignment = taLeftJustify;
};

class TMemo : public TCustomMemo {
  CLASSLIB_CLASS(TMemo, TCustomMemo)

 public:
  explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

// Buttons.
class TButtonControl : public TWinControl {
  CLASSLIB_CLASS(TButtonControl, TWinControl)

 public:
  explicit TButtonControl(TComponent* AOwner);
  virtual bool GetChecked() { return false; }
  virtual void SetChecked(bool) {}
  void WndProc(TMessage& message) override;

 protected:
  friend class TControlActionLink;
  // Set while an action sets the state: no click follows then.
  bool FClicksDisabled = false;
};

class TButton : public TButtonControl {
  CLASSLIB_CLASS(TButton, TButtonControl)

 public:
  explicit TButton(TComponent* AOwner);
  bool GetDefault() const { return FDefault; }
  void SetDefault(bool v);
  bool Cancel = false;
  int ModalResult = 0;
  void Click() override;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  bool FDefault = false;
};

CLASSLIB_ENUM(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)
CLASSLIB_ENUM(TLeftRight, taLeft, taRight)

class TCustomCheckBox : public TButtonControl {
  CLASSLIB_CLASS(TCustomCheckBox, TButtonControl)

 public:
  explicit TCustomCheckBox(TComponent* AOwner);
  bool GetChecked() override { return FState == cbChecked; }
  void SetChecked(bool v) override { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState GetState() const { return FState; }
  void SetState(TCheckBoxState v);
  bool AllowGrayed = false;
  TLeftRight GetAlignment() const { return FAlignment; }
  void SetAlignment(TLeftRight v);
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  virtual void Toggle();

  TCheckBoxState FState = cbUnchecked;
  TLeftRight FAlignment = taRight;
};

class TCheckBox : public TCustomCheckBox {
  CLASSLIB_CLASS(TCheckBox, TCustomCheckBox)

 public:
  explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

class TRadioButton : public TButtonControl {
  CLASSLIB_CLASS(TRadioButton, TButtonControl)

 public:
  explicit TRadioButton(TComponent* AOwner);
  bool GetChecked() override { return FChecked; }
  void SetChecked(bool v) override;
  TLeftRight GetAlignment() const { return FAlignment; }
  void SetAlignment(TLeftRight v);
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;

 private:
  bool FChecked = false;
  TLeftRight FAlignment = taRight;
};

// A frame with a caption, painted by the layer (a system group box cannot
// erase its inside under a parent that clips its children).
class TCustomGroupBox : public TCustomControl {
  CLASSLIB_CLASS(TCustomGroupBox, TCustomControl)

 public:
  explicit TCustomGroupBox(TComponent* AOwner);
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void AdjustClientRect(RECT& rect) override;
  void Paint() override;
};

class TGroupBox : public TCustomGroupBox {
  CLASSLIB_CLASS(TGroupBox, TCustomGroupBox)

 public:
  explicit TGroupBox(TComponent* AOwner) : TCustomGroupBox(AOwner) {}
};

// The item list of a list box or combo box: the window's items while it
// exists, a saved copy while it does not.
class TWindowItems;

CLASSLIB_ENUM(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)
class TCanvas;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, RECT Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

// The common part of list boxes and combo boxes: items bound to the window
// and a canvas for owner drawing.
class TListControl : public TWinControl {
  CLASSLIB_CLASS(TListControl, TWinControl)

 public:
  ~TListControl() override;
  TStrings* Items() const;
  void SetItems(TStrings* items);
  TCanvas* Canvas();

 protected:
  TListControl(TComponent* AOwner, bool comboBox);
  // The default face of an owner-drawn item: its text.
  void DefaultDrawItem(int index, RECT rect);
  std::unique_ptr<TWindowItems> FItems;
  std::unique_ptr<TCanvas> FCanvas;
};

class TCustomComboBox : public TListControl {
  CLASSLIB_CLASS(TCustomComboBox, TListControl)

 public:
  explicit TCustomComboBox(TComponent* AOwner);
  int GetItemIndex();
  void SetItemIndex(int index);
  TComboBoxStyle GetStyle() const { return FStyle; }
  void SetStyle(TComboBoxStyle v);
  int GetItemHeight();
  void SetItemHeight(int v);
  int DropDownCount = 8;
  bool GetDroppedDown();
  void SetDroppedDown(bool v);
  bool GetSorted() const { return FSorted; }
  void SetSorted(bool v);
  int GetMaxLength() const { return FMaxLength; }
  void SetMaxLength(int v);
  void Clear();
  std::string GetText() override;
  void SetText(const std::string& text) override;
  void SetBounds(int left, int top, int width, int height) override;

  TNotifyEvent OnChange, OnDropDown, OnCloseUp, OnSelect;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  virtual void Change();
  virtual void DrawItem(int index, RECT rect, TOwnerDrawState state);

 private:
  TComboBoxStyle FStyle = csDropDown;
  int FItemHeight = 16;
  bool FSorted = false;
  int FMaxLength = 0;
  int FSavedIndex = -1;
};

class TComboBox : public TCustomComboBox {
  CLASSLIB_CLASS(TComboBox, TCustomComboBox)

 public:
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

CLASSLIB_ENUM(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable)

class TCustomListBox : public TListControl {
  CLASSLIB_CLASS(TCustomListBox, TListControl)

 public:
  explicit TCustomListBox(TComponent* AOwner);
  int GetItemIndex();
  void SetItemIndex(int index);
  TListBoxStyle GetStyle() const { return FStyle; }
  void SetStyle(TListBoxStyle v);
  bool GetMultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool v);
  bool ExtendedSelect = true;
  int SelCount();
  bool GetSelected(int index);
  void SetSelected(int index, bool v);
  int GetItemHeight();
  void SetItemHeight(int v);
  RECT ItemRect(int index);
  int GetTopIndex();
  void SetTopIndex(int v);
  int ItemAtPos(POINT p, bool existing);
  bool GetSorted() const { return FSorted; }
  void SetSorted(bool v);
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);
  void Clear();

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  virtual void DrawItem(int index, RECT rect, TOwnerDrawState state);
  virtual void MeasureItem(int index, int& height);

 private:
  TListBoxStyle FStyle = lbStandard;
  bool FMultiSelect = false;
  int FItemHeight = 16;
  bool FSorted = false;
  TBorderStyle FBorderStyle = bsSingle;
  int FSavedIndex = -1, FSavedTop = 0;
  std::vector<int> FSavedSelection;
};

class TListBox : public TCustomListBox {
  CLASSLIB_CLASS(TListBox, TCustomListBox)

 public:
  explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

CLASSLIB_ENUM(TScrollBarKind, sbHorizontal, sbVertical)
CLASSLIB_ENUM(TScrollCode, scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll)
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class TScrollBar : public TWinControl {
  CLASSLIB_CLASS(TScrollBar, TWinControl)

 public:
  explicit TScrollBar(TComponent* AOwner);
  TScrollBarKind GetKind() const { return FKind; }
  void SetKind(TScrollBarKind v);
  int GetMin() const { return FMin; }
  int GetMax() const { return FMax; }
  int GetPosition() const { return FPosition; }
  void SetParams(int position, int min, int max);
  void SetMin(int v) { SetParams(FPosition, v, FMax); }
  void SetMax(int v) { SetParams(FPosition, FMin, v); }
  void SetPosition(int v) { SetParams(v, FMin, FMax); }
  int SmallChange = 1, LargeChange = 1;
  TNotifyEvent OnChange;
  TScrollEvent OnScroll;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;

 private:
  TScrollBarKind FKind = sbHorizontal;
  int FMin = 0, FMax = 100, FPosition = 0;
};

}  // namespace classlib
