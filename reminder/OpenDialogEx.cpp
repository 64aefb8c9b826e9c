#include "OpenDialogEx.h"

#include <commdlg.h>

namespace reminder {

using namespace classlib;

static_assert(sizeof(OPENFILENAMEA) == 88, "the record with the extra flags");

void TOpenDialogEx::PrepareDialogRecord(tagOFNA& record) {
  const TWin32Version v = Win32Version();
  const bool extended = (v.Platform == VER_PLATFORM_NT_ && v.Major >= 5) ||
                        (v.Platform == VER_PLATFORM_WINDOWS_ && v.AtLeast(4, 90));
  if (extended) {
    record.lStructSize = sizeof(OPENFILENAMEA);
    record.FlagsEx = ShowPlacesBar ? 0 : OFN_EX_NOPLACESBAR;
  } else {
    // Older systems refuse a record they do not know.
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.FlagsEx = 0;
  }
}

CLASSLIB_DESCRIBE(TOpenDialogEx, c) { c.Property("ShowPlacesBar", &TOpenDialogEx::ShowPlacesBar).Default(true); }

void RegisterOpenDialogExClasses() {
  static const bool registered = (RegisterClass(TOpenDialogEx::StaticClass()), true);
  (void)registered;
}

}  // namespace reminder
