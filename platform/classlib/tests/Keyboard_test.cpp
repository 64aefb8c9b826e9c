// Keys pressed on a focused child of a form that runs its modal loop, the
// way a user's keys reach it: short-cuts, the keys a control claims, F1;
// and the rules that keep freeing and outside commands safe around modal
// forms.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "classlib/ActnList.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Grids.h"
#include "classlib/Menus.h"
#include "classlib/StdCtrls.h"
#include "classlib/Threads.h"
#include "formanswer.h"
#include "wintest.h"

using namespace classlib;
using wintest::PressKey;

namespace {

template <class C>
C* Add(TWinControl* parent, int left, int top, int width = 120, int height = 21) {
  auto* c = new C(parent);
  c->SetParent(parent);
  c->SetBounds(left, top, width, height);
  return c;
}

// A dialog with the controls the key tests press on: an edit inside a
// panel, an editable grid, a drop-down list, OK (default) and Cancel.
struct KeyDialog {
  std::unique_ptr<TForm> Form{NewForm<TForm>(nullptr)};
  TPanel* Panel = Add<TPanel>(Form.get(), 8, 8, 200, 40);
  TEdit* Edit = Add<TEdit>(Panel, 8, 8);
  TEdit* Other = Add<TEdit>(Form.get(), 216, 16);
  TStringGrid* Grid = Add<TStringGrid>(Form.get(), 8, 56, 200, 60);
  TComboBox* Combo = Add<TComboBox>(Form.get(), 216, 56);
  TButton* BOk = Add<TButton>(Form.get(), 216, 150, 75, 25);
  TButton* BCancel = Add<TButton>(Form.get(), 296, 150, 75, 25);
  std::vector<std::string> Events;

