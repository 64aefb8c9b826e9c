// Runs the book's tests with the user's dates written "dd.MM.yyyy" and times
// "HH.mm.ss": the files must come out the same and the user's formats must be
// what they were after every load.
#include <gtest/gtest.h>

#include <classlib/SysUtils.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "ab_entry.h"
#include "records_testing.h"

namespace {

class UserLocale : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, "dd.MM.yyyy"));
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDATE, "."));
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, "HH.mm.ss"));
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIME, "."));
    classlib::FormatSettings = classlib::GetLocaleFormatSettings();
    ASSERT_EQ(classlib::FormatSettings.ShortDateFormat, "dd.MM.yyyy");
    ASSERT_EQ(classlib::FormatSettings.DateSeparator, '.');
    ASSERT_EQ(classlib::FormatSettings.TimeSeparator, '.');
  }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new UserLocale);

TEST(UserLocaleBook, FormatsStayTheUsers) {
  dialora::testing::TScratchFolder folder("locale");
  const std::string name = folder.File("b.dlr");
  dialora::testing::WriteBytes(name, "#!DLRAB 1.1\r\n#C01-02-2003 04:05:06\r\n#*1\r\n%\r\nBI=31-12-1999\r\n%%\r\n");
  dialora::TEntryList book;
  ASSERT_EQ(book.LoadFromFile(name), 0);
  EXPECT_EQ(book.GetEntry(0)->Birthday, classlib::EncodeDate(1999, 12, 31));
  EXPECT_EQ(classlib::FormatSettings.ShortDateFormat, "dd.MM.yyyy");
  EXPECT_EQ(classlib::DateToStr(book.GetEntry(0)->Birthday), "31.12.1999");
  EXPECT_EQ(book.GetEntry(0)->GetField(dialora::fiBirthday), "31.12.1999");
}

}  // namespace
