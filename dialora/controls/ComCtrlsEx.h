// A tab control that draws its own tabs (inactive tabs in their own colour
// and font, a marked page, hot tracking, images, rotated captions, disabled
// pages embossed), and the page control built on it: Ctrl+Tab paging,
// accelerators in page captions and tab shifting (dragging the active tab
// onto another moves its page there).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Classes.h"
#include "classlib/Controls.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"

namespace dialora {

CLASSLIB_ENUM(TTabExPosition, tpTopLeft, tpBottomRight)
CLASSLIB_ENUM(TTextRotation, trHorizontal, trVertical)
CLASSLIB_ENUM(TGripAlign, gaLeft, gaRight, gaTop, gaBottom)
CLASSLIB_ENUM(TFloatState, fsFloating, fsDocked)

class TCustomTabExControl;
class TPageExControl;
class TTabExSheet;
class TFloatingForm;

using TDrawTabExEvent = std::function<void(TCustomTabExControl* PageExControl, const std::string& Caption,
                                           int PageIndex, const RECT& Rect)>;
using TTabExFloatEvent = std::function<void(classlib::TObject* Sender, TFloatState FloatState)>;
using TTabExTabTrackEvent = std::function<void(classlib::TObject* Sender, int TabIndex)>;
using TTabExChangingEvent = std::function<void(classlib::TObject* Sender, bool& AllowChange)>;

// The private messages of the tab controls.
constexpr UINT WM_TABEX_DOCKED = WM_USER + 2;
constexpr UINT WM_TABEX_FLOATED = WM_USER + 3;
constexpr UINT WM_TABEX_IMAGES = WM_USER + 4;

// "Tab control access error" with the operation's name.
[[noreturn]] void TabControlError(const std::string& operation);

// The tab captions and their objects, held by the tab window itself.
class TTabStrings : public classlib::TStrings {
  CLASSLIB_CLASS(TTabStrings, classlib::TStrings)

 public:
  explicit TTabStrings(TCustomTabExControl* control) : FControl(control) {}
  std::string Get(int index) const override;
  int GetCount() const override;
  classlib::TObject* GetObject(int index) const override;
  void Put(int index, const std::string& s) override;
  void PutObject(int index, classlib::TObject* obj) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;

 protected:
  void SetUpdateState(bool updating) override;

 private:
  HWND Wnd() const;
  TCustomTabExControl* FControl;
};

class TCustomTabExControl : public classlib::TWinControl {
  CLASSLIB_CLASS(TCustomTabExControl, classlib::TWinControl)

 public:
  explicit TCustomTabExControl(classlib::TComponent* AOwner);
  ~TCustomTabExControl() override;

  TTabStrings* Tabs() const { return FTabs.get(); }
  void SetTabs(classlib::TStrings* tabs) { FTabs->Assign(tabs); }
  int GetTabIndex();
  void SetTabIndex(int index);
  TTabExSheet* GetMarkedPage() const { return FMarkedPage; }
  void SetMarkedPage(TTabExSheet* page);
  classlib::TCustomImageList* GetImages() const { return FImageLink.Images(); }
  void SetImages(classlib::TCustomImageList* images);
  int GetTabWidth() const { return FTabWidth; }
  void SetTabWidth(int value);
  int GetTabHeight() const { return FTabHeight; }
  void SetTabHeight(int value);
  bool GetMultiLine() const { return FMultiLine; }
  void SetMultiLine(bool value);
  bool GetMultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value);
  bool GetFlatButtons() const { return FFlatButtons; }
  void SetFlatButtons(bool value);
  bool GetFlatSeperators();
  void SetFlatSeperators(bool value);
  bool GetFocusButtons() const { return FFocusButtons; }
  void SetFocusButtons(bool value);
  bool HotTrack = false;
  bool GetScrollOpposite() const { return FScrollOpposite; }
  void SetScrollOpposite(bool value);
  TTabExPosition GetTabPosition() const { return FTabPosition; }
  void SetTabPosition(TTabExPosition value);
  bool GetVerticalTabs() const { return FVerticalTabs; }
  void SetVerticalTabs(bool value);
  TTextRotation GetTextRotation() const { return FTextRotation; }
  void SetTextRotation(TTextRotation value);
  bool GetButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(bool value);
  bool AllowTabShifting = false;
  classlib::TColor GetTabInactiveColor() const { return FTabInactiveColor; }
  void SetTabInactiveColor(classlib::TColor color);
  classlib::TFont* TabInactiveFont() const { return FTabInactiveFont.get(); }
  void SetTabInactiveFont(classlib::TFont* font) { FTabInactiveFont->Assign(font); }
  bool GetUseMSDrawing() const { return FUseMSDrawing; }
  void SetUseMSDrawing(bool value);
  int HotTab() const { return FHotTab; }
  classlib::TCanvas* Canvas() const { return FCanvas.get(); }

