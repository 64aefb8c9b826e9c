// The language switch as a user makes it: a language module beside the
// program, the language chosen in the settings dialog, and what the windows
// show and still do afterwards; modules that are missing, damaged or wrong.
#include "ReInit.h"

#include <gtest/gtest.h>

#include "MainFixture.h"
#include "UHWLanguage.h"
#include "USettingsDlg.h"
#include "classlib/ResourceModule.h"

namespace hourwick {
namespace {

// The modules the build makes, placed beside the test program under its
// name by each case that needs them.
const char* const German = SUITE_EXE_HOURWICK_GERMAN;
const char* const English = SUITE_EXE_HOURWICK_ENGLISH;
const char* const Broken = SUITE_EXE_HOURWICK_BROKEN_LANGUAGE;
const char* const Incomplete = SUITE_EXE_HOURWICK_INCOMPLETE_LANGUAGE;

const char* const ModuleExtensions[] = {".DEU", ".DE", ".ENU", ".EN"};

void WriteFile(const std::string& path, const std::string& text) {
  TFileStream file(path, fmCreate);
  file.WriteBuffer(text.data(), static_cast<int>(text.size()));
}

std::vector<TColor> GlyphPixels(TSpeedButton* button) {
  std::vector<TColor> pixels;
  TBitmap* glyph = button->Glyph();
  for (int y = 0; y < glyph->GetHeight(); ++y)
    for (int x = 0; x < glyph->GetWidth(); ++x) pixels.push_back(glyph->Canvas()->Pixels(x, y));
  return pixels;
}

std::string MenuCaption(TComponent* form, const char* name) {
  auto* item = dynamic_cast<TMenuItem*>(form->FindComponent(name));
  return item ? item->GetCaption() : "(no " + std::string(name) + ")";
}

class LanguageTest : public HourwickTest {
 protected:
  void SetUp() override {
    HourwickTest::SetUp();
    stem = ChangeFileExt(Application->ExeName(), "");
    RemoveModules();
  }
  void TearDown() override {
    HourwickTest::TearDown();
    // The program's own resources again; the module is freed and can go.
    InstallResourceModule(nullptr);
    RemoveModules();
  }
  void RemoveModules() {
    for (const char* ext : ModuleExtensions) DeleteFileA((stem + ext).c_str());
  }
  void Place(const char* module, const char* ext) {
    ASSERT_TRUE(CopyFileA(module, (stem + ext).c_str(), FALSE)) << module;
  }
  void ShowMain() {
    main->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return main->Showing(); }));
  }
  // Chooses the language in the settings dialog (Ctrl+S) and confirms it;
  // `look` sees the dialog first.
  void ChooseLanguage(int index, const std::function<void(TFSettingsDlg&)>& look = nullptr) {
    bool shown = false;
    WhenFormShows<TFSettingsDlg>([&](TFSettingsDlg& dlg) {
      shown = true;
      if (look) look(dlg);
      // As the drop-down list does when the user picks an item.
      const HWND combo = dlg.cbLanguage->Handle();
      SendMessageA(combo, CB_SETCURSEL, index, 0);
      SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
      wintest::Click(dlg.BOK->Handle());
    });
    wintest::PressKey(main->Handle(), 'S', wintest::kControl);
    ASSERT_TRUE(wintest::PumpUntil([&] { return shown && !main->SettingsDlg(); }));
  }
  // Opens the project dialog (Ctrl+O), lets `look` see it and loads the
  // first project.
  void OpenProjectDialog(const std::function<void(TFOpenTable&)>& look) {
    bool shown = false;
    WhenFormShows<TFOpenTable>([&](TFOpenTable& table) {
      shown = true;
      look(table);
      wintest::Click(table.BLoad->Handle());
    });
    wintest::PressKey(main->Handle(), 'O', wintest::kControl);
    ASSERT_TRUE(wintest::PumpUntil([&] { return shown && main->Showing(); }));
  }

  std::string stem;
};

