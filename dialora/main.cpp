// dialora.exe: the address book's program body. The single-instance check
// runs before any window: a later copy hands its command line over and ends.
#include "InstanceManager.h"
#include "ab_Chest.h"
#include "ab_Main.h"
#include "ab_ShellOpen.h"
#include "gen_misc.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    dialora::InitInstanceManager();
  } catch (const classlib::Exception&) {
    // Without the hand-over window this copy still runs as one of its own.
  }
  classlib::Application->Initialize();
  // Only the program itself reaches the shell; its tests put recorders here.
  dialora::SetShellOpen(dialora::SystemShellOpen);
  dialora::SetShellRun(dialora::SystemShellRun);
  dialora::RegisterMainWindowClasses();
  dialora::InstallMessageDlgHandler();
  dialora::TChest* chest = new dialora::TChest(classlib::Application);
  chest->FinishCreate();
  dialora::TForm_Main* main = nullptr;
  classlib::Application->CreateForm(main);
  classlib::Application->Run();
  dialora::DoneInstanceManager();
  return 0;
}
