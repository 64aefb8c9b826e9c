// The loader of the HTML Help control, with a stand-in control named where
// the system names its own: loaded once, called through ordinal 14, and held
// for the rest of the run.
#include <gtest/gtest.h>

#include <string>

#include "BirthdayDlg.h"
#include "RegistryKey.h"

namespace {

constexpr const char* kControlKey = "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";

std::string BesideTheTest(const char* name) {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

void NameControl(const std::string& path) {
  CRegistryKey key;
  ASSERT_TRUE(key.Create(HKEY_CLASSES_ROOT, kControlKey));
  ASSERT_TRUE(key.SetString(path.c_str(), ""));
}

TEST(HtmlHelpLoaderTest, TheRegisteredControlIsLoadedOnceAndCalledByItsOrdinal) {
  const std::string stub = BesideTheTest("birthday_help_stub.dll");
  NameControl(stub);
  SetHtmlHelpCaller(nullptr);
  CallHtmlHelp(nullptr, "C:\\help\\birthday.chm::/001 - welcome.htm>Main", 0, 0);
  const HMODULE loaded = GetModuleHandleA(stub.c_str());
  ASSERT_NE(loaded, nullptr) << "the library the registry names";
  auto calls = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(loaded, "StubCalls")));
  auto last = reinterpret_cast<const char* (*)()>(reinterpret_cast<void*>(GetProcAddress(loaded, "StubLastFile")));
  ASSERT_TRUE(calls && last);
  EXPECT_EQ(calls(), 1);
  EXPECT_STREQ(last(), "C:\\help\\birthday.chm::/001 - welcome.htm>Main");

  // Once loaded, the control is held: another name in the registry changes
  // nothing for this run.
  NameControl(BesideTheTest("no_such_control.dll"));
  CallHtmlHelp(nullptr, "C:\\help\\birthday.chm", 0, 0);
  EXPECT_EQ(calls(), 2);
  EXPECT_STREQ(last(), "C:\\help\\birthday.chm");
}

}  // namespace
