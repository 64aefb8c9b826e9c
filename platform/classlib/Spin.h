// The spin edit: a number in an edit with up and down arrows beside it.
#pragma once

#include "classlib/StdCtrls.h"

namespace classlib {

class TSpinEdit : public TCustomEdit {
  CLASSLIB_CLASS(TSpinEdit, TCustomEdit)

 public:
  explicit TSpinEdit(TComponent* AOwner);
  ~TSpinEdit() override;

  // Kept within MinValue..MaxValue unless both are 0; text that is no
  // number reads as MinValue.
  int GetValue();
  void SetValue(int value);
  int GetMinValue() const { return FMinValue; }
  void SetMinValue(int v);
  int GetMaxValue() const { return FMaxValue; }
  void SetMaxValue(int v);
  int GetIncrement() const { return FIncrement; }
  void SetIncrement(int v);
  // Off: the number changes only through the arrows and the arrow keys.
  bool GetEditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool v);

  // The arrows' own window (while the edit has one).
  HWND UpDownHandle() const { return FUpDown; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void SetBounds(int left, int top, int width, int height) override;

 private:
  int Clamp(int value) const;
  void UpdateRange();
  void PlaceUpDown();

  int FMinValue = 0, FMaxValue = 0, FIncrement = 1;
  bool FEditorEnabled = true;
  HWND FUpDown = nullptr;
};

void RegisterSpinClasses();

}  // namespace classlib
