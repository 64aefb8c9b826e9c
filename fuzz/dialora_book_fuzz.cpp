// Address books and quoted lists from arbitrary bytes: the reader must never
// crash, read out of range or leak, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include <classlib/Classes.h>

#include "ab_entry.h"
#include "gen_misc.h"
#include "gen_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dialora;
  static const bool quiet = [] {
    // Questions get each answer in turn, so the read-only paths run too.
    SetMessageHandler([](const std::string&, TMessageKind, TMessageButtons buttons) {
      static unsigned n = 0;
      if (buttons == TMessageButtons::OK) return TMessageAnswer::OK;
      const TMessageAnswer answers[] = {TMessageAnswer::Yes, TMessageAnswer::No, TMessageAnswer::Cancel};
      return answers[n++ % 3];
    });
    return true;
  }();
  (void)quiet;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  TEntryList book;
  book.LoadFromBytes(bytes, "fuzz.dlr");
  for (int i = 0; i < book.Count(); ++i) book.GetEntry(i)->GetDisplayName(true);
  book.SetCustomFieldNames(book.GetCustomFieldNames());

  classlib::TStringList items;
  const char separator = size > 0 ? char(data[0]) : '|';
  try {
    SplitQuoted(items, bytes, separator);
  } catch (const classlib::EConvertError&) {
  }
  SetDelimitedText(items, bytes, separator);
  return 0;
}
