// Word extraction and a reversible hexadecimal text encoding, shared by the
// support components. Positions are 1-based.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace dialora {

// A set of single-byte characters.
class TCharSet {
 public:
  TCharSet() = default;
  TCharSet(const char* chars) : TCharSet(std::string_view(chars)) {}
  TCharSet(std::string_view chars) {
    for (char c : chars) bits_.set(static_cast<unsigned char>(c));
  }
  bool Contains(char c) const { return bits_.test(static_cast<unsigned char>(c)); }

 private:
  std::bitset<256> bits_;
};

std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement);
// Words are maximal runs of characters outside the delimiters.
int CountWords(std::string_view text, const TCharSet& delimiters);
// The position of word n (from 1), 0 when there is none.
int WordStart(int n, std::string_view text, const TCharSet& delimiters);
std::string WordAt(int n, std::string_view text, const TCharSet& delimiters);
// Two lower-case hexadecimal digits a character, each XORed with the key's
// character at the same place (repeated); an empty key gives plain hex.
std::string EncodeXorHex(std::string_view key, std::string_view text);
// The way back; an odd last digit is ignored and a pair that is not
// hexadecimal reads as a blank.
std::string DecodeXorHex(std::string_view key, std::string_view hex);

}  // namespace dialora
