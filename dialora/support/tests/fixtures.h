// The fixture files of the image tests, made by fixtures/make_fixtures.py.
#pragma once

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

}  // namespace dialora::testing
