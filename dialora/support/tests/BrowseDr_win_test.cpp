// The folder browser through the prompt seam (a scripted answer) and the
// shell's own dialog driven from its initialisation callback, so that no
// person is needed: centred, captioned, status line fitted, selection set,
// closed with OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <classlib/Dialogs.h>
#include <classlib/FormResource.h>
#include <classlib/Forms.h>
#include <classlib/TypInfo.h>

#include "BrowseDr.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace classlib;

std::string TempFolder() {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  std::string path = std::string(base) + "browsedr" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(path.c_str(), nullptr);
  return path;
}

TEST(BrowseDirectoryDlg, OptionsBringWhatTheyNeed) {
  struct {
    TBrowseFlags in, out;
  } cases[] = {
      {{bfUseNewUI}, {bfUseNewUI, bfEditBox, bfNewDialogStyle}},
      {{bfShareable}, {bfShareable, bfUseNewUI, bfEditBox, bfNewDialogStyle}},
      {{bfIncludeURLs}, {bfIncludeURLs, bfIncludeFiles, bfUseNewUI, bfEditBox, bfNewDialogStyle}},
      {{bfDirectoriesOnly}, {bfDirectoriesOnly}},
  };
  TBrowseDirectoryDlg dlg(nullptr);
  for (auto& c : cases) {
    dlg.SetOptions(c.in);
    EXPECT_TRUE(dlg.GetOptions() == c.out);
  }
  EXPECT_EQ(0x40D0u, BrowseDr::OptionsToShellFlags(
                                   {bfIncludeFiles, bfEditBox, bfIncludeURLs, bfNewDialogStyle, bfUseNewUI}));
  EXPECT_EQ(0x17, BrowseDr::RootToFolderId(idCommonPrograms, true));
  EXPECT_EQ(0x02, BrowseDr::RootToFolderId(idCommonPrograms, false));
  EXPECT_EQ(0x15, BrowseDr::RootToFolderId(idTemplates, true));
  EXPECT_EQ(0xFEFE, BrowseDr::RootToFolderId(idDesktopExpanded, false));
}

TEST(BrowseDirectoryDlg, SelectionOfAnExistingFolderGetsABackslash) {
  std::string folder = TempFolder();
  TBrowseDirectoryDlg dlg(nullptr);
  dlg.SetSelection(folder);
  EXPECT_EQ(folder + "\\", dlg.GetSelection());
  // A bare drive is not searched for: it stays, and the dialog is handed
  // its root (see NormalizeSelectionPath).
  dlg.SetSelection("C:");
  EXPECT_EQ("C:", dlg.GetSelection());
  dlg.SetSelection("C:\\");
  EXPECT_EQ("C:\\", dlg.GetSelection());
  dlg.SetSelection(folder + "\\missing");
  EXPECT_EQ(folder + "\\missing", dlg.GetSelection());
  EXPECT_EQ("TBrowseDirectoryDlg v2.60", dlg.GetVersion());
  RemoveDirectoryA(folder.c_str());
}

TEST(BrowseDirectoryDlg, ScriptedAnswerBecomesTheSelection) {
  std::string folder = TempFolder();
  TBrowseDirectoryDlg dlg(nullptr);
  dlg.Title = "Select directory";
  dlg.SetOptions({bfIncludeFiles, bfEditBox, bfIncludeURLs, bfNewDialogStyle, bfUseNewUI});
  dlg.ShowSelectionInStatus = true;
  dlg.SetSelection("C:\\");
  {
    TPromptScript script;
    script.Answer(IDOK, folder);
    ASSERT_TRUE(dlg.Execute());
    ASSERT_EQ(1u, script.Requests.size());
    const TPromptRequest& r = script.Requests[0];
    EXPECT_EQ(pkBrowseFolder, r.Kind);
    EXPECT_EQ("Select directory", r.Text);
    EXPECT_EQ("C:\\", r.Value);
    // Edit box asks for validation; a wanted status line for its flag.
    EXPECT_EQ(0x40D0u | BIF_VALIDATE | BIF_STATUSTEXT, r.Options);
  }
  EXPECT_EQ(folder, dlg.GetSelection());
  EXPECT_NE(nullptr, dlg.Item());
  EXPECT_GE(dlg.GetImageIndex(), 0);
  {
    TPromptScript script;
    script.Answer(IDCANCEL);
    EXPECT_FALSE(dlg.Execute());
  }
  EXPECT_EQ("", dlg.GetSelection()) << "cancelling empties the selection";
  EXPECT_EQ(nullptr, dlg.Item());
  RemoveDirectoryA(folder.c_str());
}

