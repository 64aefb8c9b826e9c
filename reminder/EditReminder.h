// The reminder editor ("Reminder Data"): makes a new reminder, changes one
// of the data file or saves a copy of it. The main form sets the mode and the
// record number before showing it modally and refreshes its list when the
// editor saved.
#pragma once

#include <string>
#include <vector>

#include "DragDrop.h"
#include "EditReminderData.h"
#include "OpenDialogEx.h"
#include "PmItem.h"
#include "ReminderMainData.h"
#include "classlib/ComCtrls.h"
#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace reminder {

inline constexpr const char* SNoDataFile = "No data file can be found!";
inline constexpr const char* SOverTime =
    "Your have set the reminder time which is less\rthan current time, do you want to continue?\r\r"
    "If you choose to continue, your reminder will\rbe triggered within 1 minute from now.";
inline constexpr const char* SNoProgram =
    "You choose to run a program for the reminder,\rbut the program is not specified.";

// The main form's flags for one opening of the editor.
struct TEditorMode {
  bool Refresh = false;
  bool EditExisting = false;
  bool Copy = false;
  bool Relative = false;
};

class TEditReminderForm : public classlib::TForm {
  CLASSLIB_CLASS(TEditReminderForm, classlib::TForm)

 public:
  explicit TEditReminderForm(classlib::TComponent* AOwner);

  classlib::TPageControl* PageControl = nullptr;
  classlib::TTabSheet* TabSheetOptions = nullptr;
  classlib::TMemo* RemindText = nullptr;
  classlib::TDateTimePicker* DateTrigger = nullptr;
  classlib::TDateTimePicker* TimeTrigger = nullptr;
  classlib::TComboBox* ComboBoxTriggerType = nullptr;
  classlib::TComboBox* ComboBoxTimeInt = nullptr;
  classlib::TCheckBox* CheckBoxFlash = nullptr;
  classlib::TCheckBox* CheckBoxAutoDismiss = nullptr;
  classlib::TCheckBox* CheckBoxPassword = nullptr;
  classlib::TCheckBox* CheckBoxRunProgram = nullptr;
  classlib::TComboBox* EditProgram = nullptr;
  classlib::TCheckBox* CheckBoxShutDown = nullptr;
  classlib::TCheckBox* CheckBoxReboot = nullptr;
  classlib::TCheckBox* CheckBoxLogOff = nullptr;
  classlib::TCheckBox* CheckBoxUnconditional = nullptr;
  classlib::TRadioButton* RadioDefaultSound = nullptr;
  classlib::TRadioButton* RadioSoundFile = nullptr;
  classlib::TComboBox* EditSound = nullptr;
  classlib::TButton* ButtonOK = nullptr;
  classlib::TButton* ButtonCancel = nullptr;
  TOpenDialogEx* OpenDialog = nullptr;
  classlib::TFontDialog* FontDialog = nullptr;
  classlib::TColorDialog* ColorDialog = nullptr;
  TPmItem* TimePopupItem = nullptr;

  // Set by the main form before showing.
  TReminderMainData* Data = nullptr;
  TEditorMode* Mode = nullptr;
  std::int64_t EditIndex = 0;
  TDateTime OpenTime = 0;

  void FormShow(classlib::TObject* Sender);
  void ActionOKExecute(classlib::TObject* Sender);
  void ActionCancelExecute(classlib::TObject* Sender);
  void ButtonHelpClick(classlib::TObject* Sender);
  void FillRelativeTimes(TDateTime time);
  bool ValidateProgram();
  void LoadHistories();
  void SaveHistories();
  // The reminder text's font and background in the options file; the fired
  // window shows its text with them too.
  void LoadTextFont(const std::string& section);
  void SaveTextFont(const std::string& section);
  void LoadTextColor(const std::string& section);
  void SaveTextColor(const std::string& section);
  void TextCutItemClick(classlib::TObject* Sender);
  void TextCopyItemClick(classlib::TObject* Sender);
  void TextPasteItemClick(classlib::TObject* Sender);
  void TextDeleteItemClick(classlib::TObject* Sender);
  void TextSelectAllItemClick(classlib::TObject* Sender);
  void TextFontItemClick(classlib::TObject* Sender);
  void TextColorItemClick(classlib::TObject* Sender);
  void TimePopupMenuPopup(classlib::TObject* Sender);

  void RemindTextChange(classlib::TObject* Sender);
  void DateTriggerChange(classlib::TObject* Sender);
  // Swaps the time picker and the relative list.
  void TimePopupItemClick(classlib::TObject* Sender);
  void CheckBoxAutoDismissClick(classlib::TObject* Sender);
  void CheckBoxFlashClick(classlib::TObject* Sender);
  void ExitBoxClick(classlib::TObject* Sender);
  void EditProgramSelect(classlib::TObject* Sender);
  void EditSoundSelect(classlib::TObject* Sender);
  void ProgramDropTargetDropFiles(classlib::TObject* Sender, classlib::TStrings* files, int x, int y);
  void ButtonBrowseProgramClick(classlib::TObject* Sender);
  void ButtonBrowseSoundClick(classlib::TObject* Sender);
  void ButtonTestClick(classlib::TObject* Sender);

  const std::vector<std::string>& ProgramHistory() const { return FProgramHistory; }
  const std::vector<std::string>& SoundHistory() const { return FSoundHistory; }

 private:
  void ApplyAutoDismissRule();
  void ApplyFlashPasswordRule();
  void PushProgram(const std::string& text);
  void PushSound(const std::string& text);
  void UncheckExitBoxes();
  void ShowHistory(classlib::TComboBox* box, const std::vector<std::string>& history);
  TEditorChoices Choices() const;
  std::vector<TRelativeTime> FRelative;
  std::vector<std::string> FProgramHistory, FSoundHistory;
  bool FUpdating = false;
};

// Fills a history box's list, its text kept.
void ShowHistoryInBox(classlib::TComboBox* box, const std::vector<std::string>& history);

void RegisterEditReminderClasses();

}  // namespace reminder