TEST_F(LanguageTest, TheThreeLetterModuleFirstThenTheTwoLetterOneAndNoneChangesNothing) {
  EXPECT_EQ(LoadLanguageModule(1031), nullptr);
  EXPECT_EQ(FindLibModule().ResInstance, HInstance());

  // A file that is no module is passed over for the two-letter name.
  WriteFile(stem + ".DEU", "not a module");
  Place(German, ".DE");
  HINSTANCE module = LoadLanguageModule(1031);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(FindLibModule().ResInstance, module);
  EXPECT_EQ(HWText(sNone), "keiner");
  EXPECT_EQ(HWText(sStatisticsFor), "Statistik f\xFCr %s");

  // English has no module here: the German one stays the resource module.
  EXPECT_EQ(LoadLanguageModule(1033), nullptr);
  EXPECT_EQ(FindLibModule().ResInstance, module);
}

TEST_F(LanguageTest, TheGermanCaptionsOfTheMainWindowFitTheirButtons) {
  Place(German, ".DEU");
  Start(NewAndLoad);
  ShowMain();
  ChooseLanguage(1);
  ASSERT_EQ(main->total->GetCaption(), "&gesamt");
  TCanvas* canvas = main->Canvas();
  // A flat button draws a pixel of frame on each side, and a pressed one
  // moves its caption a pixel to the right.
  for (int i = 0; i < main->ComponentCount(); ++i)
    if (auto* b = dynamic_cast<TSpeedButton*>(main->Components(i)); b && !b->GetCaption().empty()) {
      canvas->Font()->Assign(b->Font());
      // The accelerator's '&' is not drawn.
      std::string shown = b->GetCaption();
      std::erase(shown, '&');
      EXPECT_LE(canvas->TextWidth(shown) + 3, b->GetWidth()) << b->GetName() << " \"" << b->GetCaption() << "\"";
    }
}

TEST_F(LanguageTest, GermanChosenInTheSettingsDialogTranslatesTheWindowsWhichKeepWorking) {
  Place(German, ".DEU");
  Start(NewAndLoad);
  ShowMain();
  main->SetBounds(150, 160, main->GetWidth(), main->GetHeight());
  // Paused: the pause glyph shows and the labels blink.
  wintest::PressKey(main->Handle(), VK_SPACE);
  ASSERT_TRUE(main->Paused);
  const std::vector<TColor> pauseGlyph = GlyphPixels(main->break_);

  ChooseLanguage(1, [](TFSettingsDlg& dlg) { EXPECT_EQ(dlg.GetCaption(), "Hourwick Setup"); });
  EXPECT_EQ(main->Language, 1);
  EXPECT_EQ(ReadValue(Key, "Language").data, (std::vector<unsigned char>{1}));
  EXPECT_TRUE(IsWindowVisible(main->Handle()));
  EXPECT_EQ(main->GetLeft(), 150);
  EXPECT_EQ(main->GetTop(), 160);
  EXPECT_EQ(main->GetCaption(), "Hourwick 1.4 - Projectname");
  EXPECT_EQ(main->Label4->GetCaption(), "Std.");
  EXPECT_EQ(main->day->GetCaption(), "&Tag");
  EXPECT_EQ(main->total->GetHint(), "Gesamtzeit");
  EXPECT_EQ(main->SpeedButton2->GetCaption(), "&Statistik");
  EXPECT_EQ(MenuCaption(main, "Settings1"), "Einstellungen");
  EXPECT_EQ(MenuCaption(main, "Exit1"), "Beenden");
  // Still paused, with its glyph, its blinking and the minute timer.
  EXPECT_TRUE(main->Paused);
  EXPECT_EQ(GlyphPixels(main->break_), pauseGlyph);
  EXPECT_TRUE(main->Timer1->GetEnabled());
  EXPECT_TRUE(main->Timer2->GetEnabled());
  EXPECT_EQ(main->Panel1->GetColor(), main->BackColor);

  // The handlers are the same: Space resumes, a mode button shows its
  // counter in the highlight colour, minutes count.
  wintest::PressKey(main->Handle(), VK_SPACE);
  EXPECT_FALSE(main->Paused);
  EXPECT_NE(GlyphPixels(main->break_), pauseGlyph);
  const RECT day = main->day->BoundsRect();
  wintest::ClickAt(main->Panel1->Handle(), {(day.left + day.right) / 2, (day.top + day.bottom) / 2});
  ASSERT_TRUE(wintest::PumpUntil([&] { return main->DisplayMode == dmDay; }));
  EXPECT_EQ(main->day->Font()->GetColor(), main->HighlightTextColor);
  CountMinutes(1);
  EXPECT_EQ(main->Minutes->GetCaption(), "01");

  OpenProjectDialog([](TFOpenTable& table) {
    EXPECT_EQ(table.GetCaption(), "Projekt \xF6" "ffnen");
    EXPECT_EQ(table.BLoad->GetCaption(), "&Laden");
    EXPECT_EQ(table.BDelete->GetCaption(), "L\xF6&schen");
    EXPECT_EQ(table.StringGrid->Cells(0, 0), "Projectname");
  });
  EXPECT_EQ(main->CurrentProject.TotalMinutes, 1u);

  // Back to English without an English module: the German texts stay.
  ChooseLanguage(0, [](TFSettingsDlg& dlg) {
    EXPECT_EQ(dlg.GetCaption(), "Hourwick Einstellungen");
    EXPECT_EQ(dlg.cbLanguage->Items()->Strings(1), "Deutsch");
    EXPECT_EQ(dlg.cbLanguage->GetItemIndex(), 1);
    EXPECT_EQ(dlg.BCancel->GetCaption(), "&Abbrechen");
  });
  EXPECT_EQ(main->Language, 0);
  EXPECT_EQ(main->Label4->GetCaption(), "Std.");
  EXPECT_EQ(ReadValue(Key, "Language").data, (std::vector<unsigned char>{0}));
}

