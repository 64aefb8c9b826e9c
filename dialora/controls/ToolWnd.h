// Dock areas along a form's edges and the tool windows that live in them:
// a dock keeps its bars in rows and sizes itself to them; a tool window is
// docked (a child of a dock) or floating (a small top-level window with a
// caption and a close button above its form), and is dragged between the two.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DockLayout.h"
#include "ToolCmn.h"
#include "classlib/Controls.h"
#include "classlib/Forms.h"
#include "classlib/Graphics.h"
#include "classlib/IniFiles.h"

namespace dialora {

CLASSLIB_ENUM(TDockPosition, dpTop, dpBottom, dpLeft, dpRight)
using TDockableTo = classlib::TSet<TDockPosition>;
CLASSLIB_ENUM(TDockBoundLinesValues, blTop, blBottom, blLeft, blRight)
using TDockBoundLines = classlib::TSet<TDockBoundLinesValues>;
enum TDockAxis { daNone, daHorizontal, daVertical };
CLASSLIB_ENUM(TDragHandleStyle, dhDouble, dhNone, dhSingle)
CLASSLIB_ENUM(TToolWindowDockMode, dmCanFloat, dmCannotFloat, dmCannotFloatOrChangeDocks)
CLASSLIB_ENUM(TToolWindowFloatingMode, fmOnTopOfParentForm, fmOnTopOfAllForms)

using TToolbarVersionText = std::string;
// The fixed version text of the tool-bar family.
extern const char* const ToolbarVersion;

class TDock;
class TCustomToolWindow;

// The position store's access to its file or key: (tool window name, value
// name, default or value, the caller's data).
using TPositionReadInt = std::function<int(const std::string& ToolWindowName, const std::string& Value, int Default,
                                           void* ExtraData)>;
using TPositionReadString = std::function<std::string(const std::string& ToolWindowName, const std::string& Value,
                                                      const std::string& Default, void* ExtraData)>;
using TPositionWriteInt =
    std::function<void(const std::string& ToolWindowName, const std::string& Value, int Data, void* ExtraData)>;
using TPositionWriteString = std::function<void(const std::string& ToolWindowName, const std::string& Value,
                                                const std::string& Data, void* ExtraData)>;

using TInsertRemoveEvent = std::function<void(classlib::TObject* Sender, bool Inserting, TCustomToolWindow* Bar)>;
using TRequestDockEvent = std::function<void(classlib::TObject* Sender, TCustomToolWindow* Bar, bool& Accept)>;
using TDockChangingExEvent = std::function<void(classlib::TObject* Sender, TDock* DockingTo)>;

// daVertical for a left or right dock, daHorizontal for the others, daNone
// for none.
TDockAxis DockAxisOf(const TDock* dock);

// The private messages of deferred frame painting.
constexpr UINT WM_TOOLWND_DOCKEDFRAME = 6063;
constexpr UINT WM_TOOLWND_FLOATINGFRAME = 6064;
// Parts of the floating frame.
enum : unsigned { fpBorder = 1, fpCaption = 2, fpCloseButton = 4 };

class TDock : public classlib::TCustomControl {
  CLASSLIB_CLASS(TDock, classlib::TCustomControl)

 public:
  explicit TDock(classlib::TComponent* AOwner);
  ~TDock() override;

  bool GetAllowDrag() const { return FAllowDrag; }
  void SetAllowDrag(bool value);
  classlib::TBitmap* Background() const { return FBackground.get(); }
  void SetBackground(classlib::TBitmap* value) { FBackground->Assign(value); }
  bool GetBackgroundOnToolbars() const { return FBackgroundOnToolbars; }
  void SetBackgroundOnToolbars(bool value);
  bool GetBackgroundTransparent() const { return FBackgroundTransparent; }
  void SetBackgroundTransparent(bool value);
  TDockBoundLines GetBoundLines() const { return FBoundLines; }
  void SetBoundLines(TDockBoundLines value);
  bool GetFixAlign() const { return FFixAlign; }
  void SetFixAlign(bool value);
  bool GetLimitToOneRow() const { return FLimitToOneRow; }
  void SetLimitToOneRow(bool value);
  TDockPosition GetPosition() const { return FPosition; }
  void SetPosition(TDockPosition value);
  TToolbarVersionText GetVersion() const { return ToolbarVersion; }
  void SetVersion(const TToolbarVersionText&) {}