  classlib::TNotifyEvent OnChange, OnTabShift;
  TTabExChangingEvent OnChanging;
  TDrawTabExEvent OnDrawTab;
  TTabExTabTrackEvent OnTabTrack;

  // Lays the tabs out again after their texts or sizes changed.
  void TabsChanged();
  void UpdateTabSize();
  virtual void RepaintTabs();
  // Draws one tab into the canvas (its own drawing, or OnDrawTab).
  void DrawTab(const std::string& caption, int index, RECT rect);
  // A caption turned a quarter (vertical tabs): a rotated font for
  // TrueType fonts, a turned bitmap for others.
  void DrawRotatedText(const std::string& caption, TTabExPosition position, RECT rect, int a, bool disabled);
  // The way for fonts that cannot turn: the caption is drawn level into a
  // square bitmap, turned, and copied without the tab's colour.
  void DrawRotatedTextAsBitmap(const std::string& caption, TTabExPosition position, RECT rect, int a, bool disabled);

  void WndProc(classlib::TMessage& message) override;

 protected:
  friend class TTabStrings;
  void Loaded() override;
  void CreateParams(classlib::TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void AdjustClientRect(RECT& rect) override;
  virtual void UpdateTabHint(int index) = 0;
  virtual bool CanChange();
  virtual void Change();
  // Whether the page behind a tab is disabled (only pages can be).
  virtual bool TabDisabled(int index);
  void RecreateTabs();
  void ImageListChange();
  // The tab under a client point, -1 for none; follows it as the hot tab.
  void TrackHotTab(POINT client);
  RECT TabRect(int index);

  std::unique_ptr<TTabStrings> FTabs;
  TTabExSheet* FMarkedPage = nullptr;
  int FShiftSource = 0;
  int FHotTab = -1;

 private:
  void CNDrawItem(classlib::TMessage& message);
  bool FPaintFailureReported = false;
  bool ModifyWithoutButtons(const char* what);

  std::unique_ptr<classlib::TControlCanvas> FCanvas;
  std::unique_ptr<classlib::TStringList> FSavedTabs;
  int FSavedTabIndex = -1;
  std::int16_t FTabWidth = 0, FTabHeight = 0;
  bool FMultiLine = false, FMultiSelect = false;
  bool FUpdating = false;
  bool FFlatButtons = false, FFlatSeperators = true, FFocusButtons = false, FScrollOpposite = false;
  TTabExPosition FTabPosition = tpTopLeft;
  bool FVerticalTabs = false;
  TTextRotation FTextRotation = trHorizontal;
  bool FButtonStyle = false;
  classlib::TChangeLink FImageLink;
  classlib::TColor FTabInactiveColor = 10789024;
  std::unique_ptr<classlib::TFont> FTabInactiveFont;
  bool FUseMSDrawing = false;
};

class TPageExControl : public TCustomTabExControl {
  CLASSLIB_CLASS(TPageExControl, TCustomTabExControl)

 public:
  explicit TPageExControl(classlib::TComponent* AOwner);
  ~TPageExControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  // Pages are written in page order, whatever order their windows stand in.
  void GetChildren(const classlib::TGetChildProc& proc, classlib::TComponent* root) override;
  TTabExSheet* Pages(int index) const { return FPages.at(static_cast<size_t>(index)); }
  TTabExSheet* GetActivePage() const { return FActivePage; }
  void SetActivePage(TTabExSheet* page);
  bool RemoveLastTab = false;
  TTabExFloatEvent OnFloatChange;

  void SelectNextPage(bool goForward);
  TTabExSheet* FindNextPage(TTabExSheet* current, bool goForward, bool checkTabVisible);
  void ShowControl(classlib::TControl* control) override;
  bool CanFloatPage() const;

  void WndProc(classlib::TMessage& message) override;