TEST_F(LanguageTest, BackToEnglishWithTheEnglishModuleRestoresTheEnglishTexts) {
  Place(German, ".DEU");
  Place(English, ".ENU");
  Start(NewAndLoad);
  ShowMain();
  ChooseLanguage(1);
  ASSERT_EQ(main->Label4->GetCaption(), "Std.");
  ChooseLanguage(0);
  EXPECT_EQ(main->Label4->GetCaption(), "hours");
  EXPECT_EQ(main->day->GetCaption(), "&day");
  EXPECT_EQ(MenuCaption(main, "Settings1"), "Settings");
  EXPECT_EQ(HWText(sNone), "none");
  OpenProjectDialog([](TFOpenTable& table) { EXPECT_EQ(table.GetCaption(), "Open Project"); });
}

TEST_F(LanguageTest, AStoredGermanChoiceStartsInGerman) {
  const unsigned char german = 1;
  WriteValue("Language", REG_BINARY, &german, 1);
  Place(German, ".DEU");
  Start([](TFOpenTable& table) {
    EXPECT_EQ(table.GetCaption(), "Projekt \xF6" "ffnen");
    NewAndLoad(table);
  });
  EXPECT_EQ(main->Label4->GetCaption(), "Std.");
  EXPECT_EQ(main->GetCaption(), "Hourwick 1.4 - Projektname");
  // The minute timer runs once the project is open.
  EXPECT_TRUE(main->Timer1->GetEnabled());
  EXPECT_FALSE(main->Paused);
}

TEST_F(LanguageTest, AtTheStartTheMainWindowTakesWhatTheModuleSaysUnlessItSaysWhatTheProgramDoes) {
  // The English module describes the window as the program does.
  Place(English, ".ENU");
  Start(NewAndLoad);
  EXPECT_EQ(main->Label4->GetCaption(), "hours");
  EXPECT_EQ(main->day->GetCaption(), "&day");
  EXPECT_EQ(MenuCaption(main, "Settings1"), "Settings");
  EXPECT_EQ(main->GetCaption(), "Hourwick 1.4 - Projectname");
  EXPECT_TRUE(main->Timer1->GetEnabled());
  const std::vector<TColor> pin = GlyphPixels(main->BPin);
  Close();
  InstallResourceModule(nullptr);
  RemoveModules();

  // A module of the English name with other texts is read into the window.
  Place(German, ".ENU");
  Start([](TFOpenTable& table) {
    EXPECT_EQ(table.GetCaption(), "Projekt \xF6" "ffnen");
    NewAndLoad(table);
  });
  EXPECT_EQ(main->Label4->GetCaption(), "Std.");
  EXPECT_EQ(MenuCaption(main, "Settings1"), "Einstellungen");
  EXPECT_EQ(GlyphPixels(main->BPin), pin);
}