  TInsertRemoveEvent OnInsertRemoveBar;
  TRequestDockEvent OnRequestDock;

  void SetParent(classlib::TWinControl* parent) override;

  void BeginUpdate();
  void EndUpdate();
  void LayOutRows(bool clipPositions);
  void AddRemoveBar(bool inserting, TCustomToolWindow* bar);
  void BarVisibilityChanged(TCustomToolWindow* bar, bool forceRemove);
  bool BarVisibleOnDock(TCustomToolWindow* bar) const;
  bool HasVisibleBars() const;
  int HighestRow() const;
  int RowThickness(int row, TCustomToolWindow* defaultBar);
  int RowAtPos(int pos, bool& between);
  int BarsOnRow(int row, TCustomToolWindow* except) const;
  void InsertRowAt(int row);
  void RemoveEmptyRows();
  void TileBackground(HDC dc, const RECT& clipRect, const RECT* excludeRect, const RECT& drawRect);
  bool HasBackground() const;
  void RepaintBackgrounds();
  void BackgroundAltered();
  // The bars placed on this dock, in row-then-position order after a layout.
  const std::vector<TCustomToolWindow*>& Bars() const { return FBars; }
  const std::vector<TCustomToolWindow*>& VisibleBars() const { return FVisibleBars; }
  // The pixels the bound lines take on each axis.
  int NonClientWidth() const { return FNonClientWidth; }
  int NonClientHeight() const { return FNonClientHeight; }
  // The dock's length for its bars (client width of a horizontal dock).
  int ClientLength() const;

  void WndProc(classlib::TMessage& message) override;
  HPALETTE GetPalette() override;

 protected:
  friend class TCustomToolWindow;
  void Loaded() override;
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;
  void AlignControls(classlib::TControl* control) override;
  void CreateParams(classlib::TCreateParams& params) override;
  void Paint() override;
  void Resize() override;
  void ColorChanged() override;
  void ResizeAnchored(int newWidth, int newHeight);
  void PaintNonClient(HDC dc);
  void WMNCCalcSize(classlib::TMessage& m);
  void WMNCPaint(classlib::TMessage& m);
  void WMMove(classlib::TMessage& m);

 private:
  void RecalcNonClient();
  void RowsFromLayout();
  bool FAllowDrag = true;
  std::unique_ptr<classlib::TBitmap> FBackground;
  std::unique_ptr<classlib::TBitmap> FTransparentCopy;
  bool FBackgroundOnToolbars = true;
  bool FBackgroundTransparent = false;
  TDockBoundLines FBoundLines;
  bool FFixAlign = false;
  bool FLimitToOneRow = false;
  TDockPosition FPosition = dpTop;
  std::vector<TCustomToolWindow*> FBars;
  std::vector<TCustomToolWindow*> FVisibleBars;
  std::vector<int> FRowSizes;
  int FUpdateCount = 0;
  bool FLayoutPending = false;
  bool FClipPending = false;
  int FNonClientWidth = 0, FNonClientHeight = 0;
};

// The form that carries one floating tool window: it has no size of its own
// and shows only while its tool window may.
class TFloatingWindowParent : public classlib::TForm {
  CLASSLIB_CLASS(TFloatingWindowParent, classlib::TForm)

 public:
  explicit TFloatingWindowParent(classlib::TComponent* AOwner);
  classlib::TCustomForm* ParentForm = nullptr;
  bool ShowAllowed = false;
  // Shows or hides its window (never activating) as its state says.
  void UpdateShowingState();
  void WndProc(classlib::TMessage& message) override;

