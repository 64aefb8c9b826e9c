// Feeds arbitrary text to the INI reader as a file's content, then reads,
// changes and writes it: nothing may crash, and what a change wrote must
// read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classlib/IniFiles.h"

using namespace classlib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // No file is ever written: the name only has to be a name.
  static TMemIniFile* ini = new TMemIniFile("fuzz-never-written.ini");
  std::string text(reinterpret_cast<const char*>(data), size);
  ini->SetText(text);

  TStringList sections;
  ini->ReadSections(&sections);
  TStringList lines;
  for (int i = 0; i < sections.Count() && i < 8; ++i) {
    std::string section = sections.Get(i);
    ini->ReadSectionValues(section, &lines);
    ini->ReadSection(section, &lines);
    for (int k = 0; k < lines.Count() && k < 8; ++k) {
      std::string key = lines.Get(k);
      ini->ReadString(section, key, "");
      ini->ReadInteger(section, key, 0);
    }
    if (lines.Count() > 0) ini->DeleteKey(section, lines.Get(0));
  }
  if (sections.Count() > 1) ini->EraseSection(sections.Get(1));
  ini->WriteString("Fuzz", "Key", "\"value\"");
  if (ini->ReadString("Fuzz", "Key", "") != "value") std::abort();
  std::string written = ini->GetText();
  ini->SetText(written);
  if (ini->ReadString("Fuzz", "Key", "") != "value") std::abort();
  return 0;
}
