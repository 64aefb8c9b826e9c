#include "StrUtils.h"

namespace dialora {

std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
  if (search.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(search, from)) != std::string_view::npos; from = at + search.size()) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
  }
  result.append(text.substr(from));
  return result;
}

int CountWords(std::string_view text, const TCharSet& delimiters) {
  int count = 0;
  bool inWord = false;
  for (char c : text) {
    const bool delimiter = delimiters.Contains(c);
    if (!delimiter && !inWord) ++count;
    inWord = !delimiter;
  }
  return count;
}

int WordStart(int n, std::string_view text, const TCharSet& delimiters) {
  int count = 0;
  bool inWord = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool delimiter = delimiters.Contains(text[i]);
    if (!delimiter && !inWord && ++count == n) return int(i) + 1;
    inWord = !delimiter;
  }
  return 0;
}

std::string WordAt(int n, std::string_view text, const TCharSet& delimiters) {
  const int start = WordStart(n, text, delimiters);
  if (start == 0) return {};
  std::size_t end = std::size_t(start) - 1;
  while (end < text.size() && !delimiters.Contains(text[end])) ++end;
  return std::string(text.substr(std::size_t(start) - 1, end - (std::size_t(start) - 1)));
}

std::string EncodeXorHex(std::string_view key, std::string_view text) {
  static const char digits[] = "0123456789abcdef";
  std::string result;
  result.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char code = static_cast<unsigned char>(text[i]);
    if (!key.empty()) code ^= static_cast<unsigned char>(key[i % key.size()]);
    result += digits[code >> 4];
    result += digits[code & 15];
  }
  return result;
}

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string DecodeXorHex(std::string_view key, std::string_view hex) {
  std::string result;
  result.reserve(hex.size() / 2);
  for (std::size_t pair = 0; 2 * pair + 1 < hex.size(); ++pair) {
    const int high = HexValue(hex[2 * pair]), low = HexValue(hex[2 * pair + 1]);
    unsigned char code = high < 0 || low < 0 ? ' ' : static_cast<unsigned char>(high * 16 + low);
    if (!key.empty()) code ^= static_cast<unsigned char>(key[pair % key.size()]);
    result += static_cast<char>(code);
  }
  return result;
}

}  // namespace dialora