 protected:
  void CreateParams(classlib::TCreateParams& params) override;
};

struct TToolWindowTraits {
  bool RunChildAlignment = true;
  bool CornerSizing = true;
  bool ClipCursorWhileSizing = true;
};

class TCustomToolWindow : public classlib::TCustomControl {
  CLASSLIB_CLASS(TCustomToolWindow, classlib::TCustomControl)

 public:
  explicit TCustomToolWindow(classlib::TComponent* AOwner);
  ~TCustomToolWindow() override;

  bool ActivateParent = true;
  classlib::TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(classlib::TBorderStyle value);
  bool GetCloseButton() const { return FCloseButton; }
  void SetCloseButton(bool value);
  bool GetCloseButtonWhenDocked() const { return FCloseButtonWhenDocked; }
  void SetCloseButtonWhenDocked(bool value);
  TDock* GetDefaultDock() const { return FDefaultDock; }
  void SetDefaultDock(TDock* value);
  TDockableTo DockableTo{dpTop, dpBottom, dpLeft, dpRight};
  TDock* GetDockedTo() const { return FDockedTo; }
  void SetDockedTo(TDock* value);
  TToolWindowDockMode DockMode = dmCanFloat;
  int GetDockPos() const { return FDockPos; }
  void SetDockPos(int value);
  int GetDockRow() const { return FDockRow; }
  void SetDockRow(int value);
  TDragHandleStyle GetDragHandleStyle() const { return FDragHandleStyle; }
  void SetDragHandleStyle(TDragHandleStyle value);
  TToolWindowFloatingMode GetFloatingMode() const { return FFloatingMode; }
  void SetFloatingMode(TToolWindowFloatingMode value);
  bool GetFullSize() const { return FFullSize; }
  void SetFullSize(bool value);
  bool GetHideWhenInactive() const { return FHideWhenInactive; }
  void SetHideWhenInactive(bool value);
  TDock* GetLastDock() const;
  void SetLastDock(TDock* value);
  bool GetShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool value);
  bool GetUseLastDock() const { return FUseLastDock; }
  void SetUseLastDock(bool value);
  TToolbarVersionText GetVersion() const { return ToolbarVersion; }
  void SetVersion(const TToolbarVersionText&) {}
  // Written true by a writer at run time; read back it tells that the
  // floating position is in screen coordinates already.
  bool SavedAtRunTime = false;
  // The floating window has a sizing frame.
  bool SizingFrame = true;

  classlib::TNotifyEvent OnClose, OnDockChanged, OnDockChanging, OnDockChangingHidden, OnMove, OnRecreated,
      OnRecreating, OnVisibleChanged;
  classlib::TCloseQueryEvent OnCloseQuery;
  TDockChangingExEvent OnDockChangingEx;

  bool Docked() const { return FDocked; }
  bool Floating() const { return !FDocked && FFloatParent != nullptr; }
  TFloatingWindowParent* FloatParent() const { return FFloatParent; }
  // The window's left and top while floating, in screen coordinates.
  POINT FloatingPosition{0, 0};
  const TToolWindowTraits& Traits() const { return FTraits; }

  // The thickness of the bar's client area across a dock of this
  // orientation: the size of its row.
  virtual int BarThickness(TDockAxis orientation) = 0;
  virtual void SmallestFloatingSize(int& minWidth, int& minHeight) = 0;
  // Places the controls for an orientation (and dock), giving the client size
  // they need; moves them only when `canMoveControls`.
  virtual void ArrangeBarItems(bool canMoveControls, TDockAxis previousOrientation, TDock* dockingTo,
                               POINT& newClientSize) = 0;
  virtual void BeforeBoundsChange(int newWidth, int newHeight) { (void)newWidth, (void)newHeight; }
  virtual bool PressPassesThrough(classlib::TControl* control) { (void)control; return false; }
  // The position store's hooks: after a window's place is read, and for
  // what a subclass keeps beside it.
  virtual void PositionLoaded() {}
  virtual void ReadExtraPosition(const TPositionReadInt& readInt, const TPositionReadString& readString,
                                 void* data) {
    (void)readInt, (void)readString, (void)data;
  }
  virtual void WriteExtraPosition(const TPositionWriteInt& writeInt, const TPositionWriteString& writeString,
                                  void* data) {
    (void)writeInt, (void)writeString, (void)data;
  }

