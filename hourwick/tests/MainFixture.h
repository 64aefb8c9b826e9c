// The main window started as a user starts it, in a test: no settings and
// no data file at first, a clock that the test sets, and the project dialog
// answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "FormDriver.h"
#include "UMain.h"
#include "UOpenTable.h"
#include "wintest.h"

namespace hourwick {

using namespace classlib;

inline const char* const Key = "Software\\Brenmark\\Hourwick";

struct RegValue {
  DWORD type = 0;
  std::vector<unsigned char> data;
  bool exists = false;
};

inline RegValue ReadValue(const char* key, const char* name) {
  RegValue v;
  HKEY k;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return v;
  DWORD size = 0;
  if (RegQueryValueExA(k, name, nullptr, &v.type, nullptr, &size) == ERROR_SUCCESS) {
    v.data.resize(size);
    RegQueryValueExA(k, name, nullptr, &v.type, v.data.data(), &size);
    v.exists = true;
  }
  RegCloseKey(k);
  return v;
}

inline void WriteValue(const char* name, DWORD type, const void* data, DWORD size) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), ERROR_SUCCESS);
  RegSetValueExA(k, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(k);
}

inline std::vector<unsigned char> Dword(DWORD v) {
  std::vector<unsigned char> b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

// Each case starts without settings and without a data file, on Tuesday
// 15 December 2026 at nine.
class HourwickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Brenmark");
    now = EncodeDate(2026, 12, 15) + EncodeTime(9, 0, 0, 0);
    SetClock([this] { return now; });
  }
  void TearDown() override {
    delete main;
    SetClock(nullptr);
    if (!dataFile.empty()) DeleteFile(dataFile);
  }

  // Starts the main window; `choose` runs in the project dialog that the
  // start opens.
  void Start(const std::function<void(TFOpenTable&)>& choose) {
    bool chosen = false;
    WhenFormShows<TFOpenTable>([&](TFOpenTable& table) {
      chosen = true;
      choose(table);
    });
    main = NewForm<TFMain>(Application);
    ASSERT_TRUE(chosen);
    dataFile = main->DataFileName();
  }
  static void NewAndLoad(TFOpenTable& table) {
    wintest::Click(table.BNew->Handle());
    wintest::Click(table.BLoad->Handle());
  }
  void CountMinutes(std::uint32_t n) {
    main->Timer1->SetInterval(20);
    main->Timer1->SetEnabled(true);
    ASSERT_TRUE(wintest::PumpUntil([&] { return main->CurrentProject.TotalMinutes >= n; }));
    main->Timer1->SetEnabled(false);
  }
  void Close() {
    delete main;
    main = nullptr;
  }

  TDateTime now = 0;
  TFMain* main = nullptr;
  std::string dataFile;
};

}  // namespace hourwick