// A form resource binds the dialog's events by name and may carry the
// read-only texts; the shell's validate-failed question is answered by the
// event's cancel (0: the dialog closes, 1: it stays).
TEST(BrowseDirectoryDlg, EventsArePublishedAndValidateFailedAnswers) {
  RegisterClass(TBrowseDirectoryDlg::StaticClass());
  TComponent root(nullptr);
  ReadComponentText(&root, "TComponent Root {\n  TBrowseDirectoryDlg Browse {\n    Version = \"old\"\n  }\n}\n");
  auto* dlg = dynamic_cast<TBrowseDirectoryDlg*>(root.FindComponent("Browse"));
  ASSERT_NE(nullptr, dlg);
  EXPECT_EQ("TBrowseDirectoryDlg v2.60", GetStrProp(dlg, "Version"));
  for (const char* name : {"OnSelChanged", "OnCreate", "OnValidateFailed", "ImageIndex"})
    EXPECT_NE(nullptr, GetPropInfo(dlg, name)) << name;
  EXPECT_EQ(-1, GetOrdProp(dlg, "ImageIndex"));

  std::string typed;
  bool cancelIt = false;
  dlg->OnValidateFailed = [&](TObject*, const std::string& path, bool& cancel) {
    typed = path;
    cancel = cancelIt;
  };
  const char name[] = "no such folder";
  EXPECT_EQ(1, BrowseDr::BrowseCallback(nullptr, BFFM_VALIDATEFAILEDA, reinterpret_cast<LPARAM>(name),
                                        reinterpret_cast<LPARAM>(dlg)));
  EXPECT_EQ("no such folder", typed);
  cancelIt = true;
  EXPECT_EQ(0, BrowseDr::BrowseCallback(nullptr, BFFM_VALIDATEFAILEDA, reinterpret_cast<LPARAM>(name),
                                        reinterpret_cast<LPARAM>(dlg)));
}

// Closes any dialog of this thread that is still open: a test that goes
// wrong ends instead of waiting for a person.
BOOL CALLBACK CancelDialog(HWND wnd, LPARAM) {
  char cls[16] = {};
  GetClassNameA(wnd, cls, sizeof cls);
  if (std::string(cls) == "#32770") PostMessageA(wnd, WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}
VOID CALLBACK CloseStrayDialogs(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0); }

TEST(BrowseDirectoryDlg, ShellDialogRunsFromItsCallback) {
  std::string folder = TempFolder();
  TBrowseDirectoryDlg dlg(nullptr);
  dlg.Title = "Select directory";
  dlg.SetCaption("Copy to");
  dlg.SetStatusText("C:\\windows\\system32\\drivers\\etc\\a very long file name that cannot fit.txt");
  dlg.SetSelection(folder);
  bool created = false;
  std::string captionSeen, statusSeen;
  std::vector<std::string> selections;
  dlg.OnSelChanged = [&](TObject*, const std::string& path, LPCITEMIDLIST) { selections.push_back(path); };
  RECT place{};
  dlg.OnCreate = [&](TObject*) {
    created = true;
    HWND wnd = dlg.Window();
    captionSeen = dlg.GetCaption();
    GetWindowRect(wnd, &place);
    char status[512] = {};
    GetDlgItemTextA(wnd, BrowseStatusControlId, status, sizeof status);
    statusSeen = status;
    PostMessageA(wnd, WM_COMMAND, IDOK, 0);
  };
  UINT_PTR guard = SetTimer(nullptr, 0, 15000, CloseStrayDialogs);
  bool chosen = dlg.Execute();
  KillTimer(nullptr, guard);
  ASSERT_TRUE(created);
  EXPECT_EQ("Copy to", captionSeen);
  EXPECT_EQ(nullptr, dlg.Window()) << "forgotten after Execute";
  int cx = (GetSystemMetrics(SM_CXSCREEN) - (place.right - place.left)) / 2;
  EXPECT_NEAR(cx, place.left, 1);
  // The long status line was fitted to its control: leading folders gave way.
  ASSERT_FALSE(statusSeen.empty()) << "the status line shows the text";
  EXPECT_LT(statusSeen.size(), dlg.GetStatusText().size()) << statusSeen;
  EXPECT_TRUE(chosen);
  ASSERT_FALSE(selections.empty()) << "the dialog reports the selection it was given";
  EXPECT_EQ(0, lstrcmpiA(folder.c_str(), selections.back().c_str())) << selections.back();
  // The selection given beforehand is what OK took.
  EXPECT_EQ(0, lstrcmpiA(folder.c_str(), dlg.GetSelection().c_str())) << dlg.GetSelection();
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
}  // namespace dialora
