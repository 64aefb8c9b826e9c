// The layer's host for the native builds: no resources, no screen. A message
// box is written to standard error and answered with its default button.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AfxHost.h"
#include "AfxPrompt.h"

int AfxHostMessageBox(const std::string& text, const std::string& caption, unsigned style, void*) {
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  return AfxDefaultAnswer(style);
}

bool AfxHostLoadString(unsigned, unsigned, std::string& text) {
  text.clear();
  return false;
}

unsigned AfxHostUILanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    return std::strncmp(value, "de", 2) == 0 ? 0x0407u : 0x0409u;
  }
  return 0x0409u;
}

bool AfxHostReplaceFile(const std::string& from, const std::string& to, int& osError) {
  errno = 0;
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  osError = errno;
  return false;
}
