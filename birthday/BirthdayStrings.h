// The birthday reminder's string table: one list of numbered texts in
// English and German. The resource script BirthdayStrings.rc is generated
// from it (birthday_rcgen) and holds it three times: English (1033), German
// (1031) and an English copy under 1051.
#pragma once

#include <span>
#include <string>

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
