#include "wintest.h"

#include <gtest/gtest.h>

TEST(Harness, FindsAWindowOfThisProcessByCaption) {
  HWND wnd = CreateWindowExA(0, "STATIC", "harness probe caption", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             10, 10, 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(wnd, nullptr);
  HWND found = nullptr;
  EXPECT_TRUE(wintest::PumpUntil([&] {
    found = wintest::FindProcessWindow("", "harness probe caption");
    return found != nullptr;
  }));
  EXPECT_EQ(found, wnd);
  EXPECT_EQ(wintest::WindowText(wnd), "harness probe caption");
  DestroyWindow(wnd);
}
