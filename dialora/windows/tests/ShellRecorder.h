// The recorder that stands in for the programs the shell would open,
// registered in this prefix as the open handler of http, https, ftp, mailto
// and .txt; the tests that use it run in a prefix of their own.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace dialora::testing {

inline void SetClassKey(const std::string& key, const std::string& name, const std::string& value) {
  HKEY handle;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, ("Software\\Classes\\" + key).c_str(), 0, nullptr, 0, KEY_WRITE,
                            nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(handle, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                 reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
  RegCloseKey(handle);
}

inline void RegisterShellRecorder(const std::string& recorder) {
  const std::string command = "\"" + recorder + "\" \"%1\"";
  for (const char* scheme : {"http", "https", "ftp", "mailto"}) {
    SetClassKey(scheme, "", std::string("URL:") + scheme);
    SetClassKey(scheme, "URL Protocol", "");
    SetClassKey(std::string(scheme) + "\\shell\\open\\command", "", command);
  }
  SetClassKey(".txt", "", "dialora_test_txt");
  SetClassKey("dialora_test_txt\\shell\\open\\command", "", command);
}

}  // namespace dialora::testing
