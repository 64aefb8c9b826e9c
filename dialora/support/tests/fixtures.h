// The fixture files of the image tests, made by fixtures/make_fixtures.py.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <classlib/Classes.h>

namespace dialora::testing {

inline std::string FixturePath(const std::string& name) { return std::string(GIF_FIXTURES) + "/" + name; }

inline std::vector<std::uint8_t> Fixture(const std::string& name) {
  classlib::TMemoryStream s;
  s.LoadFromFile(FixturePath(name));
  const auto* p = static_cast<const std::uint8_t*>(s.Memory());
  return std::vector<std::uint8_t>(p, p + s.Size());
}

inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

// An animated cursor with its steps shown by an added sequence chunk: each
// value names an image.
inline std::vector<std::uint8_t> WithSequence(std::vector<std::uint8_t> b, const std::vector<std::uint32_t>& seq) {
  const std::string text(b.begin(), b.end());
  const std::size_t anih = text.find("anih");
  Put32(b, anih + 16, static_cast<std::uint32_t>(seq.size()));
  b[anih + 40] |= 2;  // the sequence flag
  const std::size_t at = b.size();
  b.resize(at + 8 + 4 * seq.size());
  std::copy_n("seq ", 4, b.begin() + at);
  Put32(b, at + 4, static_cast<std::uint32_t>(4 * seq.size()));
  for (std::size_t i = 0; i < seq.size(); ++i) Put32(b, at + 8 + 4 * i, seq[i]);
  Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
  return b;
}

}  // namespace dialora::testing
