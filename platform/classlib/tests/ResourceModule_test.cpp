#include "classlib/ResourceModule.h"

#include <gtest/gtest.h>

#include "TestComponents.h"

namespace classlib_test {
namespace {

std::string ResourceText(const char* name) {
  TResourceStream stream(name);
  std::string text(static_cast<size_t>(stream.GetSize()), '\0');
  stream.ReadBuffer(text.data(), static_cast<int>(text.size()));
  return text;
}

std::string LanguageModulePath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return ExtractFilePath(path) + "classlib_test_lang.DEU";
}

TEST(ResourceModule, ALanguageModuleReplacesStringsAndForms) {
  RegisterTestClasses();
  TTestForm form(nullptr);
  ReadComponentText(&form, ResourceText("TTESTFORM"));
  EXPECT_EQ(LoadStr(65308), "Hourwick 1.4");
  EXPECT_EQ(LoadStr(65309), "");
  EXPECT_EQ(form.GetCaption(), "Test form");

  EXPECT_EQ(LoadResourceModule("no_such_module.DEU"), nullptr);
  HINSTANCE module = LoadResourceModule(LanguageModulePath());
  ASSERT_NE(module, nullptr) << LanguageModulePath();
  InstallResourceModule(module);
  EXPECT_EQ(FindLibModule().ResInstance, module);
  EXPECT_EQ(FindResourceHInstance(MainInstance()), reinterpret_cast<THandle>(module));
  EXPECT_EQ(LoadStr(65308), "Hourwick 1.4 (deutsch)");
  EXPECT_EQ(FmtLoadStr(65309), "nur im Sprachmodul");

  // The open form re-read from the module: captions and sizes change, the
  // components and their handlers stay.
  TTestControl* button = form.BLoad;
  ReadComponentText(&form, ResourceText("TTESTFORM"), TReadMode::Update);
  EXPECT_EQ(form.GetCaption(), "Testformular");
  EXPECT_EQ(form.BLoad, button);
  EXPECT_EQ(button->GetCaption(), "&Laden");
  EXPECT_EQ(button->Width, 90);
  button->OnClick(button);
  EXPECT_EQ(form.Clicks, std::vector<std::string>{"BLoadClick:BLoad"});

  // Back to the program's own resources; the module is freed.
  InstallResourceModule(nullptr);
  EXPECT_EQ(LoadStr(65308), "Hourwick 1.4");
  EXPECT_EQ(FindResourceHInstance(MainInstance()), MainInstance());
}

}  // namespace
}  // namespace classlib_test