TEST_F(LanguageTest, AModuleThatIsNoModuleChangesNothing) {
  WriteFile(stem + ".DEU", "MZ and nothing more");
  Start(NewAndLoad);
  ShowMain();
  ChooseLanguage(1);
  EXPECT_EQ(main->Language, 1);
  EXPECT_EQ(FindLibModule().ResInstance, HInstance());
  EXPECT_EQ(main->Label4->GetCaption(), "hours");
  EXPECT_EQ(main->GetCaption(), "Hourwick 1.4 - Projectname");
  EXPECT_TRUE(main->Timer1->GetEnabled());
}

TEST_F(LanguageTest, AWrongModuleNeverFormatsWithItsTextsNorNamesTheDataFileNorBreaksAWindow) {
  Place(Broken, ".DEU");
  Start(NewAndLoad);
  ShowMain();
  const std::string dataFileName = main->DataFileName();
  ChooseLanguage(1);
  ASSERT_NE(FindLibModule().ResInstance, HInstance());

  // Texts whose directives differ are refused; a plain text is taken.
  struct Case {
    THWString id;
    const char* shown;
  };
  const Case cases[] = {
      {sStatisticsFor, "Statistics for %s"},
      {sTrayTip, "%s [%.3dh:%.2dm]"},
      {sAppTitle, "Hourwick [%.3dh:%.2dm]"},
      {sHoursMinutes, "%.3d hours %.2d minutes"},
      {sWeekFromTo, "Week from %s to %s"},
      {sCaption, "Hourwick 1.4"},  // the module has none
      {sDataFileName, "Hourwick.dat"},
      {sDefaultProjectName, "Neues Projekt"},
  };
  for (const Case& c : cases) EXPECT_EQ(HWText(c.id), c.shown) << c.id;
  EXPECT_EQ(main->DataFileName(), dataFileName);
  EXPECT_EQ(Application->GetTitle(), "Hourwick [000h:00m]");
  EXPECT_EQ(main->GetCaption(), "Hourwick 1.4 - Projectname");

  // The main window's form failed half-way: it reads the program's own
  // form again instead of keeping half of the module's.
  EXPECT_EQ(main->Label4->GetCaption(), "hours");
  EXPECT_EQ(main->Label5->GetLeft(), 46);
  EXPECT_TRUE(main->Timer1->GetEnabled());

  // Windows made from the module's broken forms are the program's own.
  OpenProjectDialog([](TFOpenTable& table) {
    EXPECT_EQ(table.GetCaption(), "Open Project");
    EXPECT_EQ(table.BLoad->GetCaption(), "&Load");
    EXPECT_EQ(table.ComponentCount(), 5);
    wintest::Click(table.BNew->Handle());
    EXPECT_EQ(table.StringGrid->Cells(0, 1), "Neues Projekt");
    table.StringGrid->SetRow(0);
  });
  ChooseLanguage(1, [](TFSettingsDlg& dlg) { EXPECT_EQ(dlg.GetCaption(), "Hourwick Setup"); });
}

TEST_F(LanguageTest, AModuleWhoseFormLacksAComponentIsRefusedAndSettingsStillSwitchBack) {
  Place(Incomplete, ".DEU");
  const unsigned char german = 1;
  WriteValue("Language", REG_BINARY, &german, 1);
  std::vector<std::string> shown;
  Application->OnException = [&](TObject*, Exception& e) { shown.push_back(e.Message); };
  // The start opens the project dialog from the module: it is refused, and
  // the program's own dialog, whole, takes its place.
  Start([](TFOpenTable& table) {
    EXPECT_EQ(table.GetCaption(), "Open Project");
    ASSERT_NE(table.StringGrid, nullptr);
    NewAndLoad(table);
  });
  Application->OnException = nullptr;
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"The language module's form TFOPENTABLE has no component StringGrid; "
                                            "the program's own form is used"});
  // Settings is there to choose English again.
  ShowMain();
  ChooseLanguage(0);
  EXPECT_EQ(main->Language, 0);
  EXPECT_EQ(ReadValue(Key, "Language").data, std::vector<unsigned char>{0});
}

}  // namespace
}  // namespace hourwick
