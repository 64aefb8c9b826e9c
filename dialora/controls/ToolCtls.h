// Tool-bar buttons: their glyphs, made once per look and kept in shared image
// lists of one size each (entries are taken and given back as buttons make
// and forget their state images, so that many buttons use few system image
// lists), the flat hot-tracking push button itself, and the hidden window
// that takes the commands of the buttons' drop-down menus.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GlyphLayout.h"
#include "ToolCmn.h"
#include "classlib/Buttons.h"
#include "classlib/Controls.h"
#include "classlib/ExtCtrls.h"
#include "classlib/ImgList.h"
#include "classlib/Menus.h"

namespace dialora {

class TGlyphList : public classlib::TImageList {
  CLASSLIB_CLASS(TGlyphList, classlib::TImageList)

 public:
  TGlyphList(int width, int height);
  // The first free entry; a blank one is appended when none is free.
  int TakeFreeSlot();
  int AddWithMask(classlib::TBitmap* image, classlib::TBitmap* mask);
  // The mask is made from the colour; an image smaller than the list's size
  // fails with "Invalid image size".
  int AddWithColorKey(classlib::TBitmap* image, classlib::TColor transparentColor);
  // The entry's picture stays until the slot is taken again.
  void ReleaseSlot(int index);
  int UsedCount() const { return FUsedCount; }
  bool Used(int index) const;

 private:
  int FirstFree() const;  // -1 when every entry is used
  int Take(int index);
  // Appended as it is and taken.
  int Append(classlib::TBitmap* image, classlib::TBitmap* mask);
  std::vector<bool> FUsed;
  int FUsedCount = 0;
};

class TGlyphCache {
 public:
  // The list of that size, the newest first; made when there is none.
  TGlyphList* ListForSize(int width, int height);
  // A list without used entries is freed.
  void DropIfEmpty(TGlyphList* list);
  bool Empty() const { return FLists.empty(); }
  int Count() const { return static_cast<int>(FLists.size()); }

 private:
  std::vector<std::unique_ptr<TGlyphList>> FLists;
};

CLASSLIB_ENUM(TButtonPaintState, psUp, psDisabled, psDown, psExclusive, psHot)
CLASSLIB_ENUM(TButtonDisplayMode, dmBoth, dmGlyphOnly, dmTextOnly)

// The global cache of glyph lists while any glyph object exists.
TGlyphCache* GlyphCache();

// A button's pictures: the source glyph (up to five state cells side by
// side, or one image of an image list), the image of each state made from it
// on first use, and the layout and drawing of glyph, caption and arrow.
class TButtonGlyph {
 public:
  TButtonGlyph();
  ~TButtonGlyph();
  TButtonGlyph(const TButtonGlyph&) = delete;
  TButtonGlyph& operator=(const TButtonGlyph&) = delete;

