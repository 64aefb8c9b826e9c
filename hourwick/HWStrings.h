// Numbers of the time tracker's texts in its string table (UHWLanguage.inc).
#pragma once

namespace hourwick {

enum THWString : unsigned {
#define HW_TEXT(number, name, text) name = number,
#include "UHWLanguage.inc"
#undef HW_TEXT
};

}  // namespace hourwick
