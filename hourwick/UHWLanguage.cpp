#include "UHWLanguage.h"

#include "LanguageText.h"
#include "classlib/ResourceModule.h"

namespace hourwick {

const char* BuiltInText(unsigned Ident) {
  switch (Ident) {
#define HW_TEXT(number, name, text) \
  case number:                      \
    return text;
#include "UHWLanguage.inc"
#undef HW_TEXT
  }
  return "";
}

std::string HWText(unsigned Ident) {
  const std::string builtIn = BuiltInText(Ident);
  if (Ident == sDataFileName) return builtIn;
  const std::string module = classlib::LoadStr(static_cast<int>(Ident));
  if (module.empty()) return builtIn;
  return AcceptedText(module, builtIn);
}

}  // namespace hourwick
