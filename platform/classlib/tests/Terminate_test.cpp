// Application->Terminate ends every running modal loop without asking the
// forms' close queries, and Run then frees the application's forms. Its own
// executable: termination is for the whole process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"

using namespace classlib;

TEST(Terminate, EndsNestedModalLoopsWithoutCloseQueriesAndRunFreesTheForms) {
  std::vector<std::string> events;
  TForm* outer = nullptr;
  Application->CreateForm(outer);
  outer->SetCaption("outer");
  outer->OnCloseQuery = [&](TObject*, bool& canClose) {
    events.push_back("outer closequery");
    canClose = false;
  };
  outer->OnDestroy = [&](TObject*) { events.push_back("outer destroy"); };
  auto* inner = NewForm<TForm>(Application);
  inner->SetCaption("inner");
  inner->OnCloseQuery = [&](TObject*, bool& canClose) {
    events.push_back("inner closequery");
    canClose = false;
  };
  inner->OnDestroy = [&](TObject*) { events.push_back("inner destroy"); };

  // The outer dialog opens the inner one; a timer of the inner one ends the
  // program while both loops run.
  auto* opener = new TTimer(outer);
  opener->SetInterval(20);
  opener->OnTimer = [&](TObject*) {
    opener->SetEnabled(false);
    events.push_back("inner " + std::to_string(inner->ShowModal()));
  };
  // The end comes only once the inner loop runs, however late the opener's
  // timer fires on a busy machine.
  auto* ender = new TTimer(inner);
  ender->SetEnabled(false);
  ender->SetInterval(60);
  inner->OnShow = [&](TObject*) { ender->SetEnabled(true); };
  ender->OnTimer = [&](TObject*) {
    ender->SetEnabled(false);
    events.push_back("terminate");
    Application->Terminate();
  };
  const int result = outer->ShowModal();
  events.push_back("outer " + std::to_string(result));
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(result, mrCancel);

  // Run returns at once and frees what the application owns.
  Application->Run();
  const std::vector<std::string> expected{"terminate", "inner 2", "outer 2", "inner destroy", "outer destroy"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(Application->ComponentCount(), 0);
  EXPECT_EQ(Screen->FormCount(), 0);
}
