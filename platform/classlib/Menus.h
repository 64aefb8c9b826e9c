// Menus: items, main menus, popup menus and short-cuts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "classlib/ActnList.h"
#include "classlib/Controls.h"
#include "classlib/ImgList.h"

namespace classlib {

// VK | 0x2000 Shift | 0x4000 Ctrl | 0x8000 Alt.
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
TShortCut ShortCut(WORD key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift);
// "Ctrl+S", "Shift+Ctrl+F11"; 0 gives "".
std::string ShortCutToText(TShortCut shortCut);
// The reverse; a text that names no key gives 0.
TShortCut TextToShortCut(const std::string& text);

class TMenu;
class TMenuItem;

// Owner drawing of menu items: the size asked before the menu shows, then the
// face, with the selected state alone or with the whole ODS_* state.
using TMenuMeasureItemEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, int& Width, int& Height)>;
using TMenuDrawItemEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, RECT ARect, bool Selected)>;
using TAdvancedMenuDrawItemEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, RECT ARect, TOwnerDrawState State)>;

class EMenuError : public Exception {
 public:
  using Exception::Exception;
};

class TMenuItem : public TComponent {
  CLASSLIB_CLASS(TMenuItem, TComponent)

 public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  std::string GetCaption() const { return FCaption; }
  void SetCaption(const std::string& v);
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool v);
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool v);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool v);
  bool GetDefault() const { return FDefault; }
  void SetDefault(bool v);
  bool GetRadioItem() const { return FRadioItem; }
  void SetRadioItem(bool v);
  int GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int v);
  TShortCut GetShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut v);
  // The picture in the menu's Images; -1 for none.
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  TCustomImageList* GetImageList() const;
  std::string Hint;
  int HelpContext = 0;
  bool AutoCheck = false;
  TBasicAction* GetAction() const;
  void SetAction(TBasicAction* action);

  // The command id WM_COMMAND carries.
  int Command() const { return FCommand; }
  // The sub-menu handle (made on demand; for an item without children none).
  HMENU Handle();
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int i) const { return FItems.at(i); }
  TMenuItem* Parent() const { return FParent; }
  int MenuIndex() const;
  void SetMenuIndex(int v);
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Delete(int index);
  void Remove(TMenuItem* item);
  void Clear();
  int IndexOf(TMenuItem* item) const;
  bool IsLine() const { return FCaption == "-"; }
  virtual void Click();
  // The item on a menu bar rather than in a drop-down.
  bool IsTopLevel() const;

  void SetParentComponent(TComponent* parent) override;
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;

  TNotifyEvent OnClick;
  // Used while the menu is owner-drawn (its OwnerDraw). The size starts as
  // the layer's own measure; without a drawing handler the layer draws the
  // item: image or check mark, caption and short-cut.
  TMenuMeasureItemEvent OnMeasureItem;
  TMenuDrawItemEvent OnDrawItem;
  TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;

  // A menu's WM_MEASUREITEM, WM_DRAWITEM and WM_MENUCHAR, for the window that
  // owns the menu: true (or the WM_MENUCHAR answer, 0 for none) when the
  // item is one of ours.
  static bool DispatchMeasureItem(MEASUREITEMSTRUCT* measure);
  static bool DispatchDrawItem(DRAWITEMSTRUCT* draw);
  static LRESULT DispatchMenuChar(HMENU menu, char key);

 protected:
  friend class TMenu;
  friend class TPopupMenu;
  friend class TMenuActionLink;
  void Notification(TComponent* component, TOperation operation) override;
  void MenuChanged();
  void RebuildParent();
  void AppendTo(HMENU menu);
  TMenu* RootMenu() const;
  virtual void MeasureItem(TCanvas* canvas, int& width, int& height);
  virtual void AdvancedDrawItem(TCanvas* canvas, RECT rect, TOwnerDrawState state, bool topLevel);
  void DefaultMeasureItem(TCanvas* canvas, int& width, int& height);
  void DefaultDrawItem(TCanvas* canvas, RECT rect, TOwnerDrawState state, bool topLevel);

  std::string FCaption;
  bool FChecked = false, FEnabled = true, FVisible = true, FDefault = false, FRadioItem = false;
  int FGroupIndex = 0;
  TShortCut FShortCut = 0;
  int FImageIndex = -1;
  int FCommand;
  // How the native item shows: as text, with a picture the layer draws
  // (HBMMENU_CALLBACK), or owner-drawn as a whole.
  enum class TNativeFace { Text, Picture, OwnerDrawn } FFace = TNativeFace::Text;
  HMENU FHandle = nullptr;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // the menu of a root item
  std::vector<TMenuItem*> FItems;
  std::unique_ptr<class TMenuActionLink> FActionLink;
};

class TMenu : public TComponent {
  CLASSLIB_CLASS(TMenu, TComponent)

 public:
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;
  TMenuItem* Items() const { return FItems; }
  virtual HMENU Handle();
  // Runs the item of a command id; true when one existed.
  bool DispatchCommand(WORD command);
  // Updates a popping-up sub-menu (WM_INITMENUPOPUP).
  bool DispatchPopup(HMENU menu);
  TMenuItem* FindItem(UINT value, bool byHandle);
  // The first enabled visible item with the short-cut runs.
  bool IsShortCut(TShortCut shortCut);
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void SetWindowHandle(HWND wnd) { FWindowHandle = wnd; }
  HWND WindowHandle() const { return FWindowHandle; }
  // The help topic of the menu as a whole.
  int HelpContext = 0;
  // The items' pictures (ImageIndex); not owned.
  TCustomImageList* GetImages() const { return FImages.Images(); }
  void SetImages(TCustomImageList* images);
  // Items are drawn by their handlers or the layer, not by the system.
  bool GetOwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool value);

 protected:
  friend class TMenuItem;
  virtual void MenuChanged();
  virtual bool IsPopup() const { return false; }
  // Makes every native level again (after a change of how items show).
  void RebuildItems();
  TMenuItem* FItems;
  HWND FWindowHandle = nullptr;
  TChangeLink FImages;
  bool FOwnerDraw = false;
};

class TMainMenu : public TMenu {
  CLASSLIB_CLASS(TMainMenu, TMenu)

 public:
  explicit TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

 protected:
  void MenuChanged() override;
};

CLASSLIB_ENUM(TPopupAlignment, paLeft, paRight, paCenter)
CLASSLIB_ENUM(TTrackButton, tbRightButton, tbLeftButton)

class TPopupMenu : public TMenu {
  CLASSLIB_CLASS(TPopupMenu, TMenu)

 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;
  // Shows the menu at a screen point and returns at once; the chosen item's
  // click arrives as a posted command and runs at the next pump.
  virtual void Popup(int x, int y);
  TComponent* PopupComponent = nullptr;
  TPopupAlignment Alignment = paLeft;
  TTrackButton TrackButton = tbRightButton;
  bool AutoPopup = true;
  TNotifyEvent OnPopup;
  HMENU Handle() override;

 protected:
  bool IsPopup() const override { return true; }
  void DoPopup();
};

// Removes, from a caption, the text after a tab (the short-cut column).
std::string StripShortCut(const std::string& caption);

}  // namespace classlib