  void RearrangeBar();
  void LayOutContents(TDockAxis orientation, TDock* dockingTo, bool resize);
  void BeginUpdate();
  void EndUpdate();
  void KeepOnScreen(bool onlyIfFullyOffscreen);
  void DockedFrameInsets(POINT& topLeft, POINT& bottomRight, bool vertical) const;
  void FloatingFrameInsets(POINT& topLeft, POINT& bottomRight) const;
  void AddDockedFrame(POINT& size, bool vertical) const;
  void AddFloatingFrame(POINT& size) const;
  void FloatingBorderSize(POINT& size) const;
  int GripStripSize() const;
  // The thickness the window takes in its dock's row.
  int DockedThickness();
  // Whether the window would show now.
  bool WantsToShow();
  void RefreshFloatingShow();
  void RequestDockedFramePaint();
  void RequestFloatingFramePaint(unsigned parts);
  // Runs the close: the query, then hides and tells.
  void CloseBar();
  // The modal loops of dragging and sizing.
  void RunDragLoop(int x, int y);
  void RunSizeLoop(int zone);
  // Draws the new outline and erases the old in one inversion; either may be
  // null. Docked outlines are 1 pixel thick, floating ones the frame's width.
  void DrawMoveOutline(HDC dc, const RECT* newRect, const RECT* oldRect, bool newDocked, bool oldDocked);

  void SetParent(classlib::TWinControl* parent) override;
  void SetBounds(int left, int top, int width, int height) override;
  void WndProc(classlib::TMessage& message) override;
  HPALETTE GetPalette() override;

  // Raised while the dock or the arrange step sets the bounds.
  int FInternalBounds = 0;

 protected:
  friend class TDock;
  virtual void FillWindowTraits(TToolWindowTraits& traits);
  virtual void FireDockChangingHidden(TDock* dockingTo);
  virtual void FireMove();
  virtual void AfterLoaded() {}
  virtual void SizingStarted(int zone) { (void)zone; }
  virtual void SizingFinished(bool accepted) { (void)accepted; }
  virtual void SizingStep(RECT& rect, const RECT& origRect) { (void)rect, (void)origRect; }
  // A subclass's traits are asked again once it exists.
  void RefreshWindowTraits() { FillWindowTraits(FTraits); }
  void Loaded() override;
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;
  void AlignControls(classlib::TControl* control) override;
  void CreateParams(classlib::TCreateParams& params) override;
  void Paint() override;
  void MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void VisibleChanged() override;
  void Resize() override;
  void ColorChanged() override;
  void TextChanged() override;
  void EnabledChanged() override;
  void CreateHandleDone() override;

  void PaintDockedFrame(HDC dc);
  void PaintFloatingFrame(HDC dc, unsigned parts);
  void WMNCCalcSize(classlib::TMessage& m);
  void WMNCHitTest(classlib::TMessage& m);
  void WMNCPaint(classlib::TMessage& m);
  void WMNCLButtonDown(classlib::TMessage& m);
  void WMMouseActivate(classlib::TMessage& m);
  void WMActivate(classlib::TMessage& m);

