// Feeds arbitrary text to the form-resource parser and reader: nothing may
// crash, leak or hang, and what was read must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../tests/TestComponents.h"

using namespace classlib_test;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool registered = (RegisterTestClasses(), true);
  (void)registered;
  std::string text(reinterpret_cast<const char*>(data), size);

  TFormObject tree;
  try {
    tree = ParseFormText(text);
  } catch (const EParserError&) {
    return 0;
  }
  std::string formatted = FormatFormText(tree);
  if (FormatFormText(ParseFormText(formatted)) != formatted) std::abort();

  TTestForm form(nullptr);
  try {
    TReader(&form, TReadMode::Create).ReadRootComponent(tree);
  } catch (const Exception&) {
    return 0;
  }
  std::string written = WriteComponentText(&form);
  TTestForm copy(nullptr);
  ReadComponentText(&copy, written);
  if (WriteComponentText(&copy) != written) std::abort();
  try {
    TReader(&copy, TReadMode::Update).ReadRootComponent(tree);
  } catch (const Exception&) {
  }
  return 0;
}