  KeyDialog() {
    Form->SetCaption("Keyboard test dialog");
    Form->SetBounds(100, 100, 400, 220);
    Grid->SetColCount(1);
    Grid->SetRowCount(2);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetOptions(Grid->GetOptions() << goEditing);
    Combo->SetStyle(csDropDownList);
    Combo->Items()->Add("one");
    Combo->Items()->Add("two");
    BOk->SetCaption("OK");
    BOk->SetDefault(true);
    BOk->ModalResult = mrOk;
    BCancel->SetCaption("Cancel");
    BCancel->Cancel = true;
    BCancel->ModalResult = mrCancel;
  }
  TMenuItem* Item(TMenu* menu, const std::string& caption, TShortCut key) {
    auto* item = new TMenuItem(Form.get());
    item->SetCaption(caption);
    item->SetShortCut(key);
    item->OnClick = [this, caption](TObject*) { Events.push_back(caption); };
    menu->Items()->Add(item);
    return item;
  }
};

TEST(KeysInAModalLoop, ShortCutsRunWhicheverControlHasTheFocus) {
  KeyDialog d;
  auto* menu = new TMainMenu(d.Form.get());
  auto* file = d.Item(menu, "File", 0);
  file->OnClick = nullptr;
  auto* open = new TMenuItem(d.Form.get());
  open->SetCaption("Open");
  open->SetShortCut(ShortCut('O', {ssCtrl}));
  open->OnClick = [&](TObject*) { d.Events.push_back("open"); };
  file->Add(open);
  d.Form->SetMenu(menu);
  auto* list = new TActionList(d.Form.get());
  auto* action = new TAction(d.Form.get());
  action->SetActionList(list);
  action->SetShortCut(ShortCut(VK_F9, {}));
  action->OnExecute = [&](TObject*) { d.Events.push_back("action"); };
  auto* panelMenu = new TPopupMenu(d.Form.get());
  d.Item(panelMenu, "panel", ShortCut('P', {ssCtrl}));
  d.Panel->SetPopupMenu(panelMenu);

  struct Case {
    TWinControl* control;
    UINT key;
    unsigned modifiers;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases{
      {d.Edit, 'O', wintest::kControl, {"open"}},
      {d.Grid, 'O', wintest::kControl, {"open"}},
      {d.Combo, VK_F9, 0, {"action"}},
      {d.Other, VK_F9, 0, {"action"}},
      // The popup menu of a parent serves the controls inside it only.
      {d.Edit, 'P', wintest::kControl, {"panel"}},
      {d.Other, 'P', wintest::kControl, {}},
  };
  std::vector<std::vector<std::string>> seen;
  int formKeys = 0;
  d.Form->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++formKeys; };
  auto answer = wintest::AnswerNextForm<TForm>([&](TForm& form) {
    for (const Case& c : cases) {
      d.Events.clear();
      PressKey(c.control->Handle(), c.key, c.modifiers);
      seen.push_back(d.Events);
    }
    // Keys on the form itself reach its handler once each, and a short-cut
    // runs.
    d.Events.clear();
    formKeys = 0;
    PressKey(form.Handle(), 'Q');
    PressKey(form.Handle(), 'O', wintest::kControl);
    seen.push_back(d.Events);
    form.ModalResult = mrCancel;
  });
  EXPECT_EQ(d.Form->ShowModal(), mrCancel);
  ASSERT_TRUE(answer.Answered());
  ASSERT_EQ(seen.size(), cases.size() + 1);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(seen[i], cases[i].events) << "case " << i;
  EXPECT_EQ(seen.back(), std::vector<std::string>{"open"});
  EXPECT_EQ(formKeys, 2);
}

TEST(KeysInAModalLoop, AControlKeepsTheEnterAndEscapeItClaims) {
  KeyDialog d;
  auto* memo = Add<TMemo>(d.Form.get(), 8, 124, 200, 40);
  struct Seen {
    int afterGridEnter = -1, afterEditorEnter = -1, afterEditorEscape = -1;
    int afterListEscape = -1, afterListEnter = -1, afterMemoEscape = -1;
    bool editorOpened = false, editorClosed = false, listClosedByEscape = false, listClosedByEnter = false;
  } seen;
  auto answer = wintest::AnswerNextForm<TForm>([&](TForm& form) {
    // Enter opens the grid's editor and commits it; Escape leaves it.
    PressKey(d.Grid->Handle(), VK_RETURN);
    seen.afterGridEnter = form.ModalResult;
    seen.editorOpened = d.Grid->GetEditorMode();
    if (seen.editorOpened) {
      wintest::TypeText(d.Grid->InplaceEditor()->Handle(), "renamed");
      PressKey(d.Grid->InplaceEditor()->Handle(), VK_RETURN);
      seen.afterEditorEnter = form.ModalResult;
      seen.editorClosed = !d.Grid->GetEditorMode();
      PressKey(d.Grid->Handle(), VK_RETURN);
      PressKey(d.Grid->InplaceEditor()->Handle(), VK_ESCAPE);
      seen.afterEditorEscape = form.ModalResult;
    }
    // A dropped-down list closes on Enter or Escape; the dialog stays.
    d.Combo->SetDroppedDown(true);
    PressKey(d.Combo->Handle(), VK_ESCAPE);
    seen.afterListEscape = form.ModalResult;
    seen.listClosedByEscape = !d.Combo->GetDroppedDown();
    d.Combo->SetDroppedDown(true);
    PressKey(d.Combo->Handle(), VK_RETURN);
    seen.afterListEnter = form.ModalResult;
    seen.listClosedByEnter = !d.Combo->GetDroppedDown();
    // A memo takes every key, Escape too, and never closes the dialog
    // behind the user's back.
    PressKey(memo->Handle(), VK_ESCAPE);
    wintest::PumpPending();
    seen.afterMemoEscape = form.ModalResult;
    // A key nobody claims goes to the default button.
    PressKey(d.Edit->Handle(), VK_RETURN);
  });
  EXPECT_EQ(d.Form->ShowModal(), mrOk);
  ASSERT_TRUE(answer.Answered());
  EXPECT_TRUE(seen.editorOpened);
  EXPECT_TRUE(seen.editorClosed);
  EXPECT_EQ(d.Grid->Cells(0, 0), "renamed");
  EXPECT_EQ(seen.afterGridEnter, mrNone);
  EXPECT_EQ(seen.afterEditorEnter, mrNone);
  EXPECT_EQ(seen.afterEditorEscape, mrNone);
  EXPECT_TRUE(seen.listClosedByEscape);
  EXPECT_TRUE(seen.listClosedByEnter);
  EXPECT_EQ(seen.afterListEscape, mrNone);
  EXPECT_EQ(seen.afterListEnter, mrNone);
  EXPECT_EQ(seen.afterMemoEscape, mrNone);

  // With the list closed, Escape is the dialog's again.
  auto cancel = wintest::AnswerNextForm<TForm>([&](TForm&) { PressKey(d.Combo->Handle(), VK_ESCAPE); });
  EXPECT_EQ(d.Form->ShowModal(), mrCancel);
}

TEST(KeysInAModalLoop, F1ShowsTheHelpOfTheNearestContext) {
  KeyDialog d;
  std::vector<std::pair<UINT, ULONG_PTR>> requests;
  Application->HelpHandler = [&](UINT command, ULONG_PTR data, const std::string&) {
    requests.emplace_back(command, data);
    return true;
  };
  d.Panel->HelpContext = 20;
  d.Other->HelpContext = 30;
  struct Case {
    TWinControl* control;
    int formContext;
    std::pair<UINT, ULONG_PTR> request;
  };
  const std::vector<Case> cases{
      {d.Edit, 10, {HELP_CONTEXT, 20}},   // the parent's
      {d.Other, 10, {HELP_CONTEXT, 30}},  // its own
      {d.Grid, 10, {HELP_CONTEXT, 10}},   // the form's
      {d.Grid, 0, {HELP_FINDER, 0}},      // none: the contents
  };
  auto answer = wintest::AnswerNextForm<TForm>([&](TForm& form) {
    for (const Case& c : cases) {
      form.HelpContext = c.formContext;
      PressKey(c.control->Handle(), VK_F1);
    }
    // The help request of a window whose keys the layer does not see.
    HELPINFO info{sizeof info, HELPINFO_WINDOW, 0, d.Edit->Handle(), 0, {0, 0}};
    SendMessageA(form.Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    form.ModalResult = mrCancel;
  });
  d.Form->ShowModal();
  Application->HelpHandler = nullptr;
  ASSERT_TRUE(answer.Answered());
  ASSERT_EQ(requests.size(), cases.size() + 1);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(requests[i], cases[i].request) << "case " << i;
  EXPECT_EQ(requests.back(), (std::pair<UINT, ULONG_PTR>{HELP_CONTEXT, 20}));
}

// A form whose destroy handler uses a member of the derived class, which
// its destructor spoils: the handler must run before.
class TNoteForm : public TForm {
 public:
  explicit TNoteForm(TComponent* AOwner, std::vector<std::string>& log) : TForm(AOwner), Note("whole") {
    OnDestroy = [this, &log](TObject*) {
      log.push_back(Note);
      if (Raise) throw Exception("cannot save");
    };
  }
  ~TNoteForm() override { Note = "spoilt"; }
  std::string Note;
  bool Raise = false;
};

// A form whose creation fails after its handlers are bound.
class TFailingForm : public TNoteForm {
 public:
  using TNoteForm::TNoteForm;
  void Loaded() override { throw Exception("damaged form"); }
};

TEST(Destruction, EveryWayOfFreeingRunsTheDestroyHandlerOnTheWholeForm) {
  std::vector<std::string> log;
  auto make = [&](TComponent* owner) {
    auto* f = new TNoteForm(owner, log);
    f->FinishCreate();
    return f;
  };
  make(nullptr)->Free();
  delete make(nullptr);
  std::unique_ptr<TNoteForm>{make(nullptr)}.reset();
  make(nullptr)->Release();  // no window yet: at once
  TNoteForm* shown = make(nullptr);
  shown->Show();
  shown->Release();  // from the loop
  wintest::PumpUntil([&] { return log.size() == 5; });
  auto* owner = new TComponent(nullptr);
  make(owner);
  owner->Free();
  EXPECT_EQ(log, std::vector<std::string>(6, "whole"));

  // A creation that fails frees the form without a destroy handler for a
  // form that never was.
  log.clear();
  const int before = Screen->FormCount();
  auto* failed = new TFailingForm(nullptr, log);
  EXPECT_THROW(failed->FinishCreate(), Exception);
  delete failed;
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Screen->FormCount(), before);

  // An error of the handler is shown; the form still goes and the program
  // carries on.
  std::vector<std::string> shownErrors;
  Application->OnException = [&](TObject*, Exception& e) { shownErrors.push_back(e.Message); };
  const int forms = Screen->FormCount();
  TNoteForm* failing = make(nullptr);
  failing->Raise = true;
  delete failing;
  auto* module = new TDataModule(nullptr);
  module->OnDestroy = [](TObject*) { throw Exception("cannot close"); };
  delete module;
  Application->OnException = nullptr;
  EXPECT_EQ(shownErrors, (std::vector<std::string>{"cannot save", "cannot close"}));
  EXPECT_EQ(Screen->FormCount(), forms);
}

// A thread that uses its own member until it is told to end.
class TCountingThread : public TThread {
 public:
  TCountingThread(std::atomic<bool>& whole, std::atomic<bool>& sawSpoilt)
      : TThread(false), whole_(whole), sawSpoilt_(sawSpoilt) {}
  ~TCountingThread() override { whole_ = false; }

