#include "BirthdayTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "BirthdayStrings.h"

namespace bdtest {

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("bday_" + name)).string();
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string SourceFile(const std::string& relative) { return std::string(BIRTHDAY_SOURCE_DIR) + "/" + relative; }

ScopedNow::ScopedNow(int year, int month, int day, int hour, int minute) {
  const std::time_t at = CTime(year, month, day, hour, minute, 0).GetTime();
  m_previous = AfxSetClock([at] { return at; });
}

ScopedNow::~ScopedNow() { AfxSetClock(std::move(m_previous)); }

CPerson& AddPerson(CBirthdayFile& file, const char* name, const char* event, const char* date) {
  CPerson* person = file.AppendPerson();
  EXPECT_NE(person, nullptr);
  person->Name = name;
  person->Event = event;
  CString text(date);
  bool failed = false;
  CString position;
  StringToTime(*person, text, failed, position);
  EXPECT_FALSE(failed) << date;
  return *person;
}

namespace {

// The native build has no resources: its strings come from the program's
// table. The Windows build reads them from the module's string table.
class Strings : public ::testing::Environment {
 public:
  void SetUp() override {
#ifndef _WIN32
    AfxSetStringLoader(BirthdayStringText);
#endif
  }
};

const auto* const kStrings = ::testing::AddGlobalTestEnvironment(new Strings);

}  // namespace

}  // namespace bdtest
