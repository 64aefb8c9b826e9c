// String resources by number, in the language the layer chooses.
//
// The layer picks one resource language for the whole program: German (1031)
// when the user's interface language is German, English (1033) for everyone
// else. Strings come from the module's string table on Windows; a program or
// test can put its own loader in place (the native build has no resources).
#pragma once

#include <functional>
#include <string>

class CString;

constexpr unsigned kLangEnglishUS = 1033;
constexpr unsigned kLangGerman = 1031;

// Loads string `id` of `language` into `text`; false when there is none.
using AfxStringLoader = std::function<bool(unsigned id, unsigned language, std::string& text)>;

// Installs `loader` (an empty one restores the module's string table) and
// returns the one it replaces.
AfxStringLoader AfxSetStringLoader(AfxStringLoader loader);

// The user's interface language: the one set by AfxSetUILanguage, or the
// system's. 0 restores the system's.
unsigned AfxGetUILanguage();
void AfxSetUILanguage(unsigned language);

// The language whose resources the program uses: 1031 for a German
// interface (any German sub-language), 1033 otherwise.
unsigned AfxGetResourceLanguage();

// String `id` in the resource language, falling back to English when the
// language lacks it. Empty and false when the string does not exist.
bool AfxLoadString(unsigned id, CString& text);
// String `id` of exactly `language`, without fallback.
bool AfxLoadStringLanguage(unsigned id, unsigned language, CString& text);
