// The about box ("About Orvi Reminder"): the program's version, the system
// it runs on and its memory; and the version helpers that the start-up and
// the option pages use too.
#pragma once

#include <functional>
#include <string>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace reminder {

struct TFileVersion {
  int Major = 0, Minor = 0, Release = 0, Build = 0;
};

// The fixed part of a file's version resource; raises "Can't get file
// version information for <file>" without one.
TFileVersion GetFileVersion(const std::string& file);
// "Version 1.12.3 (Build 49)" of the program's own file.
std::string GetVersionText();
// "Version: 5.81.4704" of the common-controls library.
std::string GetCommCtrlVersionText();
std::string CommonControlsPath();
std::string GetOSText();
// The logged-on user's name, or "Data" when it cannot be read.
std::string GetCurrentUserName();
// Icon number `index` of a file, in the small size; null when it has none.
HICON LoadIconFromFile(const std::string& file, int index);

class TAboutBox : public classlib::TForm {
  CLASSLIB_CLASS(TAboutBox, classlib::TForm)

 public:
  explicit TAboutBox(classlib::TComponent* AOwner) : TForm(AOwner) {}

  classlib::TImage* Image1 = nullptr;
  classlib::TLabel* ApplicationName = nullptr;
  classlib::TLabel* Version = nullptr;
  classlib::TLabel* Company = nullptr;
  classlib::TLabel* MoreInfo = nullptr;
  classlib::TLabel* LabelURL = nullptr;
  classlib::TLabel* UserName = nullptr;
  classlib::TLabel* OS = nullptr;
  classlib::TLabel* PhysMem = nullptr;
  classlib::TLabel* FreeRes = nullptr;
  classlib::TLabel* CommCtrlVer = nullptr;
  classlib::TLabel* LblCompileDate = nullptr;
  // Opens the link; the main form hands it the program starter.
  std::function<void(const std::string&)> OpenLink;

  void FormCreate(classlib::TObject* Sender);
  void FormShow(classlib::TObject* Sender);
  void LabelURLClick(classlib::TObject* Sender);
  void FillSystemInfo();
};

void RegisterAboutClasses();

}  // namespace reminder
