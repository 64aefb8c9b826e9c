// Registers the icon clipboard format with the picture class.
#include "ClipIcon.h"

#include <classlib/Graphics.h>

namespace dialora {

unsigned IconClipboardFormat() {
  static const unsigned format = [] {
    const unsigned f = RegisterClipboardFormatA("Quillet Icon");
    classlib::TPicture::RegisterClipboardFormat(f, classlib::TIcon::StaticClass());
    return f;
  }();
  return format;
}

namespace {
const unsigned registered = IconClipboardFormat();
}  // namespace

}  // namespace dialora
