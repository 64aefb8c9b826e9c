// Forms from their resources, driven through the messages a user's clicks
// and keys produce.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Dialogs.h"
#include "classlib/ExtCtrls.h"
#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/Printers.h"
#include "classlib/ResourceModule.h"
#include "classlib/StdCtrls.h"
#include "wintest.h"

using namespace classlib;

namespace {

class TTestForm : public TForm {
  CLASSLIB_CLASS(TTestForm, TForm)

 public:
  explicit TTestForm(TComponent* AOwner) : TForm(AOwner) {}

  TPanel* Panel1 = nullptr;
  TLabel* Label1 = nullptr;
  TBevel* Bevel1 = nullptr;
  TEdit* Edit1 = nullptr;
  TButton* BOk = nullptr;
  TButton* BCancel = nullptr;
  TCheckBox* Check1 = nullptr;
  TGroupBox* Group1 = nullptr;
  TRadioButton* Radio1 = nullptr;
  TRadioButton* Radio2 = nullptr;
  TComboBox* Combo1 = nullptr;
  TListBox* List1 = nullptr;
  TMemo* Memo1 = nullptr;
  TTimer* Timer1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* MSettings = nullptr;

  std::vector<std::string> Events;
  bool AllowClose = true;
  bool ThrowOnOk = false;

  void FormCreate(TObject*) { Events.push_back("create"); }
  void FormKeyDown(TObject*, WORD& key, TShiftState) {
    Events.push_back("formkey " + std::to_string(key));
    if (key == VK_F5) key = 0;
  }
  void FormCloseQuery(TObject*, bool& canClose) {
    Events.push_back("closequery");
    canClose = AllowClose;
  }
  void Label1Click(TObject*) { Events.push_back("label"); }
  void Edit1Change(TObject*) { Events.push_back("edit " + Edit1->GetText()); }
  void BOkClick(TObject*) {
    Events.push_back("ok");
    if (ThrowOnOk) throw EConvertError("'x' is not a valid integer value");
  }
  void Check1Click(TObject*) { Events.push_back(std::string("check ") + (Check1->GetChecked() ? "on" : "off")); }
  void Combo1Change(TObject*) { Events.push_back("combo " + Combo1->GetText()); }
  void List1Click(TObject*) { Events.push_back("list " + std::to_string(List1->GetItemIndex())); }
  void Timer1Timer(TObject*) { Events.push_back("tick"); }
  void MSettingsClick(TObject*) { Events.push_back("settings"); }
};

CLASSLIB_DESCRIBE(TTestForm, c) {
  c.Field("Panel1", &TTestForm::Panel1);
  c.Field("Label1", &TTestForm::Label1);
  c.Field("Bevel1", &TTestForm::Bevel1);
  c.Field("Edit1", &TTestForm::Edit1);
  c.Field("BOk", &TTestForm::BOk);
  c.Field("BCancel", &TTestForm::BCancel);
  c.Field("Check1", &TTestForm::Check1);
  c.Field("Group1", &TTestForm::Group1);
  c.Field("Radio1", &TTestForm::Radio1);
  c.Field("Radio2", &TTestForm::Radio2);
  c.Field("Combo1", &TTestForm::Combo1);
  c.Field("List1", &TTestForm::List1);
  c.Field("Memo1", &TTestForm::Memo1);
  c.Field("Timer1", &TTestForm::Timer1);
  c.Field("PopupMenu1", &TTestForm::PopupMenu1);
  c.Field("MSettings", &TTestForm::MSettings);
  c.Method("FormCreate", &TTestForm::FormCreate);
  c.Method("FormKeyDown", &TTestForm::FormKeyDown);
  c.Method("FormCloseQuery", &TTestForm::FormCloseQuery);
  c.Method("Label1Click", &TTestForm::Label1Click);
  c.Method("Edit1Change", &TTestForm::Edit1Change);
  c.Method("BOkClick", &TTestForm::BOkClick);
  c.Method("Check1Click", &TTestForm::Check1Click);
  c.Method("Combo1Change", &TTestForm::Combo1Change);
  c.Method("List1Click", &TTestForm::List1Click);
  c.Method("Timer1Timer", &TTestForm::Timer1Timer);
  c.Method("MSettingsClick", &TTestForm::MSettingsClick);
}

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.reset(NewForm<TTestForm>(Application));
    Form->Events.clear();
  }
  void TearDown() override { Form.reset(); }
  // A click as the mouse makes it, at a point of a window's client area.
  static void ClickAt(HWND wnd, int x, int y) {
    SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  std::unique_ptr<TTestForm> Form;
};

