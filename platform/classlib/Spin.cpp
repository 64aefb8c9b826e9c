#include "classlib/Spin.h"

#include <commctrl.h>

#include <algorithm>

namespace classlib {

namespace {
constexpr int UpDownWidth = 16;
}

TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner) { FText = "0"; }

TSpinEdit::~TSpinEdit() {
  if (FUpDown) DestroyWindow(FUpDown);
}

int TSpinEdit::Clamp(int value) const {
  if (FMinValue == 0 && FMaxValue == 0) return value;
  return std::clamp(value, FMinValue, std::max(FMinValue, FMaxValue));
}

int TSpinEdit::GetValue() { return Clamp(StrToIntDef(Trim(GetText()), FMinValue)); }

void TSpinEdit::SetValue(int value) { SetText(IntToStr(Clamp(value))); }

void TSpinEdit::SetMinValue(int v) {
  FMinValue = v;
  UpdateRange();
}

void TSpinEdit::SetMaxValue(int v) {
  FMaxValue = v;
  UpdateRange();
}

void TSpinEdit::SetIncrement(int v) {
  FIncrement = v;
  UpdateRange();
}

void TSpinEdit::SetEditorEnabled(bool v) {
  if (v == FEditorEnabled) return;
  FEditorEnabled = v;
  if (HandleAllocated()) RecreateWnd();
}

void TSpinEdit::UpdateRange() {
  if (!FUpDown) return;
  const bool unbounded = FMinValue == 0 && FMaxValue == 0;
  SendMessageA(FUpDown, UDM_SETRANGE32, unbounded ? INT_MIN : FMinValue, unbounded ? INT_MAX : FMaxValue);
  UDACCEL accel{0, static_cast<UINT>(std::max(1, FIncrement))};
  SendMessageA(FUpDown, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
  SendMessageA(FUpDown, UDM_SETPOS32, 0, GetValue());
}

void TSpinEdit::CreateParams(TCreateParams& p) {
  static const bool initialized = [] {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)initialized;
  TCustomEdit::CreateParams(p);
  // The arrows sit inside the edit's right part; the text stays clear of them.
  p.Style |= WS_CLIPCHILDREN;
  // Read-only still takes the arrows' new numbers (WM_SETTEXT), not typing.
  if (!FEditorEnabled) p.Style |= ES_READONLY;
}

void TSpinEdit::CreateHandleDone() {
  TCustomEdit::CreateHandleDone();
  // A child of the edit, so it moves, hides and goes with it.
  FUpDown = CreateWindowExA(0, UPDOWN_CLASSA, "",
                            WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 0, 0, 0,
                            FHandle, nullptr, HInstance(), nullptr);
  SendMessageA(FUpDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(FHandle), 0);
  UpdateRange();
  PlaceUpDown();
}

void TSpinEdit::PlaceUpDown() {
  if (!FUpDown) return;
  RECT r;
  ::GetClientRect(FHandle, &r);
  MoveWindow(FUpDown, r.right - UpDownWidth, 0, UpDownWidth, r.bottom, TRUE);
  SendMessageA(FHandle, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, UpDownWidth));
}

void TSpinEdit::SetBounds(int left, int top, int width, int height) {
  TCustomEdit::SetBounds(left, top, width, height);
  PlaceUpDown();
}

void TSpinEdit::DestroyWnd() {
  if (FUpDown) {
    DestroyWindow(FUpDown);
    FUpDown = nullptr;
  }
  TCustomEdit::DestroyWnd();
}

CLASSLIB_DESCRIBE(TSpinEdit, c) {
  c.Property("MinValue", &TSpinEdit::GetMinValue, &TSpinEdit::SetMinValue).Default(0);
  c.Property("MaxValue", &TSpinEdit::GetMaxValue, &TSpinEdit::SetMaxValue).Default(0);
  c.Property("Increment", &TSpinEdit::GetIncrement, &TSpinEdit::SetIncrement).Default(1);
  c.Property("EditorEnabled", &TSpinEdit::GetEditorEnabled, &TSpinEdit::SetEditorEnabled).Default(true);
  c.Property("Value", &TSpinEdit::GetValue, &TSpinEdit::SetValue).Default(0);
}

void RegisterSpinClasses() { RegisterClasses({&TSpinEdit::StaticClass()}); }

}  // namespace classlib
