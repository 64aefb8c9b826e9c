#include "VCLUtils.h"

namespace dialora {

std::size_t NextCommandWord(std::string_view text, std::size_t pos, std::string& word) {
  for (;;) {
    while (pos < text.size() && text[pos] >= 1 && static_cast<unsigned char>(text[pos]) <= 32) ++pos;
    if (pos + 1 < text.size() && text[pos] == '"' && text[pos + 1] == '"') {
      pos += 2;
      continue;
    }
    break;
  }
  word.clear();
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) > 32) {
    if (text[pos] == '"') {
      ++pos;
      while (pos < text.size() && text[pos] != '"') word += text[pos++];
      if (pos < text.size()) ++pos;
    } else {
      word += text[pos++];
    }
  }
  return pos;
}

int CountCommandWords(std::string_view text) {
  int count = 0;
  std::string word;
  for (std::size_t pos = NextCommandWord(text, 0, word); !word.empty(); pos = NextCommandWord(text, pos, word))
    ++count;
  return count;
}

std::string NthCommandWord(std::string_view text, int n) {
  std::string word;
  std::size_t pos = NextCommandWord(text, 0, word);
  for (int i = 0; i < n && !word.empty(); ++i) pos = NextCommandWord(text, pos, word);
  return n < 0 ? std::string() : word;
}

void SplitProgramAndParams(std::string_view commandLine, std::string& program, std::string& params) {
  std::string word;
  std::size_t pos = NextCommandWord(commandLine, 0, program);
  params.clear();
  for (pos = NextCommandWord(commandLine, pos, word); !word.empty(); pos = NextCommandWord(commandLine, pos, word)) {
    if (!params.empty()) params += ' ';
    params += word.find(' ') != std::string::npos ? "\"" + word + "\"" : word;
  }
}

}  // namespace dialora
