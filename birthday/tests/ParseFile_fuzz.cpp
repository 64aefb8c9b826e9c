// Fuzzes the birthday file reader: any bytes, read as a file's joined text.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "BirthdayFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Messages are answered at once and not printed.
  AfxSetPromptProvider([](const CPromptRequest& request) { return AfxDefaultAnswer(request.Style); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto file = std::make_unique<CBirthdayFile>();
  file->ResetFile();
  file->ParseFile(CString(reinterpret_cast<const char*>(data), static_cast<int>(size)));
  file->ComposeText(false, ComposeKind::BirthdayFile);
  file->ComposeText(false, ComposeKind::Html);
  return 0;
}
