// The magnet border of a dialog window: its move and size messages fed to
// its CMagnetBorder with the window's rectangle, the work area and the keys
// that move freely.
#pragma once

#include "AfxWin.h"
#include "MagnetBorder.h"

void MagnetMove(CWnd& wnd, CMagnetBorder& magnet, RECT* proposed);
void MagnetSize(CWnd& wnd, CMagnetBorder& magnet);
