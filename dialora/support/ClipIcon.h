// The icon clipboard format: icons copied as icon files, which the picture
// class reads back as icons.
#pragma once

namespace dialora {

// The format "Quillet Icon", registered with Windows and the picture when
// the program starts.
unsigned IconClipboardFormat();

}  // namespace dialora