  classlib::TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(classlib::TBitmap* value);
  classlib::TBitmap* GlyphMask() const { return FGlyphMask.get(); }
  void SetGlyphMask(classlib::TBitmap* value);
  int GetNumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int value);
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int value);
  classlib::TCustomImageList* GetImages() const { return FImagesLink.Images(); }
  void SetImages(classlib::TCustomImageList* value);
  bool GetOldDisabledStyle() const { return FOldDisabledStyle; }
  void SetOldDisabledStyle(bool value);
  // The glyph's bottom-left pixel.
  classlib::TColor TransparentColor();
  // After a state image is made, the sources give up their device bitmaps.
  bool ReleaseHandles = false;
  // Called after every change (the button repaints).
  std::function<void()> OnChange;

  struct TStateImage {
    TGlyphList* List = nullptr;
    int Index = -1;
  };
  // The image of a state, made when missing; no list when there is nothing
  // to show or the picture could not be made.
  TStateImage MakeStateImage(TButtonPaintState state);
  void ForgetImages();
  // The size of one cell: 0 x 0 without a picture.
  SIZE CellSize() const;
  bool HasPicture() const;

  void DrawStateImage(classlib::TCanvas* canvas, int x, int y, TButtonPaintState state);
  static void PaintCaptionText(classlib::TCanvas* canvas, RECT rect, const std::string& caption,
                               TButtonPaintState state, classlib::TAlignment alignment, bool wordWrap);
  static void DrawArrowMark(classlib::TCanvas* canvas, int x, int y, int width, TButtonPaintState state);
  TGlyphLayoutResult ComputeLayout(classlib::TCanvas* canvas, const RECT& client, POINT offset,
                                   const std::string& caption, classlib::TButtonLayout layout, int margin,
                                   int spacing, bool dropArrow, int dropArrowWidth, bool wordWrap, bool drawGlyph,
                                   bool drawCaption);
  void PaintContent(classlib::TCanvas* canvas, const RECT& client, TButtonPaintState state, bool dropArrow,
                    int dropArrowWidth, int margin, int spacing, classlib::TButtonLayout layout,
                    classlib::TAlignment alignment, bool wordWrap, const std::string& caption, bool drawCaption,
                    bool drawGlyph, POINT offset);

 private:
  void SourceImageChanged(classlib::TObject* sender);
  void Changed();
  std::unique_ptr<classlib::TBitmap> FGlyph, FGlyphMask;
  classlib::TChangeLink FImagesLink;
  int FImageIndex = -1;
  int FNumGlyphs = 1;
  bool FOldDisabledStyle = false;
  classlib::TColor FTransparentColor = classlib::clNone;
  bool FTransparentStale = false;
  TStateImage FImages[5];
};

class TToolbarButton;
void ToolbarButtonHotHook(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM LParam);
using TButtonDropdownEvent = std::function<void(classlib::TObject* Sender, bool& ShowMenu, bool& RemoveClicks)>;

// The hidden window that the drop-down menus of all buttons report to:
// commands, sub-menus opening, item hints and help requests go to the menu
// that has the item.
class TDropdownList : public classlib::TComponent {
  CLASSLIB_CLASS(TDropdownList, classlib::TComponent)

 public:
  explicit TDropdownList(classlib::TComponent* AOwner);
  ~TDropdownList() override;
  void RegisterMenu(classlib::TPopupMenu* menu);
  // The window that owns the dropped-down menus; made when a menu first
  // drops down, not when a button gets its menu at the start.
  HWND Window();
  const std::vector<classlib::TPopupMenu*>& Menus() const { return FMenus; }

 protected:
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;

 private:
  void RouteMenuMessage(classlib::TMessage& m);
  std::vector<classlib::TPopupMenu*> FMenus;
  HWND FWindow = nullptr;
};

// The shared drop-down list once a button was given a menu.
TDropdownList* DropdownList();

class TToolbarButton : public classlib::TGraphicControl {
  CLASSLIB_CLASS(TToolbarButton, classlib::TGraphicControl)

 public:
  explicit TToolbarButton(classlib::TComponent* AOwner);
  ~TToolbarButton() override;