 protected:
  friend class TTabExSheet;
  void CreateHandleDone() override;
  void UpdateTabHint(int index) override;
  void Change() override;
  bool TabDisabled(int index) override;
  void MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void MouseMove(classlib::TShiftState shift, int x, int y) override;
  void MouseUp(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void InsertPage(TTabExSheet* page);
  void RemovePage(TTabExSheet* page);
  void InsertTab(TTabExSheet* page);
  void DeleteTab(TTabExSheet* page);
  void MoveTab(int from, int to);
  void UpdateTab(TTabExSheet* page);
  void UpdateActivePage();
  void ChangeActivePage(TTabExSheet* page);

 private:
  std::vector<TTabExSheet*> FPages;
  TTabExSheet* FActivePage = nullptr;
};

class TTabExSheet : public classlib::TWinControl {
  CLASSLIB_CLASS(TTabExSheet, classlib::TWinControl)

 public:
  explicit TTabExSheet(classlib::TComponent* AOwner);
  ~TTabExSheet() override;

  TPageExControl* GetPageControl() const { return FPageControl; }
  void SetPageControl(TPageExControl* control);
  void SetParent(classlib::TWinControl* parent) override;
  // A page that is not shown makes its window, and its controls theirs,
  // when it first shows: a window of many pages opens at the cost of one.
  bool ChildHandlesWait() const override { return !FVisible; }
  bool HandleWaits() const override { return !FVisible; }
  int GetPageIndex() const;
  void SetPageIndex(int index);
  // -1 while the tab is not showing; else the pages before it that show theirs.
  int TabIndex() const;
  bool GetTabVisible() const { return FTabVisible; }
  void SetTabVisible(bool value);
  bool TabShowing() const { return FTabShowing; }
  int GetImageIndex();
  void SetImageIndex(int index);
  std::string TabHint;
  int StaticPageIndex = -1;
  bool Floating() const { return FFloating; }
  bool GetDragable() const { return FDragable; }
  void SetDragable(bool value);
  bool GetFloatOnTop() const { return FFloatOnTop; }
  void SetFloatOnTop(bool value);
  TGripAlign GetGripAlign() const { return FGripAlign; }
  void SetGripAlign(TGripAlign value);
  TTabExFloatEvent OnFloatChange;
  TFloatingForm* FloatingForm() const { return FFloatingForm; }
  TPageExControl* SavedPageControl() const { return FSavedPageControl; }
  // The strip along one side that holds the grip, and the handle in it that
  // starts a drag (page coordinates).
  RECT GripRect() const;
  RECT GripHandleRect() const;
  // The frame last drawn while dragging, in screen coordinates.
  RECT FloatRect() const { return FFloatRect; }
  bool Dragging() const { return FDragging; }
  bool GripPressed() const { return FGripPressed; }
  // Takes the page out of its control into a floating window, and back.
  void Float();
  void DockBack();

  RECT GetClientRect() override;
  void WndProc(classlib::TMessage& message) override;

 protected:
  friend class TPageExControl;
  friend class TFloatingForm;
  void CreateParams(classlib::TCreateParams& params) override;
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;
  void MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void MouseMove(classlib::TShiftState shift, int x, int y) override;
  void MouseUp(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void PaintGrip(HDC dc);
  // The drag frame at a point of the page, drawn exclusive-or on the desktop.
  void DrawDragRect(POINT at);
  void UpdateTabShowing();
  void SetTabShowing(bool show);
  // The window's position of the tab: the page's place less the pages
  // before it that show no tab.
  int TabPosition() const;

 private:
  TPageExControl* FPageControl = nullptr;
  bool FTabVisible = true;
  bool FTabShowing = false;
  bool FFloating = false;
  int FImageIndex = -1;
  bool FDragable = false, FFloatOnTop = false;
  TGripAlign FGripAlign = gaLeft;
  bool FGripPressed = false, FDragging = false;
  POINT FDragPoint{0, 0}, FPressOffset{0, 0};
  RECT FFloatRect{0, 0, 0, 0};
  SIZE FFloatSize{0, 0};
  TPageExControl* FSavedPageControl = nullptr;
  TFloatingForm* FFloatingForm = nullptr;
};

// The sizeable tool window a torn-off page floats in; closing it puts the
// page back.
class TFloatingForm : public classlib::TForm {
  CLASSLIB_CLASS(TFloatingForm, classlib::TForm)

 public:
  explicit TFloatingForm(classlib::TComponent* AOwner);
  ~TFloatingForm() override;
  TTabExSheet* Sheet = nullptr;
  void FormClose(classlib::TObject* Sender, classlib::TCloseAction& Action);
  void FormDestroy(classlib::TObject* Sender);
};

// Turns a bitmap by an angle in degrees into `dest`.
void RotateBitmap(classlib::TBitmap* dest, classlib::TBitmap* source, int angle);

void RegisterComCtrlsExClasses();

}  // namespace dialora