 protected:
  void Execute() override {
    while (!Terminated()) Sleep(1);
    // The loop ended: the object must still be whole.
    if (!whole_) sawSpoilt_ = true;
  }

 private:
  std::atomic<bool>& whole_;
  std::atomic<bool>& sawSpoilt_;
};

TEST(Destruction, FreeingARunningThreadEndsItWhileItIsWhole) {
  std::atomic<bool> whole{true}, sawSpoilt{false};
  auto* t = TThread::Make<TCountingThread>(whole, sawSpoilt);
  Sleep(20);
  delete t;
  EXPECT_FALSE(sawSpoilt);
  EXPECT_FALSE(whole);
}

TEST(OutsideCommands, WaitWhileAModalFormIsOpenAndRunWhenTheLastCloses) {
  std::vector<std::string> log;
  EXPECT_TRUE(Application->RunOutsideCommand([&] { log.push_back("at once"); }));
  EXPECT_FALSE(Application->RefuseWhileModal());

  KeyDialog outer, inner;
  bool refused = false, ranNow = true;
  TCustomForm* modalSeen = nullptr;
  auto first = wintest::AnswerNextForm<TForm>([&](TForm& form) {
    auto second = wintest::AnswerNextForm<TForm>(
        [&](TForm& f) {
      modalSeen = Application->ModalForm();
      ranNow = Application->RunOutsideCommand([&] { log.push_back("deferred " + std::to_string(Application->ModalLevel())); });
      refused = Application->RefuseWhileModal();
      f.ModalResult = mrOk;
    },
        [&](TForm& f) { return &f == inner.Form.get(); });
    inner.Form->ShowModal();
    // Still inside the outer loop: the command waits.
    log.push_back("inner closed");
    form.ModalResult = mrOk;
  });
  outer.Form->ShowModal();
  wintest::PumpUntil([&] { return log.size() == 3; }, std::chrono::seconds(3));
  EXPECT_EQ(modalSeen, inner.Form.get());
  EXPECT_FALSE(ranNow);
  EXPECT_TRUE(refused);
  EXPECT_EQ(log, (std::vector<std::string>{"at once", "inner closed", "deferred 0"}));
}

}  // namespace
