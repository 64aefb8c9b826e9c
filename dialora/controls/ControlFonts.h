// Measuring a font the way the controls size their rows and pictures.
#pragma once

#include <string>

#include "classlib/Graphics.h"

namespace dialora {

// The height of `sample` written in `font` on the screen.
int SampleTextHeight(classlib::TFont* font, const std::string& sample);

}  // namespace dialora
