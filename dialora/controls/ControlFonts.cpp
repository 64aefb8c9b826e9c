#include "ControlFonts.h"

namespace dialora {

int SampleTextHeight(classlib::TFont* font, const std::string& sample) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font->Handle());
  SIZE extent{0, 0};
  GetTextExtentPoint32A(dc, sample.data(), static_cast<int>(sample.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return extent.cy;
}

}  // namespace dialora
