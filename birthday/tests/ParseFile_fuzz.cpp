// Fuzzes the birthday file reader: any bytes, read as a file's joined text.
// What the program would write from the result must read back whole, to the
// same persons and file information: a file the program writes and then
// cannot read hides everyone behind the place it stops at.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "BirthdayFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Messages are answered at once and not printed.
  AfxSetPromptProvider([](const CPromptRequest& request) { return AfxDefaultAnswer(request.Style); });
  return 0;
}

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsOpenYear(const CString& year) { return year.Right(1) == "?"; }

// An open year is written with four marks whatever it was read with.
bool SamePerson(const CPerson& a, const CPerson& b) {
  return a.Name == b.Name && a.Event == b.Event && a.DateText == b.DateText && a.Day == b.Day &&
         a.Month == b.Month &&
         (IsOpenYear(a.YearText) ? IsOpenYear(b.YearText) : a.YearText == b.YearText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto file = std::make_unique<CBirthdayFile>();
  static auto again = std::make_unique<CBirthdayFile>();
  file->ResetFile();
  file->ParseFile(CString(reinterpret_cast<const char*>(data), static_cast<int>(size)));
  file->ComposeText(false, ComposeKind::Html);
  file->ComposeText(false, ComposeKind::BirthdayFile);

  again->ResetFile();
  again->ParseFile(file->Text);
  Require(!again->ReadIncomplete && !again->ParseFailed);
  int taken = 0;
  for (int i = 0; i <= file->LastIndex; ++i) {
    const CPerson& person = file->Persons[static_cast<size_t>(i)];
    if (!person.HasReadableDate()) continue;
    Require(taken <= again->LastIndex && SamePerson(person, again->Persons[static_cast<size_t>(taken)]));
    ++taken;
  }
  Require(taken == again->LastIndex + 1);
  Require(again->Title == file->Title && again->Author == file->Author && again->Version == file->Version &&
          again->FileVersion == file->FileVersion && again->ShowNext == file->ShowNext &&
          again->ShowLast == file->ShowLast);
  return 0;
}
