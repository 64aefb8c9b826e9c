#include "gen_strings.h"

#include <classlib/Classes.h>
#include <classlib/SysUtils.h>

namespace dialora {

void SplitQuoted(classlib::TStrings& list, const std::string& text, char separator) {
  std::string item;
  bool quoted = false;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        item += c;
      } else if (i + 1 < n && text[i + 1] == '"') {
        item += '"';
        ++i;
      } else if (i + 1 == n || text[i + 1] == separator) {
        quoted = false;
      }
      // A quote followed by anything else is dropped; the item goes on.
      continue;
    }
    if (c == separator) {
      list.Add(item);
      item.clear();
    } else if (c == '"') {
      if (!item.empty())
        throw classlib::EConvertError("Unmatched double quote in string at pos " +
                                      classlib::IntToStr(int(i + 1)));
      quoted = true;
    } else {
      item += c;
    }
  }
  if (!item.empty() || (n > 0 && text[n - 1] == separator && !quoted)) list.Add(item);
}

void SetDelimitedText(classlib::TStrings& list, const std::string& text, char delimiter) {
  // The class library's delimited text, appended instead of replacing.
  classlib::TStringList items;
  items.Delimiter = delimiter;
  items.SetDelimitedText(text);
  list.AddStrings(items);
}

std::string StripAmpersand(const std::string& caption) {
  std::string result = caption;
  if (auto at = result.find('&'); at != std::string::npos) result.erase(at, 1);
  return result;
}

std::string QuoteItem(const std::string& item, char separator) {
  const bool needsQuotes =
      item.find('"') != std::string::npos || item.find(separator) != std::string::npos ||
      (!item.empty() && (static_cast<unsigned char>(item.front()) <= ' ' ||
                         static_cast<unsigned char>(item.back()) <= ' '));
  if (!needsQuotes) return item;
  std::string result = "\"";
  for (char c : item) {
    if (c == '"') result += '"';
    result += c;
  }
  return result + '"';
}

}  // namespace dialora
