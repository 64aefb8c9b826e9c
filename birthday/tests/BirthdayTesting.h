// Helpers of the birthday reminder's tests.
#pragma once

#include <ostream>
#include <string>

#include "BirthdayFile.h"

// Failures show texts as texts.
inline void PrintTo(const CString& text, std::ostream* os) { *os << '"' << text.GetString() << '"'; }

namespace bdtest {

// A file in the test's temporary folder.
std::string TempPath(const std::string& name);
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// A file below the birthday sources, e.g. "tests/golden/small.bdf".
std::string SourceFile(const std::string& relative);

// "Now" for CTime::GetCurrentTime, as a local date and time, for its
// lifetime.
class ScopedNow {
 public:
  ScopedNow(int year, int month, int day, int hour = 12, int minute = 0);
  ~ScopedNow();
  ScopedNow(const ScopedNow&) = delete;
  ScopedNow& operator=(const ScopedNow&) = delete;

 private:
  AfxClock m_previous;
};

// The interface language for its lifetime.
class ScopedUILanguage {
 public:
  explicit ScopedUILanguage(unsigned language) { AfxSetUILanguage(language); }
  ~ScopedUILanguage() { AfxSetUILanguage(0); }
};

// Appends a person with the date read as the file reader reads it.
CPerson& AddPerson(CBirthdayFile& file, const char* name, const char* event, const char* date);

}  // namespace bdtest
