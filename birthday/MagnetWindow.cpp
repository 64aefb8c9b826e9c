#include "MagnetWindow.h"

namespace {

CMagnetRect ToMagnet(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

void MagnetMove(CWnd& wnd, CMagnetBorder& magnet, RECT* r) {
  CRect current;
  wnd.GetWindowRect(&current);
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const bool freeMove = GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0;
  CMagnetRect proposed = ToMagnet(*r);
  magnet.MagnetMoving(proposed, ToMagnet(current), ToMagnet(work), freeMove);
  *r = RECT{proposed.left, proposed.top, proposed.right, proposed.bottom};
}

void MagnetSize(CWnd& wnd, CMagnetBorder& magnet) {
  CRect current;
  wnd.GetWindowRect(&current);
  magnet.MagnetSized(ToMagnet(current));
}
