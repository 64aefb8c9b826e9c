// What a language module may change: which files are tried for a language,
// and whether a translated text may stand in for a built-in format string.
// Nothing here needs a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hourwick {

// The module files for a language, in the order they are tried: the
// program's path with its extension replaced by the three-letter language
// abbreviation, then by its first two letters. None when the path has no
// extension or the abbreviation is empty.
std::vector<std::string> LanguageModuleNames(std::string_view programPath, std::string_view abbreviation);

// The argument kinds that a format string's directives take, in order ("%%"
// is no directive): 'i' integer, 'f' floating, 's' string, 'p' pointer, and
// '*' for a width or precision taken from the arguments; an index ("%1:s")
// or a text that ends inside a directive gives "?".
std::string FormatDirectives(std::string_view format);

// The text of another file is used only when its directives take the same
// arguments as the built-in text's; otherwise the built-in text stands.
std::string AcceptedText(const std::string& moduleText, const std::string& builtIn);

}  // namespace hourwick
