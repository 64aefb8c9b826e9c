#include "AfxResource.h"

#include "AfxHost.h"
#include "AfxSeam.h"
#include "AfxString.h"

namespace {

CAfxSeam<AfxStringLoader>& Loader() {
  static CAfxSeam<AfxStringLoader> loader;
  return loader;
}

unsigned& UILanguageOverride() {
  static unsigned language = 0;
  return language;
}

bool LoadRaw(unsigned id, unsigned language, std::string& text) {
  const AfxStringLoader loader = Loader().Get();
  text.clear();
  return loader ? loader(id, language, text) : AfxHostLoadString(id, language, text);
}

}  // namespace

AfxStringLoader AfxSetStringLoader(AfxStringLoader loader) { return Loader().Set(std::move(loader)); }

unsigned AfxGetUILanguage() {
  const unsigned set = UILanguageOverride();
  return set ? set : AfxHostUILanguage();
}

void AfxSetUILanguage(unsigned language) { UILanguageOverride() = language; }

unsigned AfxGetResourceLanguage() {
  constexpr unsigned primaryMask = 0x3FF, primaryGerman = 0x07;
  return (AfxGetUILanguage() & primaryMask) == primaryGerman ? kLangGerman : kLangEnglishUS;
}

bool AfxLoadStringLanguage(unsigned id, unsigned language, CString& text) {
  std::string raw;
  const bool found = LoadRaw(id, language, raw);
  text = found ? CString(std::move(raw)) : CString();
  return found;
}

bool AfxLoadString(unsigned id, CString& text) {
  const unsigned language = AfxGetResourceLanguage();
  if (AfxLoadStringLanguage(id, language, text)) return true;
  return language != kLangEnglishUS && AfxLoadStringLanguage(id, kLangEnglishUS, text);
}
