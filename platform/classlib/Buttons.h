// Speed buttons: windowless buttons with a glyph, flat or raised, that can
// stay down in a group.
#pragma once

#include <memory>
#include <string>

#include "classlib/Controls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace classlib {

CLASSLIB_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
CLASSLIB_ENUM(TButtonState, bsUp, bsDisabled, bsDown, bsExclusive)

// Draws a glyph image (of numGlyphs side by side, keyed by the bottom-left
// pixel) and a caption laid out in a button's rectangle.
void DrawGlyphAndCaption(HDC dc, const RECT& r, TBitmap* glyph, int numGlyphs, int index, TButtonLayout layout,
                         int margin, int spacing, const std::string& caption, TFont* font, bool pressed,
                         bool enabled);

class TSpeedButton : public TGraphicControl {
  CLASSLIB_CLASS(TSpeedButton, TGraphicControl)

 public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  bool GetFlat() const { return FFlat; }
  void SetFlat(bool v);
  // The glyph: NumGlyphs images side by side (up, disabled, down, exclusive);
  // its bottom-left pixel is the transparent colour.
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* v) { FGlyph->Assign(v); }
  int GetNumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int v);
  TButtonLayout GetLayout() const { return FLayout; }
  void SetLayout(TButtonLayout v);
  int GetSpacing() const { return FSpacing; }
  void SetSpacing(int v);
  int GetMargin() const { return FMargin; }
  void SetMargin(int v);
  int GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int v);
  bool GetDown() const { return FDown; }
  void SetDown(bool v);
  bool GetAllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool v);
  TButtonState State() const { return FState; }
  // The mouse is over the button (a flat button shows its frame then).
  bool MouseInControl() const { return FMouseInControl; }

  void Click() override;
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void UpdateExclusive();

 private:
  std::unique_ptr<TBitmap> FGlyph;
  bool FFlat = false;
  int FNumGlyphs = 1;
  TButtonLayout FLayout = blGlyphLeft;
  int FSpacing = 4, FMargin = -1;
  int FGroupIndex = 0;
  bool FDown = false, FAllowAllUp = false, FDragging = false;
  TButtonState FState = bsUp;
};

CLASSLIB_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore,
              bkAll)

// A push button with a glyph beside its caption; a kind other than custom
// brings the standard caption and modal result.
class TBitBtn : public TButton {
  CLASSLIB_CLASS(TBitBtn, TButton)

 public:
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;
  TBitBtnKind GetKind() const { return FKind; }
  void SetKind(TBitBtnKind v);
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* v) { FGlyph->Assign(v); }
  int GetNumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int v);
  TButtonLayout GetLayout() const { return FLayout; }
  void SetLayout(TButtonLayout v);
  int Spacing = 4;
  int Margin = -1;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  void DrawItem(const DRAWITEMSTRUCT& d);
  std::unique_ptr<TBitmap> FGlyph;
  TBitBtnKind FKind = bkCustom;
  int FNumGlyphs = 1;
  TButtonLayout FLayout = blGlyphLeft;
};

}  // namespace classlib
