// The birthday reminder's string table: one list of numbered texts in
// English and German. The resource script BirthdayStrings.rc is generated
// from it (birthday_rcgen) and holds it three times: English (1033), German
// (1031) and an English copy under 1051.
#pragma once

#include <span>
#include <string>

// The maker's web host: its home page, the file format's document type
// definition and style sheet, the update address in the format-version
// warning and the credit line of the HTML page all lie there. A macro, so
// that string texts can be put together with it.
#define BIRTHDAY_MAKER_HOST "http://www.nightloom.example"

constexpr unsigned kBirthdayLangEnglish = 1033;
constexpr unsigned kBirthdayLangGerman = 1031;

struct BirthdayString {
  unsigned Id;
  const char* English;
  const char* German;
};

std::span<const BirthdayString> BirthdayStrings();

// Text `id` in code page 1252: German for 1031, English for any other
// language. False when the table has no such id.
bool BirthdayStringText(unsigned id, unsigned language, std::string& text);

// The resource script of the table.
std::string BirthdayStringsRc();
