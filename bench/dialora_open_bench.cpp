// Under Wine: opening address books of 1,000 and 10,000 entries in the real
// main window (read, tree filled, first address shown) beside the reader
// alone on the same file. Run: tools/wine-run --state build/win/wine
// build/win/bench/dialora_open_bench.exe
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <classlib/Forms.h>
#include <classlib/SysUtils.h>

#include "ab_Chest.h"
#include "ab_Main.h"
#include "ab_entry.h"
#include "ToolCmn.h"
#include "gen_misc.h"

namespace {

using namespace dialora;
using Clock = std::chrono::steady_clock;

TEntry* FilledEntry(int n) {
  auto* e = new TEntry;
  const std::string tag = std::to_string(n);
  static const char* const first[] = {"Ann", "bob", "Carl", "Dora", "Emil", "Frida", "Gus", "Hanna", "Ivo"};
  for (int f = 0; f < TextFieldCount; ++f) e->Text[f] = FieldNames[f] + " " + tag;
  e->Text[fiFirstName] = first[n % 9];
  e->Text[fiLastName] = std::string(1, char('A' + n % 26)) + "son " + tag;
  e->Memo.Add("Memo line of entry " + tag);
  e->CategoryID = n % 16;
  if (n % 10 == 0) e->LinkName = "Link " + tag;
  return e;
}

double Seconds(const std::function<void()>& run) {
  double best = 1e30;
  for (int i = 0; i < 3; ++i) {
    const auto start = Clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("dialora_open_bench_" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(folder);
  classlib::Application->Initialize();
  RegisterMainWindowClasses();
  InstallMessageDlgHandler();
  (new TChest(classlib::Application))->FinishCreate();
  MainProgramPath = [&] { return (folder / "dialora.exe").string(); };
  MainArguments = [] { return std::vector<std::string>{"-nso"}; };
  TForm_Main* form = nullptr;
  classlib::Application->CreateForm(form);  // the main window, as the program makes it
  form->TipAtFirstActivation = false;  // its modal dialog would hold the run
  form->Show();
  classlib::Application->ProcessMessages();

  std::printf("%9s %12s %12s %8s\n", "entries", "reader s", "window s", "ratio");
  for (int count : {1000, 10000}) {
    const std::string name = (folder / ("book" + std::to_string(count) + ".dlr")).string();
    {
      TEntryList book;
      for (int i = 0; i < count; ++i) book.AddEntry(FilledEntry(i));
      book.SaveToFile(name);
    }
    const double reader = Seconds([&] {
      TEntryList read;
      read.LoadFromFile(name);
    });
    const double window = Seconds([&] {
      form->OpenAddressBook(name);
      classlib::Application->ProcessMessages();
    });
    std::printf("%9d %12.4f %12.4f %7.1fx\n", count, reader, window, window / reader);
    // With OPEN_BENCH_PARTS set, the steps of an open one by one, with the
    // tool bars' message hook standing aside as it does for the open itself
    // (under Wine each message that passes it costs a call to the server);
    // the pump and the paint after the open run with it, as they do then.
    if (getenv("OPEN_BENCH_PARTS")) {
      auto pause = std::make_unique<THookPause>();
      auto t = [&](const char* what, const std::function<void()>& f) {
        const auto start = Clock::now();
        f();
        std::printf("   %-12s %.4f\n", what, std::chrono::duration<double>(Clock::now() - start).count());
      };
      t("index", [&] { form->CreateIndexNodes(); });
      t("options", [&] { form->ApplyTreeOptions(); });
      t("fill", [&] { form->FillTree(); });
      t("expand", [&] { form->TV->FullExpand(); });
      // The fill puts the names in in the tree's order: no sort follows it.
      t("recent", [&] { form->MRU->AddItem(name); });
      t("buttons", [&] { form->UpdateIndexButtons(); });
      t("menus", [&] { form->BuildQuickMenus(); });
      t("monitor", [&] { form->WatchBookFolder(); });
      t("status", [&] { form->UpdateStatusInfo(usOpened | usState); });
      t("letter", [&] { form->TV->SetSelected(form->TV->Items().GetFirstNode()); });
      t("first", [&] { form->MoveToAddress(true); });
      t("show", [&] { form->SelectionChanged(); });
      t("entry", [&] { form->ShowEntry(form->SelectedEntry()); });
      t("commands", [&] { form->UpdateEntryCommands(form->TV->GetSelected()); });
      pause.reset();
      t("pump", [&] { classlib::Application->ProcessMessages(); });
      t("paint", [&] {
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      });
    }
    std::fflush(stdout);
  }
  delete form;
  fs::remove_all(folder);
  return 0;
}
