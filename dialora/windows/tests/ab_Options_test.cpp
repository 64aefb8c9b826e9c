// The options dialog in its real window: the settings handed in show in the
// controls, what the user changes comes back only on OK (Enter does the
// same), the start-up file pair and the enabled states follow their boxes,
// the modem notice comes once, the chrome editor stores what the font and
// colour dialogs chose, the reset asks first, and the template of new
// addresses is written through the editor it is handed to.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>
#include <classlib/IniFiles.h>
#include <classlib/Menus.h>

#include "FormStep.h"
#include "ab_EntryDef.h"
#include "ab_EntryForm.h"
#include "ab_Options.h"
#include "wintest.h"

namespace dialora {
namespace {

using classlib::TControl;
using testing_forms::WhenFormShows;

struct Settings {
  TABOptions p;
  TModemOptions m;
  TChromes ch;
  TOptionsSettings s{p, m, ch[chLabels], ch[chMain], ch[chMemo], ch[chTabs], nullptr, {}, false, {}, nullptr};
};

// Runs the dialog with `step` as the user; the step must close it.
bool RunDialog(TOptionsSettings& s, std::function<void(TForm_Options&)> step) {
  WhenFormShows<TForm_Options>(std::move(step));
  return ShowOptionsDialog(nullptr, s);
}

std::string Shown(classlib::TComboBox* combo) {
  const int i = combo->GetItemIndex();
  return i < 0 ? std::string("(none)") : combo->Items()->Strings(i);
}

std::string TempName(const char* name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + std::to_string(GetCurrentProcessId()) + "_" + name;
}

void Accept(TForm_Options& f) { wintest::Click(f.Button_OK->Handle()); }
void Cancel(TForm_Options& f) { wintest::PressKey(f.Handle(), VK_ESCAPE); }

TEST(Options, ShowsTheSettingsHandedInAndCancelKeepsThem) {
  Settings st;
  st.p.ConfirmExit = true;
  st.p.AutoSave = false;
  st.p.EscapeAction = 7;
  st.p.LoadLastFile = true;
  st.p.LoadSpecificFile = true;
  st.p.PhoneBookToLoad = "C:\\Books\\work.dlr";
  st.p.DefaultUserAction = 3;
  st.p.EnterEdits = false;
  st.p.HotKeyActivate = false;
  st.p.MRUUse = false;
  st.p.MRUCount = 7;
  st.p.LinkMarker = " ->";
  st.m.Method = dmPulse;
  st.m.ComPort = cpCOM5;
  st.m.Volume = svHigh;
  st.m.DialPrefix = "ATZ";
  st.m.BusyRedialCount = 12;
  st.ch[chMemo].FontWrap = false;
  st.s.NoDefaultEntry = true;
  const TABOptions before = st.p;

  bool checked[8] = {}, enabled[9] = {};
  std::string caption, pages, combos, texts, typedPrefix;
  int help = 0;
  EXPECT_FALSE(RunDialog(st.s, [&](TForm_Options& f) {
    caption = f.GetCaption();
    help = f.HelpContext;
    for (int i = 0; i < f.Pages->PageCount(); ++i)
      pages += f.Pages->Pages(i)->GetCaption() + "=" + std::to_string(f.Pages->Pages(i)->HelpContext) + " ";
    combos = Shown(f.Combo_UserAction) + "|" + Shown(f.Combo_Enter) + "|" + Shown(f.Combo_EscapeAction) + "|" +
             Shown(f.Combo_ComPort) + "|" + Shown(f.Combo_Volume) + "|" + Shown(f.Combo_ChromeItem);
    texts = f.edit_PhoneBookToLoad->GetText() + "|" + f.Edit_ModemDialPrefix->GetText() + "|" +
            f.Edit_LinkMarker->GetText() + "|" + std::to_string(f.spin_MRUCount->GetValue()) + "|" +
            std::to_string(f.Spin_BusyRedialCount->GetValue());
    classlib::TCheckBox* boxes[] = {f.checkbox_ConfirmExit,     f.checkbox_LoadLastFile, f.checkbox_LoadSpecificFile,
                                          f.CheckBox_MemoWrap,        f.CheckBox_EnableModem,  f.checkbox_AutoSave,
                                          f.CheckBox_HotKey,          f.CheckBox_MRUUse};
    for (int i = 0; i < 8; ++i) checked[i] = boxes[i]->GetChecked();
    TControl* controls[] = {f.Pages,          f.checkbox_AutoSaveAlways, f.edit_PhoneBookToLoad,
                            f.Edit_HotKey,    f.spin_MRUCount,           f.Combo_ComPort,
                            f.Button_EditApps, f.Button_PrefillFields,   f.Spin_BusyRedialCount};
    for (int i = 0; i < 9; ++i) enabled[i] = controls[i]->GetEnabled() && controls[i]->GetVisible();
    EXPECT_TRUE(f.Radio_DialPulse->GetChecked());
    EXPECT_FALSE(f.Radio_DialTone->GetChecked());
    wintest::Click(f.checkbox_ConfirmExit->Handle());
    f.Edit_ModemDialPrefix->SetText("");
    wintest::TypeText(f.Edit_ModemDialPrefix->Handle(), std::string(40, 'A'));
    typedPrefix = f.Edit_ModemDialPrefix->GetText();
    Cancel(f);
  }));
  EXPECT_EQ(caption, "Dialora: Options");
  EXPECT_EQ(help, 200);
  EXPECT_EQ(pages, "Main=205 Actions=210 Modem=215 Settings=220 Chrome=225 ");
  EXPECT_EQ(combos, "Email Home|Perform action (dial, send email...)|Switch focus|COM5|High|Main display font");
  EXPECT_EQ(texts, "C:\\Books\\work.dlr|ATZ| ->|7|12");
  // Both start-up choices on: only the specific file shows.
  const bool wantChecked[8] = {true, false, true, false, false, false, false, false};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(checked[i], wantChecked[i]) << "box " << i;
  // Modem off: its controls with it; the associations button never works;
  // started without a template: no prefilling.
  const bool wantEnabled[9] = {true, false, true, false, false, false, false, false, false};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(enabled[i], wantEnabled[i]) << "control " << i;
  EXPECT_EQ(typedPrefix, std::string(32, 'A')) << "an init string has at most 32 characters";
  EXPECT_TRUE(st.p.ConfirmExit) << "cancelled: nothing comes back";
  EXPECT_EQ(st.m.DialPrefix, "ATZ");
  EXPECT_EQ(st.p.EscapeAction, before.EscapeAction);
}

TEST(Options, EnterOnTheModemPageAcceptsAndEveryChangeComesBack) {
  Settings st;
  st.p.EscapeAction = 7;
  st.p.LoadLastFile = true;
  st.p.LoadSpecificFile = true;
  st.p.PhoneBookToLoad = "C:\\Books\\work.dlr";
  st.p.DefaultUserAction = 7;  // not among the actions offered
  st.p.TabbedView = true;
  st.m.BusyRedialWait = 17;
  st.m.Method = dmPulse;
  st.m.DialPrefix = "ATZ";
  st.m.BusyRedial = false;
  classlib::TPromptScript prompts;
  prompts.Answer(classlib::mrOk);
  bool modemOn = false, modemOffAgain = true;
  EXPECT_TRUE(RunDialog(st.s, [&](TForm_Options& f) {
    f.Pages->SetActivePage(f.Page_Modem);
    // On, off and on again: the notice once.
    wintest::Click(f.CheckBox_EnableModem->Handle());
    // The redial count stays off while redialling is.
    modemOn = f.Combo_ComPort->GetEnabled() && f.Radio_DialTone->GetEnabled() && f.CheckBox_BusyRedial->GetEnabled() &&
              !f.Spin_BusyRedialCount->GetEnabled();
    wintest::Click(f.CheckBox_EnableModem->Handle());
    modemOffAgain = !f.Combo_ComPort->GetEnabled() && !f.Label_Volume->GetEnabled();
    wintest::Click(f.CheckBox_EnableModem->Handle());
    wintest::Click(f.Radio_DialTone->Handle());
    wintest::SelectListItem(f.Combo_ComPort->Handle(), "COM3");
    wintest::SelectListItem(f.Combo_Volume->Handle(), "Silent");
    f.Edit_ModemDialPrefix->SetText("  ");
    wintest::Click(f.CheckBox_WaitForTone->Handle());
    wintest::Click(f.checkbox_ConfirmDelete->Handle());
    wintest::Click(f.checkbox_MultilineTabs->Handle());
    wintest::SelectListItem(f.Combo_Enter->Handle(), 1);
    // Away to another window and back: nothing is filled in again.
    SendMessageA(f.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageA(f.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    f.FocusControl(f.Edit_ModemDialPrefix);
    wintest::PressKey(f.Edit_ModemDialPrefix->Handle(), VK_RETURN);
  }));
  EXPECT_TRUE(modemOn);
  EXPECT_TRUE(modemOffAgain);
  ASSERT_EQ(prompts.Requests.size(), 1u);
  EXPECT_EQ(prompts.Requests[0].Text, "This setting will take effect after you have restarted the program.");
  EXPECT_EQ(prompts.Requests[0].DlgType, classlib::mtInformation);

  EXPECT_TRUE(st.m.Enabled);
  EXPECT_EQ(st.m.Method, dmTone);
  EXPECT_EQ(st.m.ComPort, cpCOM3);
  EXPECT_EQ(st.m.Volume, svSilent);
  EXPECT_EQ(st.m.DialPrefix, "") << "two blanks are no init string";
  EXPECT_TRUE(st.m.WaitForTone);
  EXPECT_FALSE(st.p.ConfirmDelete);
  EXPECT_FALSE(st.ch[chTabs].FontWrap);
  EXPECT_FALSE(st.p.EnterEdits);
  EXPECT_EQ(st.p.EscapeAction, 2);
  EXPECT_FALSE(st.p.LoadLastFile);
  EXPECT_TRUE(st.p.LoadSpecificFile);
  EXPECT_EQ(st.p.PhoneBookToLoad, "C:\\Books\\work.dlr");
  EXPECT_EQ(st.p.DefaultUserAction, 7) << "an action the list does not offer stays";
  // What the dialog does not show stays as handed in.
  EXPECT_TRUE(st.p.TabbedView);
  EXPECT_EQ(st.m.BusyRedialWait, 17);

  // And so the settings file says, as the records' writers put it.
  const std::string file = TempName("options.ini");
  DeleteFileA(file.c_str());
  {
    classlib::TIniFile ini(file);
    WriteABOptions(ini, st.p, classlib::ShortCutToText(st.p.HotKey));
    WriteModemOptions(ini, st.m);
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  for (const char* line : {"EscapeAction=2", "LoadLastFile=0", "LoadSpecificFile=1", "EnterEdits=0", "Enabled=1",
                           "ComPort=\"COM3\"", "Volume=\"Silent\"", "Method=\"Tone\"", "DialPrefix=\"\"",
                           "BusyRedialWait=17", "TabbedView=1"})
    EXPECT_NE(text.find(std::string(line) + "\r\n"), std::string::npos) << line;
  DeleteFileA(file.c_str());
}

TEST(Options, EscClosesAsCancelUnlessAListIsDroppedAndShiftEnterDoesNotAccept) {
  Settings st;
  int stayedOpen = 0;
  bool openAfterShiftEnter = false;
  EXPECT_FALSE(RunDialog(st.s, [&](TForm_Options& f) {
    for (classlib::TComboBox* combo : {f.Combo_UserAction, f.Combo_Enter, f.Combo_EscapeAction, f.Combo_ComPort,
                                       f.Combo_Volume, f.Combo_ChromeItem}) {
      f.Pages->SetActivePage(dynamic_cast<TTabExSheet*>(combo->GetParent()));
      f.FocusControl(combo);
      SendMessageA(combo->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
      wintest::PressKey(combo->Handle(), VK_ESCAPE);
      SendMessageA(combo->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
      if (f.ModalResult == classlib::mrNone) ++stayedOpen;
    }
    wintest::PressKey(f.Handle(), VK_RETURN, wintest::kShift);
    openAfterShiftEnter = f.ModalResult == classlib::mrNone && !f.OKPressed;
    Cancel(f);
  }));
  EXPECT_EQ(stayedOpen, 6);
  EXPECT_TRUE(openAfterShiftEnter);
}

TEST(Options, EnabledStatesFollowTheirBoxes) {
  Settings st;
  st.p.AutoSave = st.p.HotKeyActivate = st.p.AutoRegisterFileType = st.p.MRUUse = true;
  st.m.Enabled = st.m.BusyRedial = true;
  std::string log;
  EXPECT_FALSE(RunDialog(st.s, [&](TForm_Options& f) {
    struct Case {
      classlib::TCheckBox* box;
      std::vector<TControl*> follow;
    } cases[] = {
        {f.checkbox_AutoSave, {f.checkbox_AutoSaveAlways}},
        {f.CheckBox_HotKey, {f.Edit_HotKey}},
        {f.CheckBox_AutoRegisterFileType, {f.CheckBox_AutoRegisterPrompt}},
        {f.CheckBox_MRUUse, {f.spin_MRUCount, f.CheckBox_MRUSubmenu}},
        {f.CheckBox_BusyRedial, {f.Spin_BusyRedialCount, f.Label_BusyRedialTimes}},
    };
    for (const Case& c : cases) {
      std::string states;
      for (int round = 0; round < 2; ++round) {
        for (TControl* t : c.follow) states += t->GetEnabled() ? '1' : '0';
        wintest::Click(c.box->Handle());
      }
      for (TControl* t : c.follow) states += t->GetEnabled() ? '1' : '0';
      log += c.box->GetName() + ":" + states + " ";
    }
    // The tool-tip box switches the dialog's own hints at once.
    wintest::Click(f.CheckBox_Tooltips->Handle());
    log += f.GetShowHint() ? "hints" : "nohints";
    Cancel(f);
  }));
  EXPECT_EQ(log,
            "checkbox_AutoSave:101 CheckBox_HotKey:101 CheckBox_AutoRegisterFileType:101 CheckBox_MRUUse:110011 "
            "CheckBox_BusyRedial:110011 nohints");
}

TEST(Options, TheStartupFilePairIsOneOrTheOther) {
  Settings st;
  st.p.LoadLastFile = true;
  st.p.LoadSpecificFile = false;
  st.p.PhoneBookToLoad = "";
  st.p.LastFile = "C:\\Books\\last.dlr";
  std::string seen;
  auto state = [&](TForm_Options& f) {
    seen += std::string(f.checkbox_LoadLastFile->GetChecked() ? "L" : "-") +
            (f.checkbox_LoadSpecificFile->GetChecked() ? "S" : "-") +
            (f.edit_PhoneBookToLoad->GetEnabled() ? "E" : "-") + "[" + f.edit_PhoneBookToLoad->GetText() + "] ";
  };
  EXPECT_TRUE(RunDialog(st.s, [&](TForm_Options& f) {
    state(f);
    wintest::Click(f.checkbox_LoadSpecificFile->Handle());
    state(f);
    f.edit_PhoneBookToLoad->SetText("  \"C:\\Books\\other.dlr\"  ");
    wintest::Click(f.checkbox_LoadLastFile->Handle());
    state(f);
    wintest::Click(f.checkbox_LoadSpecificFile->Handle());
    state(f);
    f.edit_PhoneBookToLoad->SetText("\"C:\\Books\\other.dlr\"");
    Accept(f);
  }));
  EXPECT_EQ(seen, "L--[] -SE[] L--[C:\\Books\\last.dlr] -SE[C:\\Books\\last.dlr] ");
  EXPECT_FALSE(st.p.LoadLastFile);
  EXPECT_TRUE(st.p.LoadSpecificFile);
  EXPECT_EQ(st.p.PhoneBookToLoad, "C:\\Books\\other.dlr") << "quotes and blanks taken off";

  // Checked on the main page with the edit emptied: the stored book comes
  // back into it. An empty edit stores no book.
  for (const bool keep : {true, false}) {
    Settings again;
    again.p.LoadLastFile = false;
    again.p.PhoneBookToLoad = "C:\\Books\\work.dlr";
    std::string refilled;
    EXPECT_TRUE(RunDialog(again.s, [&](TForm_Options& f) {
      f.Pages->SetActivePage(f.Page_Main);
      f.edit_PhoneBookToLoad->SetText("");
      wintest::Click(f.checkbox_LoadSpecificFile->Handle());
      refilled = f.edit_PhoneBookToLoad->GetText();
      if (!keep) f.edit_PhoneBookToLoad->SetText("");
      Accept(f);
    }));
    EXPECT_EQ(refilled, "C:\\Books\\work.dlr");
    EXPECT_EQ(again.p.PhoneBookToLoad, keep ? "C:\\Books\\work.dlr" : "");
  }
}

TEST(Options, TheChromeEditorStoresWhatTheDialogsChose) {
  Settings st;
  for (TChrome& c : st.ch) DefaultChrome(c);
  st.ch[chMain].FontName = "Courier New";
  st.ch[chMain].FontSize = 10;
  st.ch[chTabs].BGColor = classlib::clTeal;
  st.ch[chTabs].BGHiColor = classlib::clOlive;
  st.ch[chLabels].BGColor = classlib::clSilver;
  st.ch[chLabels].BGHiColor = classlib::clNavy;
  st.p.HiLabels = true;
  const TChrome memoBefore = st.ch[chMemo];
  classlib::TPromptScript prompts;
  prompts.Then([](const classlib::TPromptRequest&) {
    classlib::TPromptAnswer a;
    a.Result = IDOK;
    a.Value = "Arial";
    a.Color = classlib::clRed;
    return a;
  });
  prompts.AnswerColor(classlib::clYellow);
  prompts.AnswerColor(classlib::clLime);
  std::string sampleBefore, sampleAfter, buttons;
  classlib::TColor tabColor = 0, tabInactive = 0, hiBack = 0, hiBackOff = 0;
  bool underlined = false, underlineOff = true;
  EXPECT_TRUE(RunDialog(st.s, [&](TForm_Options& f) {
    f.Pages->SetActivePage(f.Page_Chrome);
    sampleBefore = f.Edit_Sample->GetText();
    buttons += f.BTN_Font->GetEnabled() ? "F" : "-";
    buttons += f.BTN_Color->GetEnabled() ? "C " : "- ";
    wintest::Click(f.BTN_Font->Handle());
    sampleAfter = f.Edit_Sample->GetText();
    wintest::SelectListItem(f.Combo_ChromeItem->Handle(), "Main display background");
    buttons += f.BTN_Font->GetEnabled() ? "F" : "-";
    buttons += f.BTN_Color->GetEnabled() ? "C " : "- ";
    wintest::Click(f.BTN_Color->Handle());
    wintest::SelectListItem(f.Combo_ChromeItem->Handle(), "Inactive tabsheet color");
    tabColor = f.Pages->GetColor();
    tabInactive = f.Pages->GetTabInactiveColor();
    wintest::SelectListItem(f.Combo_ChromeItem->Handle(), "Info labels hover color");
    wintest::Click(f.BTN_Color->Handle());
    hiBack = f.Label_LabelHi->GetColor();
    underlined = f.Label_LabelHi->Font()->GetStyle().Contains(classlib::fsUnderline);
    wintest::Click(f.CheckBox_HighlightControlLabels->Handle());
    wintest::Click(f.CheckBox_FontHiUnderline->Handle());
    hiBackOff = f.Label_LabelHi->GetColor();
    underlineOff = f.Label_LabelHi->Font()->GetStyle().Contains(classlib::fsUnderline);
    // Chosen and not yet stored by a change of item: OK stores it.
    wintest::SelectListItem(f.Combo_ChromeItem->Handle(), "Memo background");
    Accept(f);
  }));
  EXPECT_EQ(sampleBefore, "Courier New 10 pt");
  EXPECT_EQ(sampleAfter, "Arial 10 pt");
  EXPECT_EQ(buttons, "F- -C ");
  ASSERT_GE(prompts.Requests.size(), 3u);
  EXPECT_EQ(prompts.Requests[0].Kind, classlib::pkFontDialog);
  EXPECT_EQ(prompts.Requests[0].Value, "Courier New");
  EXPECT_EQ(prompts.Requests[1].Color, classlib::clWindow) << "the colour dialog opens on the item's colour";
  EXPECT_EQ(prompts.Unexpected, 0);
  EXPECT_EQ(st.ch[chMain].FontName, "Arial");
  EXPECT_EQ(st.ch[chMain].FontSize, 10);
  EXPECT_EQ(st.ch[chMain].FontColor, classlib::clRed);
  EXPECT_EQ(st.ch[chMain].BGColor, classlib::clYellow);
  EXPECT_EQ(tabColor, classlib::clTeal);
  EXPECT_EQ(tabInactive, classlib::clOlive);
  EXPECT_EQ(st.ch[chLabels].FontHiColor, classlib::clLime);
  EXPECT_EQ(hiBack, classlib::clNavy) << "highlighted: the hover background";
  EXPECT_EQ(hiBackOff, classlib::clSilver);
  EXPECT_TRUE(underlined);
  EXPECT_FALSE(underlineOff);
  EXPECT_FALSE(st.p.HiLabels);
  EXPECT_FALSE(st.ch[chLabels].FontHiUnderline);
  EXPECT_EQ(st.ch[chMemo].FontName, memoBefore.FontName);
  EXPECT_EQ(st.ch[chMemo].BGColor, memoBefore.BGColor);
  EXPECT_EQ(st.ch[chTabs].BGColor, classlib::clTeal);
}

TEST(Options, ResetAsksAndTakesTheFactoryChromeOnlyOnOK) {
  for (const bool accept : {false, true}) {
    Settings st;
    for (TChrome& c : st.ch) {
      c.FontName = "Courier New";
      c.BGColor = classlib::clRed;
    }
    st.p.HiLabels = true;
    classlib::TPromptScript prompts;
    prompts.Answer(classlib::mrCancel).Answer(classlib::mrYes);
    std::string afterCancel, afterYes;
    RunDialog(st.s, [&](TForm_Options& f) {
      wintest::Click(f.Button_Defaults->Handle());
      afterCancel = f.Edit_Sample->GetText();
      wintest::Click(f.Button_Defaults->Handle());
      afterYes = f.Edit_Sample->GetText() + (f.CheckBox_FontHiUnderline->GetChecked() ? " U" : " -") +
                 (f.CheckBox_HighlightControlLabels->GetChecked() ? "H" : "-") + " " + Shown(f.Combo_ChromeItem);
      accept ? Accept(f) : Cancel(f);
    });
    ASSERT_EQ(prompts.Requests.size(), 2u);
    EXPECT_EQ(prompts.Requests[0].Text, "OK to reset all fonts and colors to default values?");
    EXPECT_TRUE(prompts.Requests[0].Buttons == (classlib::TMsgDlgButtons{classlib::mbYes, classlib::mbCancel}));
    EXPECT_EQ(afterCancel, "Courier New 8 pt");
    EXPECT_EQ(afterYes, "MS Sans Serif 8 pt U- Main display font");
    if (!accept) {
      for (const TChrome& c : st.ch) EXPECT_EQ(c.FontName, "Courier New");
      EXPECT_TRUE(st.p.HiLabels);
      continue;
    }
    for (const TChrome& c : st.ch) EXPECT_EQ(c.FontName, "MS Sans Serif");
    EXPECT_EQ(st.ch[chMain].BGColor, classlib::clWindow);
    EXPECT_EQ(st.ch[chMain].BGHiColor, classlib::clInfoBk);
    EXPECT_EQ(st.ch[chTabs].BGColor, classlib::clBtnFace);
    EXPECT_EQ(st.ch[chTabs].BGHiColor, classlib::clWindow);
    EXPECT_EQ(st.ch[chLabels].BGColor, classlib::clBtnFace);
    EXPECT_EQ(st.ch[chLabels].BGHiColor, classlib::clHighlight);
    EXPECT_TRUE(st.ch[chLabels].FontHiUnderline);
    EXPECT_FALSE(st.p.HiLabels);
  }
}

TEST(Options, PrefillFieldsEditsTheTemplateAndWritesItsFile) {
  const std::string file = TempName("default.dcd");
  DeleteFileA(file.c_str());
  // Without a template list there is nothing to edit.
  {
    Settings st;
    classlib::TPromptScript prompts;
    prompts.Answer(classlib::mrOk);
    RunDialog(st.s, [&](TForm_Options& f) {
      wintest::Click(f.Button_PrefillFields->Handle());
      Cancel(f);
    });
    ASSERT_EQ(prompts.Requests.size(), 1u);
    EXPECT_EQ(prompts.Requests[0].Text, "Default Entry not assigned. You've found a bug!");
    EXPECT_EQ(prompts.Requests[0].DlgType, classlib::mtError);
  }
  // An editor closed with Cancel writes nothing; with OK the file is written
  // at once, even when the options are then cancelled.
  for (const bool ok : {false, true}) {
    Settings st;
    TEntryList templates;
    st.s.DefaultEntries = &templates;
    st.s.DefaultEntriesFile = file;
    TForm_Options* owner = nullptr;
    st.s.TemplateEditor = [&](TForm_Options& o, TEntry& e) {
      owner = &o;
      e.SetField(fiHomeCity, "Springfield");
      return ok;
    };
    RunDialog(st.s, [&](TForm_Options& f) {
      wintest::Click(f.Button_PrefillFields->Handle());
      Cancel(f);
    });
    EXPECT_NE(owner, nullptr);
    ASSERT_EQ(templates.Count(), 1) << "an empty list gets its template";
    const bool written = GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES;
    EXPECT_EQ(written, ok);
    if (!written) continue;
    TEntryList reread;
    reread.LoadFromFile(file);
    ASSERT_EQ(reread.Count(), 1);
    EXPECT_EQ(reread.GetEntry(0)->GetField(fiHomeCity), "Springfield");
  }
  DeleteFileA(file.c_str());
}

TEST(Options, HelpAsksForTheActivePagesTopic) {
  Settings st;
  std::vector<ULONG_PTR> topics;
  auto saved = classlib::Application->HelpHandler;
  classlib::Application->HelpHandler = [&](UINT command, ULONG_PTR data, const std::string&) {
    if (command == HELP_CONTEXT) topics.push_back(data);
    return true;
  };
  RunDialog(st.s, [&](TForm_Options& f) {
    for (TTabExSheet* page : {f.Page_Main, f.Page_Modem, f.Page_Chrome}) {
      f.Pages->SetActivePage(page);
      wintest::Click(f.Button1->Handle());
    }
    Cancel(f);
  });
  classlib::Application->HelpHandler = saved;
  EXPECT_EQ(topics, (std::vector<ULONG_PTR>{205, 215, 225}));
}

}  // namespace
}  // namespace dialora

namespace dialora {
namespace {

TEST(Options, AKeyTypedIntoTheHotKeyBoxWithoutCtrlOrAltTakesShiftCtrl) {
  using classlib::scAlt;
  using classlib::scCtrl;
  using classlib::scShift;
  struct Case {
    unsigned modifiers;
    classlib::TShortCut want;
  } cases[] = {
      {wintest::kNoModifier, scShift + scCtrl + 'K'},
      {wintest::kShift, scShift + scCtrl + 'K'},
      {wintest::kControl, scCtrl + 'K'},
      {wintest::kControl | wintest::kAlt, scCtrl + scAlt + 'K'},
  };
  for (const Case& c : cases) {
    Settings st;
    st.p.HotKey = scCtrl + 'Q';
    classlib::TShortCut shown = 0;
    EXPECT_TRUE(RunDialog(st.s, [&](TForm_Options& f) {
      shown = f.Edit_HotKey->GetHotKey();
      f.Pages->SetActivePage(f.Page_Actions);
      f.FocusControl(f.Edit_HotKey);
      // A keyboard sends the modifiers' own key messages first; the box
      // counts on them.
      const HWND box = f.Edit_HotKey->Handle();
      const std::pair<unsigned, UINT> mods[] = {
          {wintest::kShift, VK_SHIFT}, {wintest::kControl, VK_CONTROL}, {wintest::kAlt, VK_MENU}};
      const bool alt = c.modifiers & wintest::kAlt;
      for (auto [bit, key] : mods)
        if (c.modifiers & bit) SendMessageA(box, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, wintest::KeyLParam(key, false, alt));
      wintest::PressKey(box, 'K', c.modifiers);
      for (auto [bit, key] : mods)
        if (c.modifiers & bit) SendMessageA(box, alt ? WM_SYSKEYUP : WM_KEYUP, key, wintest::KeyLParam(key, true, alt));
      Accept(f);
    }));
    EXPECT_EQ(shown, scCtrl + 'Q');
    EXPECT_EQ(st.p.HotKey, c.want) << "modifiers " << c.modifiers;
  }
}

}  // namespace
}  // namespace dialora

namespace dialora {
namespace {

TEST(Options, PrefillFieldsOpensTheAddressEditorOnTheTemplate) {
  const std::string file = TempName("editor_default.dcd");
  DeleteFileA(file.c_str());
  Settings st;
  TEntryList templates;
  auto* entry = new TEntry;
  entry->SetField(fiHomeCity, "Shelbyville");
  templates.AddEntry(entry);
  st.s.DefaultEntries = &templates;
  st.s.DefaultEntriesFile = file;
  std::string shownCity;
  bool ownedByOptions = false, checksDisplayBy = true;
  RunDialog(st.s, [&](TForm_Options& f) {
    WhenFormShows<TForm_Entry>([&](TForm_Entry& e) {
      shownCity = e.Edit_AddrCity->GetText();
      ownedByOptions = e.Owner() == &f;
      checksDisplayBy = e.CheckDisplayBy;
      // No name at all: a template needs none.
      e.Edit_AddrCity->SetText("Springfield");
      wintest::Click(e.Button_OK->Handle());
    });
    wintest::Click(f.Button_PrefillFields->Handle());
    Cancel(f);
  });
  EXPECT_EQ(shownCity, "Shelbyville");
  EXPECT_TRUE(ownedByOptions);
  EXPECT_FALSE(checksDisplayBy);
  TEntryList reread;
  reread.LoadFromFile(file);
  ASSERT_EQ(reread.Count(), 1);
  EXPECT_EQ(reread.GetEntry(0)->GetField(fiHomeCity), "Springfield");
  EXPECT_EQ(reread.GetEntry(0)->GetField(fiFirstName), "");
  DeleteFileA(file.c_str());
}

}  // namespace
}  // namespace dialora

namespace dialora {
namespace {

TEST(Options, TheBookToLoadIsPickedFromAddressBooks) {
  Settings st;
  st.p.LoadSpecificFile = true;
  st.p.PhoneBookToLoad = "C:\\Books\\work.dlr";
  classlib::TPromptScript prompts;
  prompts.AnswerFiles({"C:\\Books\\picked.dlr"});
  EXPECT_TRUE(RunDialog(st.s, [&](TForm_Options& f) {
    f.edit_PhoneBookToLoad->DoClick();
    Accept(f);
  }));
  ASSERT_EQ(prompts.Requests.size(), 1u);
  EXPECT_EQ(prompts.Requests[0].Kind, classlib::pkOpenDialog);
  EXPECT_EQ(prompts.Requests[0].Filter, "Address books (*.dlr)|*.dlr|All files (*.*)|*.*");
  EXPECT_EQ(prompts.Requests[0].Value, "C:\\Books\\work.dlr");
  EXPECT_EQ(st.p.PhoneBookToLoad, "C:\\Books\\picked.dlr");
}

}  // namespace
}  // namespace dialora
