// The shut-down countdown: sixty seconds in which the user can stop a
// scheduled shut-down, restart or log-off, do it at once or edit the
// reminder; it can be switched off for the future.
#pragma once

#include "DSAMsg.h"
#include "ReminderMainData.h"
#include "classlib/ComCtrls.h"
#include "classlib/ExtCtrls.h"
#include "classlib/StdCtrls.h"

namespace reminder {

// The countdown's answers besides Abort (mrAbort).
inline constexpr int mrRebootEdit = 100;
inline constexpr int mrRebootDoNow = 200;
inline constexpr const char* kRebootDlg = "RebootDlg";

class TRebootForm : public TDSAForm {
  CLASSLIB_CLASS(TRebootForm, TDSAForm)

 public:
  explicit TRebootForm(classlib::TComponent* AOwner);

  classlib::TImage* ImageIcon = nullptr;
  classlib::TLabel* LabelSch = nullptr;
  classlib::TLabel* LabelTimer = nullptr;
  classlib::TLabel* LabelWarn = nullptr;
  classlib::TProgressBar* ProgressBar1 = nullptr;
  classlib::TButton* ButtonAbort = nullptr;
  classlib::TButton* ButtonDoNow = nullptr;
  classlib::TButton* ButtonEdit = nullptr;

  // Set by the main form before showing.
  TReminderMainData* Data = nullptr;

  void DSAFormCreate(classlib::TObject* Sender);
  void DSAFormShow(classlib::TObject* Sender);
  void ButtonAbortClick(classlib::TObject* Sender);
  void ButtonDoNowClick(classlib::TObject* Sender);
  void ButtonEditClick(classlib::TObject* Sender);
};

void RegisterRebootClasses();

}  // namespace reminder
