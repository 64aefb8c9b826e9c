// File-name display helpers of the visual layer.
#pragma once

#include <string>

namespace classlib {

class TCanvas;

// The path shortened to `maxWidth` pixels of the canvas's font: leading
// folders give way to "..." one by one ("C:\...\b\name.ext"), then the drive
// ("...\name.ext"); the file name itself is never cut.
std::string MinimizeName(const std::string& fileName, TCanvas* canvas, int maxWidth);

}  // namespace classlib
