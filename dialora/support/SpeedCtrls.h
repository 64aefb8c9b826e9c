// A windowless push button with a glyph of up to five pictures and a
// caption: flat, grouped, transparent, word-wrapped, repeating while held,
// and able to drop down a menu. Each picture of a state is made once and
// kept in image lists shared by all buttons with glyphs of one size.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <classlib/Buttons.h>
#include <classlib/ExtCtrls.h>
#include <classlib/ImgList.h>
#include <classlib/Menus.h>

namespace dialora {

namespace SpeedCtrls {

// An image list of one size whose entries are taken and given back.
class TGlyphList : public classlib::TImageList {
  CLASSLIB_CLASS(TGlyphList, classlib::TImageList)

 public:
  TGlyphList(int width, int height);
  int AllocateIndex();
  int AddMasked(classlib::TBitmap* image, classlib::TBitmap* mask);
  int AddMaskedColor(classlib::TBitmap* image, classlib::TColor maskColor);
  void Delete(int index);
  int UseCount() const { return FCount; }

 private:
  std::vector<bool> FUsed;
  int FCount = 0;
};

// All glyph lists, made by the first glyph that needs one.
class TGlyphCache {
 public:
  TGlyphList* GetList(int width, int height);
  // Frees the list once none of its entries is used.
  void ReturnList(TGlyphList* list);
  bool Empty() const { return FLists.empty(); }
  int Count() const { return static_cast<int>(FLists.size()); }

 private:
  std::vector<std::unique_ptr<TGlyphList>> FLists;
};

// The cache while any glyph holds it (null otherwise).
TGlyphCache* GlyphCache();

}  // namespace SpeedCtrls

CLASSLIB_ENUM(TDropDownMenuPos, dmpBottom, dmpRight)
CLASSLIB_ENUM(TButtonStyle, bsAutoDetect, bsWin31, bsNew)

// Index of a state's picture in a glyph and in the cache.
enum TSpeedButtonState { sbsUp = 0, sbsDisabled = 1, sbsDown = 2, sbsExclusive = 3, sbsInactive = 4 };

// Where a button's glyph and text go, by the layout rules of the button.
struct TSpeedButtonLayout {
  POINT GlyphPos{0, 0};
  RECT TextBounds{0, 0, 0, 0};
  SIZE GlyphSize{0, 0};
  SIZE TextSize{0, 0};  // measured, before the drop-down allowance
};

class TSpeedButtonGlyph {
 public:
  TSpeedButtonGlyph();
  ~TSpeedButtonGlyph();
  TSpeedButtonGlyph(const TSpeedButtonGlyph&) = delete;
  TSpeedButtonGlyph& operator=(const TSpeedButtonGlyph&) = delete;

  classlib::TBitmap* Glyph() const { return FOriginal.get(); }
  void SetGlyph(classlib::TBitmap* value) { FOriginal->Assign(value); }
  int GetNumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int value);
  classlib::TColor TransparentColor() const { return FTransparentColor; }
  // Pictures from an image list instead of the glyph (none: the glyph).
  void SetImageSource(classlib::TCustomImageList* images, int index);
  bool WordWrap = false;
  classlib::TAlignment Alignment = classlib::taCenter;
  classlib::TNotifyEvent OnChange;

  // The cache index of the state's picture, made when first needed; -1
  // without a picture.
  int CreateButtonGlyph(TSpeedButtonState state);
  // Gives every cached picture back (system colours changed).
  void Invalidate();
  bool Cached(TSpeedButtonState state) const { return FIndexs[state] >= 0; }
  SpeedCtrls::TGlyphList* GlyphList() const { return FGlyphList; }

  TSpeedButtonLayout CalcLayout(classlib::TCanvas* canvas, const RECT& client, const std::string& caption,
                                classlib::TButtonLayout layout, int margin, int spacing, bool dropDownMark);
  void DrawGlyph(classlib::TCanvas* canvas, POINT at, TSpeedButtonState state);
  void DrawText(classlib::TCanvas* canvas, const std::string& caption, RECT bounds, TSpeedButtonState state);
  // Lays out and draws glyph, caption and drop-down mark; the text bounds.
  RECT Draw(classlib::TCanvas* canvas, const RECT& client, const std::string& caption,
            classlib::TButtonLayout layout, int margin, int spacing, TSpeedButtonState glyphState,
            TSpeedButtonState textState, bool dropDownMark);

 private:
  void GlyphChanged();
  // The caption as drawn without word wrap: each line shortened to the width.
  std::string FittedCaption(classlib::TCanvas* canvas, const std::string& caption, int width) const;
  std::unique_ptr<classlib::TBitmap> FOriginal;
  SpeedCtrls::TGlyphList* FGlyphList = nullptr;
  std::array<int, 5> FIndexs{-1, -1, -1, -1, -1};
  classlib::TColor FTransparentColor = 0xFF00FF;
  int FNumGlyphs = 1;
  classlib::TCustomImageList* FImages = nullptr;
  int FImageIndex = -1;
};

