#include "RebootUnit.h"

#include "ReminderMain.h"
#include "ReminderTriggerText.h"

namespace reminder {

using namespace classlib;

TRebootForm::TRebootForm(TComponent* AOwner) : TDSAForm(AOwner) { RegisterRebootClasses(); }

void TRebootForm::DSAFormCreate(TObject*) {
  ImageIcon->Picture()->Icon()->SetHandle(CopyIcon(LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_EXCLAMATION))));
  DSA_ID = kRebootDlg;
  DSA_UseRegistry = false;
  ProgressBar1->SetMin(0);
  ProgressBar1->SetMax(kCountdownSeconds);
  ProgressBar1->SetSmooth(true);
  ProgressBar1->SetBarColor(clRed);
}

void TRebootForm::DSAFormShow(TObject*) {
  ForceForegroundWindow(Handle());
  if (Data) Data->DismissEdit = false;
}

void TRebootForm::ButtonAbortClick(TObject*) { ModalResult = mrAbort; }
void TRebootForm::ButtonDoNowClick(TObject*) { ModalResult = mrRebootDoNow; }
void TRebootForm::ButtonEditClick(TObject*) { ModalResult = mrRebootEdit; }

CLASSLIB_DESCRIBE(TRebootForm, c) {
  c.Field("ImageIcon", &TRebootForm::ImageIcon);
  c.Field("LabelSch", &TRebootForm::LabelSch);
  c.Field("LabelTimer", &TRebootForm::LabelTimer);
  c.Field("LabelWarn", &TRebootForm::LabelWarn);
  c.Field("ProgressBar1", &TRebootForm::ProgressBar1);
  c.Field("ButtonAbort", &TRebootForm::ButtonAbort);
  c.Field("ButtonDoNow", &TRebootForm::ButtonDoNow);
  c.Field("ButtonEdit", &TRebootForm::ButtonEdit);
  c.Method("DSAFormCreate", &TRebootForm::DSAFormCreate);
  c.Method("DSAFormShow", &TRebootForm::DSAFormShow);
  c.Method("ButtonAbortClick", &TRebootForm::ButtonAbortClick);
  c.Method("ButtonDoNowClick", &TRebootForm::ButtonDoNowClick);
  c.Method("ButtonEditClick", &TRebootForm::ButtonEditClick);
}

void RegisterRebootClasses() {
  static const bool registered = [] {
    RegisterClass(TRebootForm::StaticClass());
    return true;
  }();
  (void)registered;
}

}  // namespace reminder
