// reminder_recording.exe: the reminder with effects that are only written
// down, for tests that drive the program from outside. Beside the options
// file (the first parameter), "<base>.effects" receives one line per effect:
// "sound default", "sound <file>", "start <program>|<parameters>" and
// "exit <flags>" with the flags Windows would have been given. While a file
// "<base>.refuse" exists, Windows refuses to exit.
#include <fstream>

#include "ExitWin.h"
#include "ReminderBody.h"
#include "classlib/SysUtils.h"
#include "classlib/WinApi.h"

namespace {

using namespace reminder;

std::string Base() { return classlib::ChangeFileExt(classlib::ParamStr(1), ""); }

void Record(const std::string& line) {
  std::ofstream(Base() + ".effects", std::ios::app | std::ios::binary) << line << "\n";
}

struct TRecordedSound : TSoundPlayer {
  void PlayFile(const std::string& fileName) override { Record("sound " + fileName); }
  void PlayDefault() override { Record("sound default"); }
};

struct TRecordedStarter : TProgramStarter {
  void Start(const std::string& program, const std::string& parameters) override {
    Record("start " + program + "|" + parameters);
  }
};

struct TRecordedExit : TWindowsExit {
  bool Execute(TExitWinType type, bool unconditional) override {
    if (classlib::FileExists(Base() + ".refuse")) return false;
    Record("exit " + classlib::IntToStr(ExitWinFlags(type, unconditional, TWindowsFamily::WinNT)));
    return true;
  }
  std::string LastError() const override { return "Error: 1314"; }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  TRecordedSound sound;
  TRecordedStarter starter;
  TRecordedExit exit;
  return RunReminderProgram(TReminderEffects{&sound, &starter, &exit});
}