// The down-pointing triangle of a button with a menu: rows of 7, 5, 3 and 1
// pixels from (x, y).
void DrawDropDownMark(classlib::TCanvas* canvas, int x, int y, bool enabled, classlib::TColor color);

class TGlyphSpeedButton : public classlib::TGraphicControl {
  CLASSLIB_CLASS(TGlyphSpeedButton, classlib::TGraphicControl)

 public:
  explicit TGlyphSpeedButton(classlib::TComponent* AOwner);
  ~TGlyphSpeedButton() override;

  classlib::TAlignment GetAlignment() const { return FGlyph->Alignment; }
  void SetAlignment(classlib::TAlignment value);
  bool GetAllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value);
  bool AllowTimer = false;
  int GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value);
  bool GetDown() const { return FDown; }
  void SetDown(bool value);
  classlib::TPopupMenu* GetDropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(classlib::TPopupMenu* value);
  TDropDownMenuPos MenuPosition = dmpBottom;
  bool GetFlat() const { return FFlat; }
  void SetFlat(bool value);
  classlib::TBitmap* Glyph() const { return FGlyph->Glyph(); }
  void SetGlyph(classlib::TBitmap* value) { FGlyph->SetGlyph(value); }
  bool GetGrayedInactive() const { return FGrayedInactive; }
  void SetGrayedInactive(bool value);
  int GetInitPause() const { return FInitPause; }
  void SetInitPause(int value) { FInitPause = static_cast<std::uint16_t>(value); }
  classlib::TButtonLayout GetLayout() const { return FLayout; }
  void SetLayout(classlib::TButtonLayout value);
  int GetMargin() const { return FMargin; }
  void SetMargin(int value);
  bool GetMarkDropDown() const { return FMarkDropDown; }
  void SetMarkDropDown(bool value);
  int ModalResult = 0;
  int GetNumGlyphs() const { return FGlyph->GetNumGlyphs(); }
  void SetNumGlyphs(int value);
  int GetRepeatInterval() const { return FRepeatInterval; }
  void SetRepeatInterval(int value) { FRepeatInterval = static_cast<std::uint16_t>(value); }
  int GetSpacing() const { return FSpacing; }
  void SetSpacing(int value);
  TButtonStyle GetStyle() const { return FStyle; }
  void SetStyle(TButtonStyle value);
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool value);
  bool GetWordWrap() const { return FGlyph->WordWrap; }
  void SetWordWrap(bool value);
  // Pictures from an image list instead of the glyph.
  void SetImageSource(classlib::TCustomImageList* images, int index);

  TSpeedButtonState State() const { return FState; }
  bool MouseInside() const { return FMouseInside; }
  bool MenuTracking() const { return FMenuTracking; }
  TSpeedButtonGlyph* ButtonGlyph() const { return FGlyph.get(); }
  // The point of the client area where the menu drops down.
  POINT DropDownPosition() const;
  // The off-screen picture of the last paint.
  classlib::TBitmap* DrawImage() const { return FDrawImage.get(); }
  // Ends a held press as if the mouse were lifted outside.
  void ButtonUp();

  void Click() override;
  void DblClick() override;
  void WndProc(classlib::TMessage& message) override;

 protected:
  void Paint() override;
  void Loaded() override;
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;
  void MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  void MouseMove(classlib::TShiftState shift, int x, int y) override;
  void MouseUp(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
  // Runs the drop-down menu (modal until it closes).
  virtual void PopupDropDownMenu();
  void PaintFrame(classlib::TCanvas* canvas, RECT& r, bool pressed, TSpeedButtonState paintState);
  void UpdateExclusive();
  void UpdateTracking();
  bool UseNewLook() const;

 private:
  void TimerExpired(classlib::TObject*);
  void GlyphChanged(classlib::TObject*) { Invalidate(); }
  bool Inside(int x, int y) const { return x >= 0 && x < FWidth && y >= 0 && y < FHeight; }

  std::unique_ptr<TSpeedButtonGlyph> FGlyph;
  std::unique_ptr<classlib::TBitmap> FDrawImage;
  std::unique_ptr<classlib::TTimer> FRepeatTimer;
  TSpeedButtonState FState = sbsUp;
  bool FDragging = false, FMouseInside = false, FMenuTracking = false;
  bool FAllowAllUp = false, FDown = false, FFlat = false, FGrayedInactive = true, FMarkDropDown = true;
  bool FTransparent = false;
  int FGroupIndex = 0;
  classlib::TPopupMenu* FDropDownMenu = nullptr;
  std::uint16_t FInitPause = 500, FRepeatInterval = 100;
  classlib::TButtonLayout FLayout = classlib::blGlyphTop;
  int FMargin = -1, FSpacing = 1;
  TButtonStyle FStyle = bsAutoDetect;
};

void RegisterSpeedCtrlsClasses();

}  // namespace dialora
