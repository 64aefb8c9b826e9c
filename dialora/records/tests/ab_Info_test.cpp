#include "ab_Info.h"

#include <gtest/gtest.h>

#include <cstring>

#include <classlib/IniFiles.h>

#include "records_testing.h"

namespace dialora {
namespace {

TEST(Settings, Converters) {
  const std::pair<const char*, int> ports[] = {{"com5", 4}, {"COM1", 0},  {"COM9", 8},
                                               {"COM10", 1}, {" COM3", 1}, {"", 1}};
  for (auto [text, port] : ports) EXPECT_EQ(StrToComPort(text), port) << text;
  const std::pair<const char*, int> methods[] = {{"pulse", 1}, {"TONE", 0}, {"Pulse ", 0}};
  for (auto [text, method] : methods) EXPECT_EQ(StrToDialMethod(text), method) << text;
  const std::pair<const char*, int> volumes[] = {
      {"loud", 2}, {"silent", 0}, {"Low", 1}, {"HIGH", 3}, {"Medium", 2}};
  for (auto [text, volume] : volumes) EXPECT_EQ(StrToSpeakerVolume(text), volume) << text;
  for (int p = 0; p < 9; ++p) EXPECT_EQ(StrToComPort(ComPortToStr(TComPort(p))), p);
  EXPECT_EQ(SpeakerVolumeToStr(svHigh), "High");
  EXPECT_EQ(DialMethodToStr(dmPulse), "Pulse");
}

TEST(Settings, Ranges) {
  struct Case {
    int (*check)(int);
    int value, expected;
  } cases[] = {
      {[](int v) { return int(CheckEscapeAction(v)); }, 7, 2},
      {[](int v) { return int(CheckEscapeAction(v)); }, 0, 0},
      {[](int v) { return int(CheckTVSortType(v)); }, -1, 0},
      {[](int v) { return int(CheckTVSortType(v)); }, 3, 3},
      {[](int v) { return int(CheckDefaultUserAction(v)); }, 9, 0},
      {[](int v) { return int(CheckDefaultUserAction(v)); }, 8, 8},
      {[](int v) { return int(CheckLastCopyAction(v)); }, 6, 0},
      {[](int v) { return int(CheckLastCopyAction(v)); }, 5, 5},
      {[](int v) { return int(CheckLastActiveTab(v)); }, -3, 0},
      {[](int v) { return int(CheckLastActiveTab(v)); }, 12, 12},
  };
  for (const auto& c : cases) EXPECT_EQ(c.check(c.value), c.expected) << c.value;
}

TEST(Settings, ReadFromTheSettingsFileInRange) {
  testing::TScratchFolder folder("settings");
  const std::string name = folder.File("dialora.ini");
  testing::WriteBytes(name,
                      "[ABOptions]\r\nEscapeAction=7\r\nTVSortType=-1\r\nDefaultUserAction=9\r\n"
                      "LastCopyAction=6\r\nLastActiveTab=-2\r\nAutoSave=0\r\nLinkMarker=\" -> \"\r\n"
                      "LanguageFile=deutsch.lng\r\n"
                      "[ModemOptions]\r\nComPort=\"com4\"\r\nMethod=\"Pulse\"\r\nVolume=\"loud\"\r\n"
                      "[FindOptions]\r\nHistoryMaxCnt=3\r\nFieldSet=\"HPOP\"\r\n");
  classlib::TMemIniFile ini(name);
  TABOptions options;
  options.DefaultUserAction = 4;  // whatever the record held
  options.UserFieldSet = "NFNL";
  options.TVSortType = 2;
  LanguageFolder = "lang/";
  ReadABOptions(ini, options);
  LanguageFolder.clear();
  EXPECT_EQ(options.EscapeAction, 2);
  EXPECT_EQ(options.TVSortType, 0);
  EXPECT_EQ(options.DefaultUserAction, 0);
  EXPECT_EQ(options.LastCopyAction, 0);
  EXPECT_EQ(options.LastActiveTab, 0);
  EXPECT_FALSE(options.AutoSave);
  EXPECT_TRUE(options.AutoExpand);  // missing keys keep the record's value
  EXPECT_EQ(options.LinkMarker, " -> ");
  EXPECT_EQ(options.LanguageFile, "lang/deutsch.lng");
  EXPECT_EQ(options.UserFieldSet, "");
  EXPECT_EQ(options.IconFolder, "");

  TModemOptions modem;
  ReadModemOptions(ini, modem);
  EXPECT_EQ(modem.ComPort, cpCOM4);
  EXPECT_EQ(modem.Method, dmPulse);
  EXPECT_EQ(modem.Volume, svMedium);
  TFindOptions find;
  ReadFindOptions(ini, find);
  EXPECT_EQ(find.HistoryMaxCnt, 3);
  EXPECT_EQ(find.FieldSet, "HPOP");
  EXPECT_TRUE(find.AllFields);
}

TEST(Settings, FactoryDefaults) {
  TABOptions options;
  options.AutoExpand = false;
  options.TitleHistory.clear();
  options.TVSortType = 3;
  DefaultABOptions(options);
  EXPECT_TRUE(options.AutoExpand);
  EXPECT_FALSE(options.AutoCollapse);
  EXPECT_EQ(options.EscapeAction, 2);
  EXPECT_EQ(options.HotKey, 0x607A);
  EXPECT_EQ(options.LastVersion, "1.2");
  EXPECT_EQ(options.LinkMarker, " >");
  EXPECT_EQ(options.MRUCount, 5);
  EXPECT_EQ(options.TipLastTip, -1);
  EXPECT_EQ(options.TitleHistory, "Mr.|Miss|Mrs.|Ms.|Dr.|Prof.");
  EXPECT_EQ(options.TVSortType, 1);

  TModemOptions modem;
  modem.ComPort = cpCOM7;
  DefaultModemOptions(modem);
  EXPECT_EQ(modem.ComPort, cpCOM2);
  EXPECT_EQ(modem.Volume, svMedium);
  EXPECT_EQ(modem.BusyRedialCount, 5);
  EXPECT_FALSE(modem.Enabled);

  TFindOptions find;
  find.HistoryMaxCnt = 1;
  DefaultFindOptions(find);
  EXPECT_EQ(find.HistoryMaxCnt, 9);
  EXPECT_TRUE(find.FindPending);
  EXPECT_TRUE(find.AllCategories);

  TClientAppOptions apps;
  apps.Apps[3].UseSystem = false;
  DefaultClientAppOptions(apps);
  EXPECT_TRUE(apps.Apps[3].UseSystem);
}

TEST(Settings, KeyTables) {
  EXPECT_STREQ(ABOptionsKeys[0], "ABOptions");
  EXPECT_STREQ(ABOptionsKeys[1], "AutoCollapse");
  EXPECT_STREQ(ABOptionsKeys[25], "HotKey");
  EXPECT_STREQ(ABOptionsKeys[79], "UserFieldSet");
  for (std::size_t i = 1; i < ABOptionsKeys.size(); ++i)
    for (std::size_t j = i + 1; j < ABOptionsKeys.size(); ++j)
      EXPECT_STRNE(ABOptionsKeys[i], ABOptionsKeys[j]);
  EXPECT_STREQ(ModemOptionsKeys[0], "ModemOptions");
  EXPECT_STREQ(ModemOptionsKeys[11], "WaitForTone");
  EXPECT_STREQ(ChromeKeys[9], "FontWrap");
  EXPECT_STREQ(FindOptionsKeys[3], "CategorySet");
  EXPECT_STREQ(ClientAppOptionsKeys[15], "TextFileSystem");
  EXPECT_STREQ(CopyGroupNames[5], "All");
  EXPECT_STREQ(GlobalActionNames[5], "Change \"Display by\" property");
  EXPECT_STREQ(ProgramVersion, "1.2");
}

}  // namespace
}  // namespace dialora