  classlib::TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(classlib::TAlignment value);
  bool GetAllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value);
  bool Cancel = false;
  int GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value);
  bool Default = false;
  TButtonDisplayMode GetDisplayMode() const { return FDisplayMode; }
  void SetDisplayMode(TButtonDisplayMode value);
  bool GetDown() const { return FDown; }
  void SetDown(bool value);
  bool GetDropdownAlways() const { return FDropdownAlways; }
  void SetDropdownAlways(bool value);
  bool GetDropdownArrow() const { return FDropdownArrow; }
  void SetDropdownArrow(bool value);
  int GetDropdownArrowWidth() const { return FDropdownArrowWidth; }
  void SetDropdownArrowWidth(int value);
  bool GetDropdownCombo() const { return FDropdownCombo; }
  void SetDropdownCombo(bool value);
  classlib::TPopupMenu* GetDropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(classlib::TPopupMenu* value);
  bool GetFlat() const { return FFlat; }
  void SetFlat(bool value);
  classlib::TBitmap* Glyph() const { return FGlyph.Glyph(); }
  void SetGlyph(classlib::TBitmap* value);
  classlib::TBitmap* GlyphMask() const { return FGlyph.GlyphMask(); }
  void SetGlyphMask(classlib::TBitmap* value);
  bool GetHighlightWhenDown() const { return FHighlightWhenDown; }
  void SetHighlightWhenDown(bool value);
  int GetImageIndex() const { return FGlyph.GetImageIndex(); }
  void SetImageIndex(int value);
  classlib::TCustomImageList* GetImages() const { return FGlyph.GetImages(); }
  void SetImages(classlib::TCustomImageList* value);
  classlib::TButtonLayout GetLayout() const { return FLayout; }
  void SetLayout(classlib::TButtonLayout value);
  int GetMargin() const { return FMargin; }
  void SetMargin(int value);
  int ModalResult = 0;
  bool GetNoBorder() const { return FNoBorder; }
  void SetNoBorder(bool value);
  int GetNumGlyphs() const { return FGlyph.GetNumGlyphs(); }
  void SetNumGlyphs(int value);
  bool GetOldDisabledStyle() const { return FGlyph.GetOldDisabledStyle(); }
  void SetOldDisabledStyle(bool value);
  bool GetOpaque() const { return FOpaque; }
  void SetOpaque(bool value);
  bool Repeating = false;
  int RepeatDelay = 400;
  int RepeatInterval = 100;
  bool ShowBorderWhenInactive = false;
  int GetSpacing() const { return FSpacing; }
  void SetSpacing(int value);
  std::string GetVersion() const;
  void SetVersion(const std::string&) {}
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);

  TButtonDropdownEvent OnDropdown;
  classlib::TNotifyEvent OnMouseExit;

  TButtonPaintState PaintState() const { return FState; }
  bool Hot() const { return FHot; }
  bool UsesDropdown() const { return FUsesDropdown; }
  TButtonGlyph& ButtonGlyph() { return FGlyph; }
  // Whether a point lies in the part that clicks (not the combo arrow).
  bool InMainPart(int x, int y) const;
  void RequestRepaint(bool erase);
  void Click() override;
  void DblClick() override {}
  void WndProc(classlib::TMessage& message) override;
  HPALETTE GetPalette() override;

 protected:
  void Loaded() override;
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;
  void Paint() override;
  void MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void MouseMove(classlib::TShiftState shift, int x, int y) override;
  void MouseUp(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void EnabledChanged() override;

 private:
  friend void ToolbarButtonHotHook(THookKind, HWND, WPARAM, LPARAM);
  void EnterHot();
  void LeaveHot();
  void StopHotTracking();
  void HotTimerTick(classlib::TObject*);
  void RepeatTimerTick(classlib::TObject*);
  void SyncGroup();
  void UpdateOpaqueStyle();
  void UpdateUsesDropdown();
  bool Transparent() const { return FFlat && !FOpaque; }
  void FreeRepeatTimer();
  bool CanClickByKey();
  void ShowDropdown();
  void RemoveQueuedClicks();

  TButtonGlyph FGlyph;
  TButtonPaintState FState = psUp;
  classlib::TAlignment FAlignment = classlib::taCenter;
  bool FAllowAllUp = false;
  int FGroupIndex = 0;
  TButtonDisplayMode FDisplayMode = dmBoth;
  bool FDown = false;
  bool FDropdownAlways = false, FDropdownArrow = true, FDropdownCombo = false;
  int FDropdownArrowWidth = 9;
  classlib::TPopupMenu* FDropdownMenu = nullptr;
  bool FFlat = true, FHighlightWhenDown = true, FNoBorder = false, FOpaque = true, FWordWrap = false;
  classlib::TButtonLayout FLayout = classlib::blGlyphLeft;
  int FMargin = -1, FSpacing = 4;
  bool FInClick = false, FHot = false, FTracking = false, FPressedOnArrow = false, FUsesDropdown = false;
  std::unique_ptr<classlib::TTimer> FRepeatTimer;
  // Set while the button lives; a handler that frees it clears it.
  std::shared_ptr<bool> FAlive;
};

void RegisterToolbarButtonClasses();

}  // namespace dialora
