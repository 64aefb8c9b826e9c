#include "ab_LanguageSel.h"

#include <set>

#include <classlib/SysUtils.h>
#include <classlib/TypInfo.h>

#include "ab_Info.h"
#include "gen_files.h"

namespace dialora {

using namespace classlib;

void TForm_LNG::FormCreate(TObject*) {
  // Sorted and without duplicates, whatever order the folder gives.
  std::set<std::string, bool (*)(const std::string&, const std::string&)> names(
      [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  SearchFiles(
      "*.lng", faAnyFile & ~faDirectory, LanguageFolder,
      [&](const TSearchRec& found, const std::string&) { names.insert(found.Name); }, true, false);
  Combo_Files->Items()->Clear();
  for (const auto& name : names) Combo_Files->Items()->Add(name);
}

void TForm_LNG::FormActivate(TObject*) {
  // Once: coming back from a message box or another window keeps what the user changed.
  if (FActivated) return;
  FActivated = true;
  TStrings* items = Combo_Files->Items();
  const int index = items->IndexOf(ExtractFileName(LanguageFile));
  Combo_Files->SetItemIndex(index >= 0 ? index : (items->Count() > 0 ? 0 : -1));
  CheckBox_LNGFileUse->SetEnabled(items->Count() > 0);
  CheckBox_LNGFileUse->SetChecked(UseLanguageFile && CheckBox_LNGFileUse->GetEnabled());
  CheckBox_Save->SetChecked(WriteDefaultFile);
  Combo_Files->SetEnabled(CheckBox_LNGFileUse->GetEnabled() && CheckBox_LNGFileUse->GetChecked());
}

void TForm_LNG::CheckBox_LNGFileUseClick(TObject*) {
  Combo_Files->SetEnabled(CheckBox_LNGFileUse->GetEnabled() && CheckBox_LNGFileUse->GetChecked());
  if (Combo_Files->GetEnabled() && Showing()) FocusControl(Combo_Files);
}

void TForm_LNG::FormCloseQuery(TObject*, bool&) {
  if (!OKPressed) return;
  const std::string name = Combo_Files->GetItemIndex() >= 0 ? Combo_Files->GetText() : "";
  LanguageFile = name.empty() ? "" : LanguageFolder + name;
  UseLanguageFile = CheckBox_LNGFileUse->GetChecked() && CheckBox_LNGFileUse->GetEnabled() && !name.empty();
  WriteDefaultFile = CheckBox_Save->GetChecked();
}

CLASSLIB_DESCRIBE(TForm_LNG, c) {
  c.Field("CheckBox_LNGFileUse", &TForm_LNG::CheckBox_LNGFileUse);
  c.Field("Combo_Files", &TForm_LNG::Combo_Files);
  c.Field("CheckBox_Save", &TForm_LNG::CheckBox_Save);
  c.Field("Button_OK", &TForm_LNG::Button_OK);
  c.Field("Button_Cancel", &TForm_LNG::Button_Cancel);
  c.Field("Button_Help", &TForm_LNG::Button_Help);
  c.Method("FormCreate", &TForm_LNG::FormCreate);
  c.Method("FormActivate", &TForm_LNG::FormActivate);
  c.Method("FormCloseQuery", &TForm_LNG::FormCloseQuery);
  c.Method("CheckBox_LNGFileUseClick", &TForm_LNG::CheckBox_LNGFileUseClick);
}

namespace {
struct TLanguageSelRegistration {
  TLanguageSelRegistration() { RegisterClass(TForm_LNG::StaticClass()); }
} registration;
}  // namespace

}  // namespace dialora
