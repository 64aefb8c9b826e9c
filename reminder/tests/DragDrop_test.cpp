#include "DragDrop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "classlib/WinApi.h"

#include <shellapi.h>
#include <shlobj.h>

#include "classlib/Forms.h"

namespace reminder {
namespace {

using namespace classlib;

// The memory block the shell hands over with WM_DROPFILES.
HDROP MakeDrop(const std::vector<std::string>& files, POINT at) {
  size_t size = sizeof(DROPFILES) + 1;
  for (const std::string& f : files) size += f.size() + 1;
  HGLOBAL mem = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(mem));
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = at;
  drop->fNC = FALSE;
  drop->fWide = FALSE;
  char* p = reinterpret_cast<char*>(drop) + sizeof(DROPFILES);
  for (const std::string& f : files) {
    std::memcpy(p, f.c_str(), f.size() + 1);
    p += f.size() + 1;
  }
  GlobalUnlock(mem);
  return static_cast<HDROP>(mem);
}

struct Dropped {
  std::vector<std::string> files;
  int x = -1, y = -1;
  TObject* sender = nullptr;
};

class DropTarget : public ::testing::Test {
 protected:
  DropTarget() {
    Form = new TForm(Application);
    Form->FinishCreate();
    Form->SetBounds(100, 100, 300, 200);
    Target = new TFileDropTarget(Form);
    Target->SetParent(Form);
    Target->SetBounds(10, 10, 200, 150);
    Child = new TPanel(Form);
    Child->SetParent(Target);
    Child->SetBounds(50, 50, 40, 40);
    Target->OnDropFiles = [this](TObject* sender, TStrings* list, int x, int y) {
      OnFiles.sender = sender;
      OnFiles.x = x;
      OnFiles.y = y;
      for (int i = 0; i < list->Count(); ++i) OnFiles.files.push_back(list->Get(i));
    };
    Target->OnDragDrop = [this](TObject*, TObject* source, int x, int y) { Record(OnTarget, source, x, y); };
    Child->OnDragDrop = [this](TObject*, TObject* source, int x, int y) { Record(OnChild, source, x, y); };
    Form->Show();
  }
  ~DropTarget() override { delete Form; }

  static void Record(Dropped& d, TObject* source, int x, int y) {
    d.x = x;
    d.y = y;
    if (auto* list = dynamic_cast<TStrings*>(source))
      for (int i = 0; i < list->Count(); ++i) d.files.push_back(list->Get(i));
  }

  TForm* Form;
  TFileDropTarget* Target;
  TPanel* Child;
  Dropped OnFiles, OnTarget, OnChild;
};

TEST_F(DropTarget, TakesDroppedFilesInOrderWithThePointInItsOwnCoordinates) {
  EXPECT_NE(GetWindowLongA(Target->Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  const LRESULT r = SendMessageA(Target->Handle(), WM_DROPFILES,
                                 reinterpret_cast<WPARAM>(MakeDrop({"C:\\a\\one.wav", "C:\\b c\\two.exe"}, {12, 20})), 0);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(OnFiles.files, (std::vector<std::string>{"C:\\a\\one.wav", "C:\\b c\\two.exe"}));
  EXPECT_EQ(OnFiles.sender, Target);
  EXPECT_EQ(OnFiles.x, 12);
  EXPECT_EQ(OnFiles.y, 20);
  // No child holds the point: the target's own drop event.
  EXPECT_EQ(OnTarget.files, OnFiles.files);
  EXPECT_EQ(OnTarget.x, 12);
  EXPECT_TRUE(OnChild.files.empty());
}

TEST_F(DropTarget, HandsADropOnAChildToThatChildInItsCoordinates) {
  SendMessageA(Target->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({"C:\\x.txt"}, {60, 75})), 0);
  EXPECT_EQ(OnChild.files, std::vector<std::string>{"C:\\x.txt"});
  EXPECT_EQ(OnChild.x, 10);
  EXPECT_EQ(OnChild.y, 25);
  EXPECT_TRUE(OnTarget.files.empty());
  // The child's edge is not inside it.
  SendMessageA(Target->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({"C:\\y.txt"}, {50, 60})), 0);
  EXPECT_EQ(OnTarget.files, std::vector<std::string>{"C:\\y.txt"});
}

TEST_F(DropTarget, StaysATargetWhenItsWindowIsMadeAgain) {
  Target->RecreateWnd();
  EXPECT_NE(GetWindowLongA(Target->Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

}  // namespace
}  // namespace reminder