 private:
  void UpdateFloatingList();
  void ApplyShowing();
  void ApplyTopmost();
  void RunCloseButtonLoop();
  bool OnCloseButton(POINT screen);
  RECT CloseButtonScreenRect();
  TDockAxis LastOrientation() const { return FLastOrientationValid ? FLastOrientation : DockAxisOf(FDockedTo); }
  void PostFramePaint(UINT msg, LPARAM parts);

  classlib::TBorderStyle FBorderStyle = classlib::bsSingle;
  bool FCloseButton = true;
  bool FCloseButtonWhenDocked = false;
  TDock* FDefaultDock = nullptr;
  TDock* FDockedTo = nullptr;
  TDock* FLastDock = nullptr;
  int FDockPos = -1;
  int FDockRow = 0;
  TDragHandleStyle FDragHandleStyle = dhDouble;
  TToolWindowFloatingMode FFloatingMode = fmOnTopOfParentForm;
  bool FFullSize = false;
  bool FHideWhenInactive = true;
  bool FShowCaption = true;
  bool FUseLastDock = true;
  bool FDocked = false;
  TToolWindowTraits FTraits;
  int FArrangeCount = 0;
  bool FArrangePending = false;
  int FMoveSuppress = 0;
  int FVisibilitySuppress = 0;
  TDockAxis FLastOrientation = daNone;
  bool FLastOrientationValid = false;
  bool FInactiveCaption = false;
  bool FCloseButtonDown = false;
  TFloatingWindowParent* FFloatParent = nullptr;
  // Where the press that starts a sizing loop was, in screen coordinates.
  POINT FSizeStart{0, 0};
  TFrameInsets CurrentInsets() const;
  void AssignLastDock(TDock* dock);
  // The frame is worked out again (and the bar resized) when `applies`.
  void ReframeIf(bool applies);
  std::vector<TDock*> CandidateDocks();
};

// ---- free routines ----------------------------------------------------------

int ToolCaptionHeight();
void MainWorkArea(RECT& r);
void WorkAreaOfRect(const RECT& r, RECT& workArea);
void WorkAreaOfPoint(POINT p, RECT& workArea);
classlib::TCustomForm* MDIParentOf(classlib::TCustomForm* form);
// The outermost form of a control; for a floating parent, the form it
// carries the window for.
classlib::TCustomForm* OwningFormOf(classlib::TControl* control);
classlib::TCustomForm* OwningFormOrFail(classlib::TControl* control);
void DispatchPendingPaints();
HWND FindOtherTopWindow(HWND exclude);
void RecalcFrame(classlib::TWinControl* control);
int DockPositionOfToolControl(classlib::TControl* control);
// The floating tool windows of the thread.
const std::vector<TCustomToolWindow*>& FloatingToolWindows();
void FloatingHookCallback(THookKind kind, HWND wnd, WPARAM wp, LPARAM lp);

void RegisterToolWndClasses();

// ---- the position store -------------------------------------------------------
// Where every tool window of a form is (dock, row, position, floating place,
// visibility), written to and read from an INI file or the registry.

struct TIniReadWriteData {
  classlib::TCustomIniFile* IniFile = nullptr;
  std::string SectionNamePrefix;
};

void ReadBarPlaces(classlib::TComponent* Form, const TPositionReadInt& ReadIntProc,
                   const TPositionReadString& ReadStringProc, void* ExtraData);
void WriteBarPlaces(classlib::TComponent* Form, const TPositionWriteInt& WriteIntProc,
                    const TPositionWriteString& WriteStringProc, void* ExtraData);
void ReadBarPlacesFromIni(classlib::TComponent* Form, const std::string& FileName,
                          const std::string& SectionNamePrefix);
void WriteBarPlacesToIni(classlib::TComponent* Form, const std::string& FileName,
                         const std::string& SectionNamePrefix);
void ReadBarPlacesFromRegistry(classlib::TComponent* Form, const std::string& BaseKeyName);
void WriteBarPlacesToRegistry(classlib::TComponent* Form, const std::string& BaseKeyName);

}  // namespace dialora
