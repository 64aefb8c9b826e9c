// The fired-reminder window ("Reminder"): shows the first reminder waiting in
// the queue and answers it: dismissed (a repeating one re-armed), delayed by
// "Remind again in", deleted, or handed to the editor.
#pragma once

#include <string>

#include "PmItem.h"
#include "ReminderMainData.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace reminder {

inline constexpr const char* SNoQueueFile = "No data file is found.";

class TReminderTriggerForm : public classlib::TForm {
  CLASSLIB_CLASS(TReminderTriggerForm, classlib::TForm)

 public:
  explicit TReminderTriggerForm(classlib::TComponent* AOwner);

  classlib::TPanel* PanelTop = nullptr;
  classlib::TImage* Image1 = nullptr;
  classlib::TLabel* RemTrigTime = nullptr;
  classlib::TMemo* RemTrigText = nullptr;
  classlib::TPanel* PanelType = nullptr;
  classlib::TButton* ButtonDismiss = nullptr;
  classlib::TButton* ButtonRemAgain = nullptr;
  classlib::TComboBox* ComboBoxRemindAgain = nullptr;
  classlib::TCheckBox* CBEdit = nullptr;
  classlib::TCheckBox* CBDelete = nullptr;
  classlib::TTimer* TimerClose = nullptr;
  TPmCustomImageList* ImageList2 = nullptr;

  // Set by the main form before showing.
  TReminderMainData* Data = nullptr;

  void FormShow(classlib::TObject* Sender);
  void ButtonDismissClick(classlib::TObject* Sender);
  void ButtonRemAgainClick(classlib::TObject* Sender);
  void ComboBoxRemindAgainChange(classlib::TObject* Sender);
  void ActionDeleteExecute(classlib::TObject* Sender);
  void ActionEditExecute(classlib::TObject* Sender);
  void TimerCloseTimer(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  // The memo's font and colour, kept by the editor under the same keys.
  void LoadTextFont(const std::string& section);
  void LoadTextColor(const std::string& section);

 private:
  void ShowRecord(const TReminderRecord& rec);
  bool FHandled = false;
  std::string FDismissCaption;
};

void RegisterReminderTriggerClasses();

}  // namespace reminder
