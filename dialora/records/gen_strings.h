// Splitting delimited text into string lists.
#pragma once

#include <string>

namespace classlib {
class TStrings;
}

namespace dialora {

// Appends the items of `text` separated by `separator`; a double quote at the
// start of an item makes the separator ordinary up to the closing quote.
// Raises EConvertError for a quote inside an unquoted item.
void SplitQuoted(classlib::TStrings& list, const std::string& text, char separator);

// Appends the items of `text` read like comma text with another delimiter.
void SetDelimitedText(classlib::TStrings& list, const std::string& text, char delimiter);

// The caption without its first "&".
std::string StripAmpersand(const std::string& caption);

// `item` in the form SplitQuoted reads back as that one item: quoted, with its
// quotes doubled, when it holds a quote or the separator or would lose blanks
// at its ends.
std::string QuoteItem(const std::string& item, char separator);

}  // namespace dialora
