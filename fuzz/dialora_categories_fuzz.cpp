// Categories files and category icon files from arbitrary bytes: the readers
// must never crash, read out of range, leak or hang, and a list read from any
// file must keep "_None_" first and still hand out a valid new ID.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <classlib/IniFiles.h>
#include <classlib/SysUtils.h>

#include "ab_CategoryObj.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dialora;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  classlib::TMemIniFile ini("fuzz.ctg");
  ini.SetText(bytes);
  TCategoryList list;
  const int count = list.LoadFromIni(ini);
  if (count < 1 || count != list.CategoryCount() || list.CategoryAt(0)->ID != 0) std::abort();
  for (int i = 0; i < list.CategoryCount(); ++i) {
    const TCategory* category = list.CategoryAt(i);
    list.GetCategoryName(category->ID);
    list.IconIndexOfID(category->ID);
  }
  const std::int32_t next = list.NextCategoryID();
  if (next <= 0 || list.FindCategory(next)->ID == next) std::abort();  // unknown IDs find "_None_"

  // The icon file: only an image list without anything inside it passes.
  try {
    const classlib::TFormObject tree = ParseCategoryImagesText(bytes);
    if (!classlib::SameText(tree.ClassName, "TImageList") || !tree.Children.empty()) std::abort();
  } catch (const classlib::Exception&) {
  }
  return 0;
}