TEST_F(FormTest, ResourceCreatesTheControlsAndBindsTheirEvents) {
  ASSERT_NE(Form->Edit1, nullptr);
  ASSERT_NE(Form->Label1, nullptr);
  EXPECT_EQ(Form->Label1->Parent(), Form->Panel1);
  EXPECT_EQ(Form->Radio2->Parent(), Form->Group1);
  EXPECT_EQ(Form->MSettings->Parent(), Form->PopupMenu1->Items());
  EXPECT_EQ(Form->GetCaption(), "Layer test form");
  EXPECT_EQ(Form->ClientWidth(), 420);
  Form->Show();
  // Real windows of the system classes, read with the ordinary messages.
  EXPECT_EQ(wintest::WindowText(Form->Handle()), "Layer test form");
  EXPECT_EQ(wintest::WindowText(Form->Edit1->Handle()), "first");
  EXPECT_EQ(wintest::WindowText(Form->BOk->Handle()), "&OK");
  EXPECT_EQ(SendMessageA(Form->List1->Handle(), LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(Form->Combo1->Handle(), CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageA(Form->Radio1->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(Form->Memo1->Lines()->Count(), 2);
  EXPECT_EQ(Form->Memo1->Lines()->Get(1), "line two");
  EXPECT_TRUE(IsWindowVisible(Form->Handle()));
  // Children take the form's font unless they have their own.
  EXPECT_EQ(Form->Edit1->Font()->GetName(), "MS Sans Serif");
  RECT r;
  GetWindowRect(Form->Edit1->Handle(), &r);
  POINT p{r.left, r.top};
  ScreenToClient(Form->Handle(), &p);
  EXPECT_EQ(p.x, 216);
  EXPECT_EQ(p.y, 16);
  // CLASSLIB_SHOW_SECONDS keeps the form on the display for a screenshot.
  if (const char* seconds = getenv("CLASSLIB_SHOW_SECONDS"))
    wintest::PumpUntil([] { return false; }, std::chrono::seconds(atoi(seconds)));
}

TEST_F(FormTest, UserInputGivesEventsAndState) {
  Form->Show();
  SendMessageA(Form->BOk->Handle(), BM_CLICK, 0, 0);
  SendMessageA(Form->Check1->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(Form->Check1->GetChecked());
  SendMessageA(Form->Check1->Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(Form->Check1->GetChecked());
  SendMessageA(Form->Radio2->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(Form->Radio2->GetChecked());
  EXPECT_FALSE(Form->Radio1->GetChecked());
  EXPECT_EQ(SendMessageA(Form->Radio1->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  Form->Edit1->SetFocus();
  SendMessageA(Form->Edit1->Handle(), EM_SETSEL, 0, -1);
  SendMessageA(Form->Edit1->Handle(), WM_CHAR, 'x', 0);
  EXPECT_EQ(Form->Edit1->GetText(), "x");

  Form->Combo1->SetFocus();
  SendMessageA(Form->Combo1->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(Form->Combo1->GetItemIndex(), 1);

  // A list box click at the second item's place.
  RECT item = Form->List1->ItemRect(1);
  ClickAt(Form->List1->Handle(), item.left + 5, item.top + 2);
  EXPECT_EQ(Form->List1->GetItemIndex(), 1);

  // The label has no window: the panel routes the click to it.
  ClickAt(Form->Panel1->Handle(), Form->Label1->GetLeft() + 2, Form->Label1->GetTop() + 2);

  // The form previews the combo's arrow key.
  const std::vector<std::string> expected{"ok",         "check on", "check off", "edit x", "formkey 40",
                                          "combo beta", "list 1",   "label"};
  EXPECT_EQ(Form->Events, expected);
}

TEST_F(FormTest, KeyPreviewAndDialogKeys) {
  Form->Show();
  Form->Edit1->SetFocus();
  ASSERT_EQ(Form->FocusedControl(), Form->Edit1);
  // The form sees keys first; a key it clears goes no further.
  SendMessageA(Form->Edit1->Handle(), WM_KEYDOWN, VK_F5, 0);
  // Enter presses the default button, Escape the cancel button.
  SendMessageA(Form->Edit1->Handle(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(Form->ModalResult, mrOk);
  SendMessageA(Form->Edit1->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(Form->ModalResult, mrCancel);
  // Tab moves to the next control in tab order.
  SendMessageA(Form->Edit1->Handle(), WM_KEYDOWN, VK_TAB, 0);
  EXPECT_EQ(Form->FocusedControl(), Form->BOk);
  // A menu short-cut of the form's popup menu is not a form short-cut;
  // the item runs when clicked.
  Form->MSettings->Click();
  const std::vector<std::string> expected{"formkey 116", "formkey 13", "ok", "formkey 27", "formkey 9",
                                          "settings"};
  EXPECT_EQ(Form->Events, expected);
  EXPECT_EQ(ShortCutToText(Form->MSettings->GetShortCut()), "Ctrl+S");
}

TEST_F(FormTest, TheEditOfADropDownComboBoxSendsItsKeysThroughTheForm) {
  auto* combo = new TComboBox(Form.get());
  combo->SetStyle(csDropDown);
  combo->SetBounds(216, 88, 120, 21);
  combo->SetParent(Form.get());
  Form->Show();
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(combo->Handle(), &info));
  HWND edit = info.hwndItem;
  ASSERT_NE(edit, combo->Handle());
  SendMessageA(edit, WM_KEYDOWN, VK_F5, 0);
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(Form->ModalResult, mrOk);
  SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(Form->ModalResult, mrCancel);
  SendMessageA(edit, WM_CHAR, 'x', 0);
  EXPECT_EQ(combo->GetText(), "x") << "other keys still reach the edit";
  EXPECT_EQ(Form->Events, (std::vector<std::string>{"formkey 116", "formkey 13", "ok", "formkey 27"}));
}

TEST_F(FormTest, ARadioButtonReportsADoubleClickOnceAndIsChecked) {
  Form->Show();
  int doubleClicks = 0;
  Form->Radio2->OnDblClick = [&](TObject*) { ++doubleClicks; };
  wintest::DoubleClickAt(Form->Radio2->Handle(), {4, 8});
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_TRUE(Form->Radio2->GetChecked());
}

TEST_F(FormTest, ModalFormReturnsItsModalResult) {
  PostMessageA(Form->BOk->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Form->ShowModal(), mrOk);
  EXPECT_FALSE(IsWindowVisible(Form->Handle()));
  EXPECT_EQ(Form->Events, (std::vector<std::string>{"ok", "closequery"}));

  // A refused close query keeps the loop running; the close box then ends
  // it with mrCancel once the query agrees.
  Form->Events.clear();
  Form->AllowClose = false;
  Form->Timer1->OnTimer = [this](TObject*) {
    Form->Events.push_back("tick");
    if (Form->Events.size() == 3) {
      Form->AllowClose = true;
      PostMessageA(Form->Handle(), WM_CLOSE, 0, 0);
    }
  };
  PostMessageA(Form->BOk->Handle(), BM_CLICK, 0, 0);
  Form->Timer1->SetEnabled(true);
  EXPECT_EQ(Form->ShowModal(), mrCancel);
  Form->Timer1->SetEnabled(false);
  EXPECT_EQ(Form->Events, (std::vector<std::string>{"ok", "closequery", "tick", "closequery"}));
}

// Where the thread's windows were made, by class, in the order made.
std::vector<std::pair<std::string, POINT>>& CreatePlaces() {
  static std::vector<std::pair<std::string, POINT>> places;
  return places;
}

LRESULT CALLBACK RecordCreatePlace(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lp)->lpcs;
    if (HIWORD(reinterpret_cast<UINT_PTR>(cs->lpszClass)))
      CreatePlaces().emplace_back(cs->lpszClass, POINT{cs->x, cs->y});
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(FormTest, AFormGetsItsWindowInThePlaceItShowsAt) {
  struct Case {
    TPosition position;
    bool modal;
  };
  for (const Case& c : {Case{poScreenCenter, false}, Case{poScreenCenter, true}, Case{poDesigned, false}}) {
    SCOPED_TRACE(std::string(c.modal ? "modal, " : "") + "position " + std::to_string(c.position));
    std::unique_ptr<TTestForm> form(NewForm<TTestForm>(Application));
    form->SetPosition(c.position);
    form->SetBounds(30, 40, form->GetWidth(), form->GetHeight());
    const RECT wa = Screen->WorkAreaRect();
    const POINT expected = c.position == poDesigned
                               ? POINT{30, 40}
                               : POINT{wa.left + (wa.right - wa.left - form->GetWidth()) / 2,
                                       wa.top + (wa.bottom - wa.top - form->GetHeight()) / 2};
    CreatePlaces().clear();
    HHOOK hook = SetWindowsHookExA(WH_CBT, RecordCreatePlace, nullptr, GetCurrentThreadId());
    if (c.modal) {
      form->OnShow = [&form](TObject*) {
        form->ModalResult = mrOk;
        PostMessageA(form->Handle(), WM_NULL, 0, 0);
      };
      EXPECT_EQ(form->ShowModal(), mrOk);
    } else {
      form->Show();
    }
    UnhookWindowsHookEx(hook);
    const auto made = std::find_if(CreatePlaces().begin(), CreatePlaces().end(),
                                   [](const auto& p) { return p.first == "TTestForm"; });
    ASSERT_NE(made, CreatePlaces().end());
    EXPECT_EQ(made->second.x, expected.x);
    EXPECT_EQ(made->second.y, expected.y);
    EXPECT_EQ(form->GetLeft(), expected.x);
    EXPECT_EQ(form->GetTop(), expected.y);
    RECT shown{};
    GetWindowRect(form->Handle(), &shown);
    EXPECT_EQ(shown.left, expected.x);
    EXPECT_EQ(shown.top, expected.y);
  }
}

TEST_F(FormTest, StateSurvivesRecreateWnd) {
  Form->Show();
  Form->Edit1->SetText("kept text");
  Form->Edit1->SetSelStart(2);
  Form->Edit1->SetSelLength(3);
  Form->List1->Items()->Add("violet");
  Form->List1->SetItemIndex(3);
  Form->Combo1->SetItemIndex(2);
  Form->Check1->SetChecked(true);
  Form->Memo1->Lines()->Add("line three");
  HWND oldEdit = Form->Edit1->Handle();
  Form->RecreateWnd();
  EXPECT_TRUE(IsWindowVisible(Form->Handle()));  // a shown form stays on the screen
  EXPECT_NE(Form->Edit1->Handle(), oldEdit);
  EXPECT_FALSE(IsWindow(oldEdit));
  EXPECT_EQ(wintest::WindowText(Form->Edit1->Handle()), "kept text");
  EXPECT_EQ(Form->Edit1->GetSelStart(), 2);
  EXPECT_EQ(Form->Edit1->GetSelLength(), 3);
  EXPECT_EQ(SendMessageA(Form->List1->Handle(), LB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(Form->List1->GetItemIndex(), 3);
  EXPECT_EQ(Form->List1->Items()->Get(3), "violet");
  EXPECT_EQ(Form->Combo1->GetItemIndex(), 2);
  EXPECT_EQ(Form->Combo1->GetText(), "gamma");
  EXPECT_EQ(SendMessageA(Form->Check1->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(Form->Memo1->Lines()->Count(), 3);
  EXPECT_EQ(Form->Radio1->GetChecked(), true);
  // Re-creating one control alone keeps its state as well.
  Form->List1->RecreateWnd();
  EXPECT_EQ(Form->List1->GetItemIndex(), 3);
}

TEST_F(FormTest, AnExceptionOfAHandlerIsShownAndTheProgramGoesOn) {
  TPromptScript prompts;
  prompts.Answer(IDOK);
  Form->ThrowOnOk = true;
  Form->Show();
  SendMessageA(Form->BOk->Handle(), BM_CLICK, 0, 0);
  ASSERT_EQ(prompts.Requests.size(), 1u);
  EXPECT_EQ(prompts.Requests[0].Kind, pkMessageBox);
  EXPECT_EQ(prompts.Requests[0].Text, "'x' is not a valid integer value.");
  EXPECT_EQ(prompts.Requests[0].Flags, static_cast<UINT>(MB_OK | MB_ICONSTOP));
  // EAbort is silent.
  Form->OnClick = [](TObject*) { Abort(); };
  SendMessageA(Form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 250));
  SendMessageA(Form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(400, 250));
  EXPECT_EQ(prompts.Requests.size(), 1u);
  EXPECT_EQ(prompts.Unexpected, 0);
}

TEST_F(FormTest, UpdateModeRereadsTheTextsOfTheComponentsThatExist) {
  Form->Show();
  TEdit* edit = Form->Edit1;
  const int count = Form->ComponentCount();
  ASSERT_TRUE(ReadFormResource(Form.get(), "TTESTFORMDE", TReadMode::Update));
  EXPECT_EQ(Form->ComponentCount(), count);
  EXPECT_EQ(Form->Edit1, edit);
  EXPECT_EQ(wintest::WindowText(Form->Handle()), "Testformular");
  EXPECT_EQ(Form->Label1->GetCaption(), "&Name (de):");
  EXPECT_EQ(wintest::WindowText(Form->BCancel->Handle()), "Abbrechen");
  EXPECT_EQ(wintest::WindowText(Form->Check1->Handle()), "&Ankreuzen");
  EXPECT_EQ(Form->Check1->GetHint(), "ein Hinweis");
  EXPECT_EQ(Form->Combo1->Items()->Get(1), "zwei");
  EXPECT_EQ(SendMessageA(Form->Combo1->Handle(), CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(Form->MSettings->GetCaption(), "Einstellungen");
  // Untouched: what the text leaves out, and the event bindings.
  EXPECT_EQ(Form->BOk->GetCaption(), "&OK");
  SendMessageA(Form->BOk->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Form->Events, (std::vector<std::string>{"ok"}));
  // A module without the resource leaves the form as it is.
  EXPECT_FALSE(ReadFormResource(Form.get(), "TNOSUCHFORM", TReadMode::Update));
  EXPECT_EQ(Form->GetCaption(), "Testformular");
}

TEST_F(FormTest, AnUpdateChangesTextsButNeverMovesAControlOrRepointsAReference) {
  TWinControl* parent = Form->Edit1->Parent();
  TPopupMenu* popup = Form->PopupMenu1;
  Form->Edit1->SetPopupMenu(popup);
  Form->Label1->SetFocusControl(Form->Edit1);
  ReadComponentText(Form.get(), R"(TTestForm TestForm {
      TGroupBox Group1 { TEdit Edit1 { Text = "moved?" PopupMenu = null } }
      TPanel Panel1 { TLabel Label1 { Caption = "&Nom:" FocusControl = Check1 } }
    })",
                    TReadMode::Update);
  EXPECT_EQ(Form->Edit1->GetText(), "moved?");
  EXPECT_EQ(Form->Edit1->Parent(), parent);
  EXPECT_EQ(Form->Edit1->GetPopupMenu(), popup);
  EXPECT_EQ(Form->Label1->GetCaption(), "&Nom:");
  EXPECT_EQ(Form->Label1->GetFocusControl(), Form->Edit1);
}

// A form the language module does not describe.
class TPlainForm : public TForm {
  CLASSLIB_CLASS(TPlainForm, TForm)

 public:
  explicit TPlainForm(TComponent* AOwner) : TForm(AOwner) {}
  TButton* BPlain = nullptr;
};

CLASSLIB_DESCRIBE(TPlainForm, c) { c.Field("BPlain", &TPlainForm::BPlain); }

TEST(LanguageModules, AFormThatLacksAComponentIsRefusedWithAMessageAndTheProgramsOwnIsUsed) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string modulePath = ExtractFilePath(path) + "classlib_vcl_test_lang.DEU";
  HINSTANCE module = LoadResourceModule(modulePath);
  ASSERT_NE(module, nullptr) << modulePath;
  InstallResourceModule(module);
  std::vector<std::string> shown;
  Application->OnException = [&](TObject*, Exception& e) { shown.push_back(e.Message); };
  std::unique_ptr<TTestForm> form;
  EXPECT_NO_THROW(form.reset(NewForm<TTestForm>(nullptr)));
  // A form the module leaves out is the program's own, without a word.
  const std::unique_ptr<TPlainForm> plain(NewForm<TPlainForm>(nullptr));
  Application->OnException = nullptr;
  InstallResourceModule(nullptr);
  ASSERT_NE(plain->BPlain, nullptr);
  EXPECT_EQ(plain->GetCaption(), "Plain");
  ASSERT_TRUE(form);
  EXPECT_EQ(shown, std::vector<std::string>{"The language module's form TTESTFORM has no component Panel1; "
                                            "the program's own form is used"});
  EXPECT_EQ(form->GetCaption(), "Layer test form");
  EXPECT_NE(form->Memo1, nullptr);
  const std::unique_ptr<TTestForm> own(NewForm<TTestForm>(nullptr));
  EXPECT_EQ(form->ComponentCount(), own->ComponentCount());
}

TEST_F(FormTest, ApplicationTitleScreenAndExceptionHandler) {
  Application->SetTitle("Probe title [000h:02m]");
  EXPECT_EQ(wintest::WindowText(Application->Handle()), "Probe title [000h:02m]");
  Form->Show();
  Form->Edit1->SetFocus();
  EXPECT_EQ(Screen->ActiveForm(), Form.get());
  EXPECT_EQ(Screen->ActiveControl(), Form->Edit1);
  EXPECT_NE(Screen->Cursors(crHandPoint), nullptr);
  HCURSOR hand = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
  Screen->SetCursors(14000, hand);
  EXPECT_EQ(Screen->Cursors(14000), hand);
  std::string seen;
  Application->OnException = [&](TObject* sender, Exception& e) {
    // The sender is the control whose window procedure ran: the button's
    // click reaches it through the form's WM_COMMAND.
    seen = e.Message + (sender == Form.get() ? " from the form" : "");
  };
  Form->ThrowOnOk = true;
  SendMessageA(Form->BOk->Handle(), BM_CLICK, 0, 0);
  Application->OnException = nullptr;
  EXPECT_EQ(seen, "'x' is not a valid integer value from the form");
}

TEST_F(FormTest, TheHintOfTheControlUnderTheMouseShows) {
  Form->Check1->SetHint("check it|Checks the box");
  Form->Check1->SetShowHint(true);
  int hints = 0;
  Application->OnHint = [&](TObject*) { ++hints; };
  Form->Show();
  SendMessageA(Form->Check1->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  Application->OnHint = nullptr;
  EXPECT_EQ(Application->Hint, "Checks the box");
  EXPECT_EQ(hints, 1);
  // The hint pause ends with the application window's timer.
  SendMessageA(Application->Handle(), WM_TIMER, 1, 0);
  HWND hint = wintest::FindProcessWindow("THintWindow", "");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(IsWindowVisible(hint));
  EXPECT_EQ(wintest::WindowText(hint), "check it");
  Application->CancelHint();
  EXPECT_FALSE(IsWindowVisible(hint));
}

TEST_F(FormTest, TheApplicationWindowShowsWithTheProgramsIcon) {
  // This program has no icon of its own: the system's stands for it.
  const HICON big = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  const HICON small = ClassSmallIcon(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  HWND app = Application->Handle();
  const bool wasVisible = IsWindowVisible(app);
  ShowWindow(app, SW_SHOWNOACTIVATE);
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(app, GCLP_HICON)), big);
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(app, GCLP_HICONSM)), small);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(app, WM_GETICON, ICON_BIG, 0)), big);
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(app, WM_GETICON, ICON_SMALL, 0)), small);
  if (!wasVisible) ShowWindow(app, SW_HIDE);
}

TEST_F(FormTest, TheApplicationMinimisesAndRestores) {
  int minimised = 0, restored = 0;
  Application->OnMinimize = [&](TObject*) { ++minimised; };
  Application->OnRestore = [&](TObject*) { ++restored; };
  Form->Show();
  Application->Minimize();
  EXPECT_TRUE(Application->IsMinimized());
  Application->Restore();
  EXPECT_FALSE(Application->IsMinimized());
  Application->OnMinimize = nullptr;
  Application->OnRestore = nullptr;
  EXPECT_EQ(minimised, 1);
  EXPECT_EQ(restored, 1);
}

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST_F(FormTest, TheScreenListsTheMonitorsAndFindsTheOneOfAPlaceOrForm) {
  const int count = Screen->MonitorCount();
  ASSERT_GE(count, 1);
  EXPECT_EQ(count, GetSystemMetrics(SM_CMONITORS));
  const RECT desktop = Screen->DesktopRect();
  RECT all{};
  TMonitor* primary = nullptr;
  for (int i = 0; i < count; ++i) {
    TMonitor* m = Screen->Monitors(i);
    EXPECT_EQ(m->MonitorNum(), i);
    const RECT b = m->BoundsRect(), w = m->WorkareaRect();
    EXPECT_EQ(m->Width(), b.right - b.left);
    EXPECT_EQ(m->Height(), b.bottom - b.top);
    RECT inside{};
    IntersectRect(&inside, &w, &b);
    EXPECT_EQ(RectText(inside), RectText(w)) << "the work area lies on its monitor";
    UnionRect(&all, &all, &b);
    if (m->Primary()) {
      EXPECT_EQ(primary, nullptr) << "one primary monitor";
      primary = m;
      EXPECT_EQ(RectText(b), RectText({0, 0, Screen->Width(), Screen->Height()}));
      // Another test's notification icon can bring up the desktop's task bar
      // at the bottom, which Wine counts in one of the two work areas before
      // the other: the sides and top agree, the bottom at most a bar apart.
      const RECT mine = m->WorkareaRect(), system = Screen->WorkAreaRect();
      EXPECT_EQ(mine.left, system.left);
      EXPECT_EQ(mine.top, system.top);
      EXPECT_EQ(mine.right, system.right);
      EXPECT_LE(std::abs(mine.bottom - system.bottom), 40);
    }
    const POINT centre{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    EXPECT_EQ(Screen->MonitorFromPoint(centre, mdNull), m);
    EXPECT_EQ(Screen->MonitorFromRect({centre.x, centre.y, centre.x + 10, centre.y + 10}), m);
    // The form goes with the monitor that holds it.
    Form->SetBounds(centre.x - 50, centre.y - 40, 100, 80);
    EXPECT_EQ(Form->Monitor(), m) << "before it has a window";
    Form->Show();
    EXPECT_EQ(Form->Monitor(), m);
    EXPECT_EQ(Screen->MonitorFromWindow(Form->Handle()), m);
  }
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(Screen->PrimaryMonitor(), primary);
  EXPECT_EQ(RectText(all), RectText(desktop));
  EXPECT_EQ(Screen->DesktopWidth(), desktop.right - desktop.left);

  // Off every monitor: the nearest one, the primary one, or none.
  const POINT away{desktop.right + 5000, desktop.bottom + 5000};
  EXPECT_EQ(Screen->MonitorFromPoint(away, mdNull), nullptr);
  EXPECT_EQ(Screen->MonitorFromPoint(away, mdPrimary), primary);
  TMonitor* nearest = Screen->MonitorFromPoint(away);
  ASSERT_NE(nearest, nullptr);
  EXPECT_EQ(nearest->BoundsRect().right, desktop.right);
  // Objects stay the same across another reading of the list.
  TMonitor* first = Screen->Monitors(0);
  EXPECT_EQ(Screen->MonitorCount(), count);
  EXPECT_EQ(Screen->Monitors(0), first);
  EXPECT_THROW(Screen->Monitors(count), EListError);
}

TEST(MDIForms, ChildrenLiveInTheFramesClientWhichTheyShareWithAlignedControls) {
  // No frame yet: a child cannot be made.
  {
    std::unique_ptr<TForm> orphan(new TForm(Application));
    orphan->SetFormStyle(fsMDIChild);
    EXPECT_THROW(orphan->HandleNeeded(), EInvalidOperation);
  }
  TForm plain(Application);
  plain.FinishCreate();
  plain.Show();
  EXPECT_EQ(plain.ClientHandle(), nullptr);
  EXPECT_EQ(plain.MDIChildCount(), 0);
  EXPECT_EQ(plain.ActiveMDIChild(), nullptr);

  std::unique_ptr<TForm> frame(new TForm(Application));
  frame->SetFormStyle(fsMDIForm);
  frame->SetBounds(0, 0, 640, 480);
  auto* bar = new TPanel(frame.get());
  bar->SetParent(frame.get());
  bar->SetAlign(alTop);
  bar->SetHeight(30);
  frame->FinishCreate();
  frame->Show();
  HWND client = frame->ClientHandle();
  ASSERT_NE(client, nullptr);
  char cls[32] = "";
  GetClassNameA(client, cls, sizeof cls);
  EXPECT_EQ(lstrcmpiA(cls, "MDIClient"), 0) << cls;
  // The client takes the area the bar leaves.
  RECT cr;
  GetWindowRect(client, &cr);
  POINT topLeft{cr.left, cr.top};
  ScreenToClient(frame->Handle(), &topLeft);
  EXPECT_EQ(topLeft.y, 30);
  EXPECT_EQ(cr.bottom - cr.top, frame->ClientHeight() - 30);
  EXPECT_EQ(frame->MDIChildCount(), 0);
  EXPECT_EQ(MDIFrame(), frame.get());

  std::vector<std::string> events;
  auto makeChild = [&](const std::string& caption) {
    auto* child = new TForm(Application);
    child->SetFormStyle(fsMDIChild);
    child->SetCaption(caption);
    child->SetBounds(10, 10, 200, 150);
    child->OnActivate = [&events, caption](TObject*) { events.push_back("activate " + caption); };
    child->FinishCreate();
    return child;
  };
  std::unique_ptr<TForm> a(makeChild("A"));
  std::unique_ptr<TForm> b(makeChild("B"));
  EXPECT_TRUE(IsWindowVisible(a->Handle())) << "a child shows when made";
  EXPECT_EQ(::GetParent(a->Handle()), client);
  EXPECT_NE(GetWindowLongA(a->Handle(), GWL_EXSTYLE) & WS_EX_MDICHILD, 0);
  ASSERT_EQ(frame->MDIChildCount(), 2);
  EXPECT_EQ(frame->ActiveMDIChild(), b.get());
  EXPECT_EQ(frame->MDIChildren(0), b.get()) << "the top one first";
  EXPECT_EQ(frame->MDIChildren(1), a.get());
  EXPECT_THROW(frame->MDIChildren(2), EListError);
  EXPECT_EQ(events, (std::vector<std::string>{"activate A", "activate B"}));
  EXPECT_TRUE(b->Active());
  EXPECT_FALSE(a->Active());

  // Keys of a child reach the frame's short-cuts.
  std::vector<WORD> shortCuts;
  frame->OnShortCut = [&](TObject*, WORD key, TShiftState, bool& handled) {
    shortCuts.push_back(key);
    handled = key == VK_F5;
  };
  SendMessageA(a->Handle(), WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(shortCuts, std::vector<WORD>{VK_F5});

  frame->Next();
  EXPECT_EQ(frame->ActiveMDIChild(), a.get());
  frame->Previous();
  EXPECT_EQ(frame->ActiveMDIChild(), b.get());

  // Arranged side by side, one above the other, then in a cascade.
  auto rectOf = [&](TForm* f) {
    RECT r;
    GetWindowRect(f->Handle(), &r);
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  RECT inner;
  GetClientRect(client, &inner);
  frame->TileMode = tbVertical;
  frame->Tile();
  GetClientRect(client, &inner);
  RECT ra = rectOf(a.get()), rb = rectOf(b.get());
  EXPECT_EQ(ra.top, rb.top);
  EXPECT_NE(ra.left, rb.left);
  EXPECT_NEAR(ra.right - ra.left, inner.right / 2, 2);
  frame->TileMode = tbHorizontal;
  frame->Tile();
  GetClientRect(client, &inner);
  ra = rectOf(a.get()), rb = rectOf(b.get());
  EXPECT_EQ(ra.left, rb.left);
  EXPECT_NE(ra.top, rb.top);
  EXPECT_NEAR(ra.bottom - ra.top, inner.bottom / 2, 2);
  frame->Cascade();
  ra = rectOf(a.get()), rb = rectOf(b.get());
  EXPECT_NE(ra.left, rb.left);
  EXPECT_NE(ra.top, rb.top);

  // Closing a child makes it an icon; arranged, the icons go to the bottom.
  a->Close();
  EXPECT_TRUE(IsIconic(a->Handle()));
  frame->ArrangeIcons();
  EXPECT_GT(rectOf(a.get()).top, inner.bottom / 2);
  // Freed on close, a child leaves the frame's list.
  b->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  b->Close();
  Application->ProcessMessages();
  (void)b.release();  // freed by its Release
  EXPECT_EQ(frame->MDIChildCount(), 1);
  EXPECT_EQ(frame->MDIChildren(0), a.get());
  a.reset();
  EXPECT_EQ(frame->MDIChildCount(), 0);
}

TEST(PictureData, APictureInAFormResourceKeepsItsGraphicsClassAndImage) {
  std::unique_ptr<TForm> form(new TForm(Application));
  form->SetName("PictureForm");
  auto addImage = [&](const std::string& name) {
    auto* image = new TImage(form.get());
    image->SetName(name);
    image->SetParent(form.get());
    return image;
  };
  TBitmap* bitmap = addImage("Image1")->Picture()->Bitmap();
  bitmap->SetSize(3, 2);
  bitmap->Canvas()->SetPixels(1, 1, clRed);
  TIcon* icon = addImage("Image2")->Picture()->Icon();
  icon->SetHandle(CopyIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_EXCLAMATION))));
  addImage("Image3");
  const std::string text = WriteComponentText(form.get());

  std::unique_ptr<TForm> copy(new TForm(Application));
  ReadComponentText(copy.get(), text);
  auto graphicOf = [&](const char* name) { return static_cast<TImage*>(copy->FindComponent(name))->Picture()->Graphic(); };
  auto* bitmapBack = dynamic_cast<TBitmap*>(graphicOf("Image1"));
  ASSERT_NE(bitmapBack, nullptr) << text;
  EXPECT_EQ(bitmapBack->Canvas()->Pixels(1, 1), clRed);
  EXPECT_TRUE(bitmapBack->Equals(bitmap));
  auto* iconBack = dynamic_cast<TIcon*>(graphicOf("Image2"));
  ASSERT_NE(iconBack, nullptr);
  EXPECT_EQ(iconBack->GetWidth(), icon->GetWidth());
  EXPECT_FALSE(iconBack->Equals(bitmap));
  EXPECT_EQ(graphicOf("Image3"), nullptr) << "an empty picture writes no data";

  // A graphic class nobody registered cannot be read.
  std::string unknown = text;
  const auto at = unknown.find("075442");  // the length byte and "TB" of "TBitmap"
  ASSERT_NE(at, std::string::npos) << text;
  unknown.replace(at, 6, "075842");  // "XBitmap"
  std::unique_ptr<TForm> bad(new TForm(Application));
  try {
    ReadComponentText(bad.get(), unknown);
    ADD_FAILURE() << "read a picture of an unknown class";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message.find("XBitmap"), std::string::npos) << e.Message;
  }
}

// A windowless control with a palette of its own, counting the form's questions.
class TPaletteProbe : public TGraphicControl {
 public:
  explicit TPaletteProbe(TComponent* AOwner) : TGraphicControl(AOwner) {}
  HPALETTE GetPalette() override {
    ++Asked;
    return Palette;
  }
  HPALETTE Palette = nullptr;
  int Asked = 0;
};

TEST_F(FormTest, TheFormRealisesThePalettesOfItsControls) {
  Form->Show();
  HWND wnd = Form->Handle();
  auto* probe = new TPaletteProbe(Form.get());
  probe->SetParent(Form->Panel1);
  // Nobody has a palette: the form realises none.
  EXPECT_EQ(SendMessageA(wnd, WM_QUERYNEWPALETTE, 0, 0), 0);
  EXPECT_EQ(probe->Asked, 1);

  auto* image = new TImage(Form.get());
  image->SetParent(Form.get());
  TBitmap* bitmap = image->Picture()->Bitmap();
  bitmap->SetPixelFormat(pf8bit);
  bitmap->SetSize(8, 8);
  EXPECT_NE(image->GetPalette(), nullptr);
  EXPECT_EQ(image->GetPalette(), bitmap->GetPalette());
  EXPECT_EQ(SendMessageA(wnd, WM_QUERYNEWPALETTE, 0, 0), 1);
  EXPECT_EQ(probe->Asked, 2);

  // Another window's palette change reaches the controls; the form's own does not.
  SendMessageA(wnd, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(wnd), 0);
  EXPECT_EQ(probe->Asked, 2);
  SendMessageA(wnd, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(Application->Handle()), 0);
  EXPECT_EQ(probe->Asked, 3);

  // A new palette of the picture comes to the front of the active form.
  if (!Form->Active()) GTEST_SKIP() << "the form did not become the active window";
  // Other programs' windows on the shared display may change the activation
  // meanwhile, which asks again: at least the one question must come.
  const int asked = probe->Asked;
  bitmap->SetPalette(CopyPalette(bitmap->GetPalette()));
  EXPECT_FALSE(bitmap->PaletteModified) << "the image took it";
  Application->ProcessMessages();
  EXPECT_GT(probe->Asked, asked);
}

TEST(Prompts, MessageDialogsAndFileDialogsGoThroughTheSeam) {
  TPromptScript prompts;
  prompts.Answer(mrNo).AnswerFiles({"C:\\data\\book.dlr"}, 2).Answer(mrOk, "new name");
  EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, mbYesNoCancel, 0), mrNo);
  TOpenDialog dialog(nullptr);
  dialog.Filter = "Books|*.dlr|All files|*.*";
  dialog.Title = "Open book";
  dialog.InitialDir = "C:\\data";
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName, "C:\\data\\book.dlr");
  EXPECT_EQ(dialog.FilterIndex, 2);
  std::string value = "old";
  EXPECT_TRUE(InputQuery("Link to: x", "Link name:", value));
  EXPECT_EQ(value, "new name");
  // Beyond the script: answered with Cancel and counted.
  EXPECT_FALSE(dialog.Execute());
  ASSERT_EQ(prompts.Requests.size(), 4u);
  EXPECT_EQ(prompts.Requests[0].Caption, "Confirm");
  EXPECT_EQ(prompts.Requests[0].Text, "Save changes?");
  EXPECT_TRUE(prompts.Requests[0].Buttons == mbYesNoCancel);
  EXPECT_EQ(prompts.Requests[1].Kind, pkOpenDialog);
  EXPECT_EQ(prompts.Requests[1].Filter, "Books|*.dlr|All files|*.*");
  EXPECT_EQ(prompts.Requests[1].InitialDir, "C:\\data");
  EXPECT_EQ(prompts.Requests[2].Caption, "Link to: x");
  EXPECT_EQ(prompts.Requests[2].Value, "old");
  EXPECT_EQ(prompts.Unexpected, 1);
}

TEST(Prompts, PrinterDialogsChooseThePrinterOrSayThereIsNone) {
  TPromptScript prompts;
  TPrintDialog print(nullptr);
  if (!Printer()->HasPrinters()) {
    prompts.Answer(IDOK);
    EXPECT_FALSE(print.Execute());
    ASSERT_EQ(prompts.Requests.size(), 1u);
    EXPECT_EQ(prompts.Requests[0].Kind, pkMessageBox);
    EXPECT_EQ(prompts.Requests[0].Text, "No printer is installed.");
    return;
  }
  const std::string last = Printer()->Printers()->Get(Printer()->Printers()->Count() - 1);
  prompts.Then([&](const TPromptRequest&) {
    TPromptAnswer a;
    a.Result = IDOK;
    a.Value = last;
    a.Copies = 3;
    return a;
  });
  EXPECT_TRUE(print.Execute());
  EXPECT_EQ(Printer()->PrinterName(), last);
  EXPECT_EQ(print.Copies, 3);
  EXPECT_EQ(prompts.Requests[0].Kind, pkPrintDialog);
}

TEST(Prompts, TheMessageDialogFormHasItsParts) {
  std::unique_ptr<TForm> form(CreateMessageDialog("Delete the entry?", mtWarning, mbYesNo, mbNo));
  auto* image = dynamic_cast<TImage*>(form->FindComponent("Image"));
  auto* text = dynamic_cast<TLabel*>(form->FindComponent("Message"));
  auto* yes = dynamic_cast<TButton*>(form->FindComponent("Yes"));
  auto* no = dynamic_cast<TButton*>(form->FindComponent("No"));
  ASSERT_TRUE(image && text && yes && no);
  EXPECT_EQ(form->GetCaption(), "Warning");
  EXPECT_EQ(text->GetCaption(), "Delete the entry?");
  EXPECT_TRUE(no->GetDefault());
  EXPECT_EQ(yes->ModalResult, mrYes);
  PostMessageA(yes->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form->ShowModal(), mrYes);
}

}  // namespace
