#include "ab_EntryForm.h"

#include <array>
#include <vector>

#include <classlib/Dialogs.h>
#include <classlib/SysUtils.h>
#include <classlib/TypInfo.h>

#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "gen_misc.h"
#include "gen_strings.h"

namespace dialora {

using namespace classlib;

bool LanguageFileApplied = false;

namespace {

// Each field the editor shows in a plain edit (or the label a language file
// renames), by the control's name.
struct TNamedField {
  const char* Name;
  int Field;
};

constexpr TNamedField TextEdits[] = {
    {"Edit_NameFirst", fiFirstName},     {"Edit_NameLast", fiLastName},       {"Edit_NameMiddle", fiMiddleName},
    {"Edit_NameNick", fiNickname},       {"Edit_Note", fiNote},               {"Edit_PhoneHome", fiHomePhone},
    {"Edit_PhoneFax", fiHomeFax},        {"Edit_PhoneOffice", fiOfficePhone}, {"Edit_OFax", fiOfficeFax},
    {"Edit_PhoneMobile", fiMobile},      {"Edit_PhonePager", fiPager},        {"Edit_OEmail", fiOfficeEmail},
    {"Edit_HEmail", fiHomeEmail},        {"Edit_NetURL", fiURL},              {"Edit_NetICQ", fiICQ},
    {"Edit_AddrLine1", fiHomeAddr1},     {"Edit_AddrLine2", fiHomeAddr2},     {"Edit_AddrCity", fiHomeCity},
    {"Edit_State", fiHomeState},         {"Edit_AddrZipCode", fiHomeZip},     {"Edit_AddrCountry", fiHomeCountry},
    {"Edit_Company", fiCompany},         {"Edit_Position", fiPosition},       {"Edit_OAddr1", fiOfficeAddr1},
    {"Edit_Oaddr2", fiOfficeAddr2},      {"Edit_OCity", fiOfficeCity},        {"Edit_OState", fiOfficeState},
    {"Edit_OZip", fiOfficeZip},          {"Edit_OCountry", fiOfficeCountry},
};

constexpr TNamedField FieldLabels[] = {
    {"Label_NameFirstL", fiFirstName},     {"Label_NameLastL", fiLastName},      {"Label_NameMiddleL", fiMiddleName},
    {"Label_NameNickL", fiNickname},       {"Label_TitleL", fiTitle},            {"Label_NoteL", fiNote},
    {"Label_CategoryL", fiCategory},       {"Label_HPhoneL", fiHomePhone},       {"Label_PhoneFaxL", fiHomeFax},
    {"Label_PhoneOfficeL", fiOfficePhone}, {"Label_OFaxL", fiOfficeFax},         {"Label_PhoneMobileL", fiMobile},
    {"Label_PhonePagerL", fiPager},        {"Label_OEmailL", fiOfficeEmail},     {"Label_HEmailL", fiHomeEmail},
    {"Label_NetURLL", fiURL},              {"Label_NetICQL", fiICQ},             {"Label_AddrLine1L", fiHomeAddr1},
    {"Label_AddrLine2L", fiHomeAddr2},     {"Label_AddrCityL", fiHomeCity},      {"Label_StateL", fiHomeState},
    {"Label_AddrZipCodeL", fiHomeZip},     {"Label_AddrCountryL", fiHomeCountry}, {"Label_CompanyL", fiCompany},
    {"Label_PositionL", fiPosition},       {"Label_OAddr1L", fiOfficeAddr1},     {"Label_Oaddr2L", fiOfficeAddr2},
    {"Label_OCityL", fiOfficeCity},        {"Label_OStateL", fiOfficeState},     {"Label_OZipL", fiOfficeZip},
    {"Label_OCountryL", fiOfficeCountry},  {"CheckBox_HasBirthday", fiBirthday}, {"CheckBox_HasAnniversary", fiAnniversary},
    {"Label_AssocFileL", fiFile},
};

// The swap rings of the four pages that have them, each in its order.
constexpr const char* MainRing[] = {"Edit_NameFirst", "Edit_NameLast", "Edit_NameMiddle", "Edit_NameNick"};
constexpr const char* ContactRing[] = {"Edit_PhoneHome", "Edit_PhoneOffice", "Edit_PhoneFax", "Edit_OFax",
                                       "Edit_PhoneMobile", "Edit_PhonePager", "Edit_HEmail", "Edit_OEmail",
                                       "Edit_NetURL", "Edit_NetICQ"};
constexpr const char* HomeRing[] = {"Edit_AddrLine1", "Edit_AddrLine2", "Edit_AddrCity",
                                    "Edit_AddrZipCode", "Edit_State", "Edit_AddrCountry"};
constexpr const char* OfficeRing[] = {"Edit_Company", "Edit_Position", "Edit_OAddr1", "Edit_Oaddr2",
                                      "Edit_OCity", "Edit_OZip", "Edit_OState", "Edit_OCountry"};

constexpr const char* sNoneCategory = "_None_";
constexpr TColor SwapColor = 65280;  // lime

// The pages whose order the main window's tab-order string gives; the custom
// page has no digit there and stays last.
constexpr int OrderedPages = 6;

}  // namespace

void FillCategoryCombo(TComboBoxImg* combo, const std::string& first) {
  combo->SetImages(Chest ? Chest->IMG_Categories : nullptr);
  combo->Items()->Clear();
  combo->AddItem(first, CategoryImageOffset);
  if (CategoryList)
    for (int i = 1; i < CategoryList->CategoryCount(); ++i) {
      const TCategory* category = CategoryList->CategoryAt(i);
      combo->AddItem(category->Name, category->IconIndex + CategoryImageOffset);
    }
  combo->SetItemIndex(0);
}

void LocalizeTabCaptions(TPageExControl* pages) {
  const std::pair<const char*, const std::string*> captions[] = {
      {"Tab_Main", &LocTabs.General},       {"Tab_Contact", &LocTabs.Contact}, {"Tab_Home", &LocTabs.HomeAddress},
      {"Tab_Office", &LocTabs.OfficeAddress}, {"Tab_Misc", &LocTabs.Other},    {"Tab_Memo", &LocTabs.Memo},
      {"Tab_Custom", &LocTabs.Custom}};
  for (int i = 0; i < pages->PageCount(); ++i) {
    TTabExSheet* page = pages->Pages(i);
    for (const auto& [name, caption] : captions)
      if (SameText(page->GetName(), name)) page->SetCaption(*caption);
  }
}

void TForm_Entry::LabelFields(const std::function<void(TControl*, int)>& each) {
  for (const auto& [name, field] : FieldLabels)
    if (auto* control = dynamic_cast<TControl*>(FindComponent(name))) each(control, field);
}

void TForm_Entry::SetFieldLabels() {
  TLabel* custom[] = {Label_Cst1L, Label_Cst2L, Label_Cst3L, Label_Cst4L, Label_Cst5L};
  for (int i = 0; i < CustomFieldCount; ++i) custom[i]->SetCaption(FieldCaptions[fiCustom1 + i] + ":");
  if (!LanguageFileApplied) return;
  LabelFields([](TControl* control, int field) { control->SetCaption(FieldCaptions[field] + ":"); });
  Label_DisplayByL->SetCaption(LocLabels.Display);
  Label_LinkNameL->SetCaption(LocLabels.LinkName);
  CheckBox_Locked->SetCaption(LocLabels.AddressLocked);
  LocalizeTabCaptions(Pages);
}

void TForm_Entry::ClearControls() {
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (auto* image = dynamic_cast<TComboBoxImg*>(c))
      image->SetItemIndex(-1);
    else if (auto* picker = dynamic_cast<TDateTimePicker*>(c))
      picker->SetDateTime(Now());
    else if (auto* memo = dynamic_cast<TMemo*>(c))
      memo->Lines()->Clear();
    else if (auto* edit = dynamic_cast<TCustomEdit*>(c))
      edit->SetText("");
  }
}

void TForm_Entry::FormCreate(TObject*) {
  FFirstActivation = true;
  Label_NoSwap->Font()->SetColor(clWindowText);
  Label_NoSwap->SetCaption(sSwapHint);
  ClearControls();
  Pages->SetActivePage(Tab_Main);

  FillCategoryCombo(Combo_Category, sNoneCategory);

  Combo_DisplayBy->Items()->Clear();
  for (const std::string* text : {&LocLabels.ByRealName, &LocLabels.ByNickname, &LocLabels.ByCompany})
    Combo_DisplayBy->Items()->Add(*text);
  Combo_DisplayBy->SetItemIndex(0);
}

void TForm_Entry::RestoreTabOrder() {
  // A string that is not one digit per ordered page, each page once, is
  // ignored whole rather than half applied.
  if (TabOrder.size() != OrderedPages && static_cast<int>(TabOrder.size()) != Pages->PageCount()) return;
  TTabExSheet* pages[OrderedPages] = {Tab_Main, Tab_Contact, Tab_Home, Tab_Office, Tab_Misc, Tab_Memo};
  std::array<TTabExSheet*, OrderedPages> byIndex{};
  for (int k = 0; k < OrderedPages; ++k) {
    const int index = TabOrder[k] - '0';
    if (index < 0 || index >= OrderedPages || byIndex[index]) return;
    byIndex[index] = pages[k];
  }
  for (int index = 0; index < OrderedPages; ++index) byIndex[index]->SetPageIndex(index);
}

void TForm_Entry::UpdateCaption() {
  SetCaption(CaptionPrefix + Edit_NameFirst->GetText() + " " + Edit_NameLast->GetText());
}

void TForm_Entry::FormActivate(TObject*) {
  if (!FFirstActivation) return;
  FFirstActivation = false;
  RestoreTabOrder();
  if (StartPageIndex >= 0 && StartPageIndex < Pages->PageCount()) Pages->SetActivePage(Pages->Pages(StartPageIndex));
  EntryToControls();
  if (!GetCaption().empty()) UpdateCaption();
  FillTitleHistory();
  Edit_NameFirst->OnChange = [this](TObject* sender) { Edit_NameFirstChange(sender); };
  Edit_NameLast->OnChange = Edit_NameFirst->OnChange;
}

void TForm_Entry::Edit_NameFirstChange(TObject*) { UpdateCaption(); }

void TForm_Entry::FillTitleHistory() {
  // Replacing a combo's list empties its edit: the entry's title would be
  // lost before it was seen.
  const std::string title = Combo_Title->GetText();
  TStrings* items = Combo_Title->Items();
  items->BeginUpdate();
  items->Clear();
  SetDelimitedText(*items, TitleHistory, '|');
  items->EndUpdate();
  Combo_Title->SetText(title);
}

void TForm_Entry::EntryToControls() {
  if (!Entry) return;
  for (const auto& [name, field] : TextEdits)
    if (auto* edit = dynamic_cast<TCustomEdit*>(FindComponent(name))) edit->SetText(Entry->Text[field]);
  Combo_Title->SetText(Entry->Text[fiTitle]);
  Edit_LinkName->SetText(Entry->LinkName);
  Edit_AssocFile->SetText(Entry->LinkedFile);
  TEdit* custom[] = {Edit_Cst1, Edit_Cst2, Edit_Cst3, Edit_Cst4, Edit_Cst5};
  for (int i = 0; i < CustomFieldCount; ++i) custom[i]->SetText(Entry->Custom[i]);
  CheckBox_Locked->SetChecked(Entry->Locked);
  Combo_DisplayBy->SetItemIndex(Entry->DisplayBy < Combo_DisplayBy->Items()->Count() ? Entry->DisplayBy : 0);

  auto showDate = [](TCheckBox* box, TDateTimePicker* picker, bool has, TDateTime date) {
    box->SetChecked(has);
    picker->SetDateTime(has ? date : Now());
    picker->SetEnabled(has);
  };
  showDate(CheckBox_HasBirthday, DT_DateBirth, Entry->HasBirthday, Entry->Birthday);
  showDate(CheckBox_HasAnniversary, DT_DateAnniversary, Entry->HasAnniversary, Entry->Anniversary);

  TStrings* items = Combo_Category->Items();
  int none = CategoryList ? items->IndexOf(CategoryList->GetCategoryName(0)) : -1;
  if (none < 0) none = items->IndexOf(sNoneCategory);
  int index = none;
  if (Entry->CategoryID >= 1 && CategoryList) {
    const std::string name = CategoryList->GetCategoryName(Entry->CategoryID);
    if (!name.empty() && items->IndexOf(name) >= 0) index = items->IndexOf(name);
  }
  Combo_Category->SetItemIndex(index);

  Entry_Memo->Lines()->BeginUpdate();
  Entry_Memo->Lines()->Assign(&Entry->Memo);
  Entry_Memo->Lines()->EndUpdate();
}

void TForm_Entry::ControlsToEntry() {
  if (!Entry) return;
  for (const auto& [name, field] : TextEdits)
    if (auto* edit = dynamic_cast<TCustomEdit*>(FindComponent(name))) Entry->Text[field] = edit->GetText();
  Entry->Text[fiTitle] = Combo_Title->GetText();

  Entry->HasBirthday = CheckBox_HasBirthday->GetChecked();
  if (Entry->HasBirthday) Entry->Birthday = DT_DateBirth->GetDate();
  Entry->HasAnniversary = CheckBox_HasAnniversary->GetChecked();
  if (Entry->HasAnniversary) Entry->Anniversary = DT_DateAnniversary->GetDate();

  const TCategory* category = CategoryList ? CategoryList->CategoryByName(Combo_Category->GetText()) : nullptr;
  Entry->CategoryID = category ? category->ID : 0;

  // An empty name stays empty: expanded, it would name the current folder.
  const std::string file = Edit_AssocFile->GetText();
  Entry->LinkedFile = Trim(file).empty() ? std::string() : CleanFileName(file);

  if (Combo_DisplayBy->GetItemIndex() >= 0) Entry->SetDisplayBy(static_cast<std::uint8_t>(Combo_DisplayBy->GetItemIndex()));
  Entry->SetLinkName(Edit_LinkName->GetText());
  Entry->Locked = CheckBox_Locked->GetChecked();
  TEdit* custom[] = {Edit_Cst1, Edit_Cst2, Edit_Cst3, Edit_Cst4, Edit_Cst5};
  for (int i = 0; i < CustomFieldCount; ++i) Entry->SetCustom(i, Trim(custom[i]->GetText()));

  Entry->Memo.BeginUpdate();
  Entry->Memo.Clear();
  Entry->Memo.AddStrings(*Entry_Memo->Lines());
  Entry->Memo.EndUpdate();

  AddTitleToHistory();
}

void TForm_Entry::AddTitleToHistory() {
  const std::string title = Combo_Title->GetText();
  if (title.empty()) return;
  std::string history = title;
  TStrings* items = Combo_Title->Items();
  for (int i = 0; i < items->Count() && i < 15; ++i)
    if (items->Strings(i) != title) history += "|" + items->Strings(i);
  TitleHistory = history;
}

bool TForm_Entry::ValidateDisplayBy() {
  if (!CheckDisplayBy) return true;
  const bool noNames = Trim(Edit_NameFirst->GetText()).empty() && Trim(Edit_NameLast->GetText()).empty();
  const bool noNick = Trim(Edit_NameNick->GetText()).empty();
  const bool noCompany = Trim(Edit_Company->GetText()).empty();
  const int by = std::max(0, Combo_DisplayBy->GetItemIndex());
  if (!(by == 0 && noNames) && !(by == 1 && noNick) && !(by == 2 && noCompany)) return true;

  MessageDlg(std::string("You indicated that this address should be displayed") + "\r\t" + DisplayByNames[by] +
                 "\r" +
                 "but you have not entered any information in the appropriate field. Please supply the "
                 "information or modify the Display By setting.",
             mtError, {mbOK});
  Pages->SetActivePage(by == 2 ? Tab_Office : Tab_Main);
  FocusControl(by == 0 ? Edit_NameLast : by == 1 ? Edit_NameNick : Edit_Company);
  return false;
}

void TForm_Entry::FormCloseQuery(TObject*, bool& CanClose) {
  if (!OKPressed) return;
  CanClose = ValidateDisplayBy();
  if (CanClose)
    ControlsToEntry();
  else
    // A refused OK is no OK: closing the window afterwards cancels.
    OKPressed = false;
}

void TForm_Entry::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  TOKDialog::FormKeyDown(Sender, Key, Shift);
  if (Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl) && Key >= '1' && Key <= '9') {
    const int index = Key - '1';
    Key = 0;
    if (index < Pages->PageCount()) Pages->SetActivePage(Pages->Pages(index));
  } else if ((Key == VK_F2 || Key == VK_F3) && Shift.Empty()) {
    const bool forward = Key == VK_F2;
    Key = 0;
    SwapFields(forward);
  }
}

void TForm_Entry::Edit_NameFirstEnter(TObject* Sender) { SwapEdit = dynamic_cast<TCustomEdit*>(Sender); }

void TForm_Entry::Edit_NameFirstExit(TObject*) { SwapEdit = nullptr; }

void TForm_Entry::SwapFields(bool forward) {
  if (FSwapping) return;
  const std::pair<TTabExSheet*, std::vector<const char*>> rings[] = {
      {Tab_Main, {std::begin(MainRing), std::end(MainRing)}},
      {Tab_Contact, {std::begin(ContactRing), std::end(ContactRing)}},
      {Tab_Home, {std::begin(HomeRing), std::end(HomeRing)}},
      {Tab_Office, {std::begin(OfficeRing), std::end(OfficeRing)}}};
  TCustomEdit* partner = nullptr;
  for (const auto& [page, ring] : rings) {
    if (page != Pages->GetActivePage() || !SwapEdit) continue;
    const int n = static_cast<int>(ring.size());
    for (int i = 0; i < n; ++i)
      if (FindComponent(ring[i]) == SwapEdit)
        partner = dynamic_cast<TCustomEdit*>(FindComponent(ring[(i + (forward ? 1 : n - 1)) % n]));
  }
  if (partner)
    ExchangeEditTexts(SwapEdit, partner);
  else
    ShowCannotSwap();
}

void TForm_Entry::ExchangeEditTexts(TCustomEdit* a, TCustomEdit* b) {
  FSwapping = true;
  const TColor color = a->GetColor();
  a->SetColor(SwapColor);
  b->SetColor(SwapColor);
  const std::string text = a->GetText();
  a->SetText(b->GetText());
  b->SetText(text);
  DelayWithMessages(2);
  a->SetColor(color);
  b->SetColor(color);
  FSwapping = false;
}

void TForm_Entry::ShowCannotSwap() {
  FSwapping = true;
  Label_NoSwap->Font()->SetColor(clRed);
  Label_NoSwap->SetCaption(sCannotSwap);
  DelayWithMessages(5);
  Label_NoSwap->SetParentFont(true);
  Label_NoSwap->SetCaption(sSwapHint);
  FSwapping = false;
}

void TForm_Entry::CheckBox_HasBirthdayClick(TObject*) { DT_DateBirth->SetEnabled(CheckBox_HasBirthday->GetChecked()); }

void TForm_Entry::CheckBox_HasAnniversaryClick(TObject*) {
  DT_DateAnniversary->SetEnabled(CheckBox_HasAnniversary->GetChecked());
}

void TForm_Entry::Entry_MemoKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if (Shift != TShiftState{ssCtrl} || (Key != 'D' && Key != 'T')) return;
  Entry_Memo->SetSelText(FormatDateTime(Key == 'D' ? "dddddd" : "tt", Now()));
  Key = 0;
}

CLASSLIB_DESCRIBE(TForm_Entry, c) {
#define DIALORA_ENTRY_FIELD(name) c.Field(#name, &TForm_Entry::name);
  DIALORA_ENTRY_FIELD(Pages)
  DIALORA_ENTRY_FIELD(Tab_Main)
  DIALORA_ENTRY_FIELD(Tab_Contact)
  DIALORA_ENTRY_FIELD(Tab_Home)
  DIALORA_ENTRY_FIELD(Tab_Office)
  DIALORA_ENTRY_FIELD(Tab_Misc)
  DIALORA_ENTRY_FIELD(Tab_Memo)
  DIALORA_ENTRY_FIELD(Tab_Custom)
  DIALORA_ENTRY_FIELD(Edit_NameFirst)
  DIALORA_ENTRY_FIELD(Edit_NameLast)
  DIALORA_ENTRY_FIELD(Edit_NameMiddle)
  DIALORA_ENTRY_FIELD(Edit_NameNick)
  DIALORA_ENTRY_FIELD(Combo_Title)
  DIALORA_ENTRY_FIELD(Edit_Note)
  DIALORA_ENTRY_FIELD(Combo_Category)
  DIALORA_ENTRY_FIELD(Combo_DisplayBy)
  DIALORA_ENTRY_FIELD(Edit_PhoneHome)
  DIALORA_ENTRY_FIELD(Edit_PhoneFax)
  DIALORA_ENTRY_FIELD(Edit_PhoneOffice)
  DIALORA_ENTRY_FIELD(Edit_OFax)
  DIALORA_ENTRY_FIELD(Edit_PhoneMobile)
  DIALORA_ENTRY_FIELD(Edit_PhonePager)
  DIALORA_ENTRY_FIELD(Edit_OEmail)
  DIALORA_ENTRY_FIELD(Edit_HEmail)
  DIALORA_ENTRY_FIELD(Edit_NetURL)
  DIALORA_ENTRY_FIELD(Edit_NetICQ)
  DIALORA_ENTRY_FIELD(Edit_AddrLine1)
  DIALORA_ENTRY_FIELD(Edit_AddrLine2)
  DIALORA_ENTRY_FIELD(Edit_AddrCity)
  DIALORA_ENTRY_FIELD(Edit_State)
  DIALORA_ENTRY_FIELD(Edit_AddrZipCode)
  DIALORA_ENTRY_FIELD(Edit_AddrCountry)
  DIALORA_ENTRY_FIELD(Edit_Company)
  DIALORA_ENTRY_FIELD(Edit_Position)
  DIALORA_ENTRY_FIELD(Edit_OAddr1)
  DIALORA_ENTRY_FIELD(Edit_Oaddr2)
  DIALORA_ENTRY_FIELD(Edit_OCity)
  DIALORA_ENTRY_FIELD(Edit_OState)
  DIALORA_ENTRY_FIELD(Edit_OZip)
  DIALORA_ENTRY_FIELD(Edit_OCountry)
  DIALORA_ENTRY_FIELD(CheckBox_HasBirthday)
  DIALORA_ENTRY_FIELD(DT_DateBirth)
  DIALORA_ENTRY_FIELD(CheckBox_HasAnniversary)
  DIALORA_ENTRY_FIELD(DT_DateAnniversary)
  DIALORA_ENTRY_FIELD(Edit_AssocFile)
  DIALORA_ENTRY_FIELD(Edit_LinkName)
  DIALORA_ENTRY_FIELD(CheckBox_Locked)
  DIALORA_ENTRY_FIELD(Entry_Memo)
  DIALORA_ENTRY_FIELD(Edit_Cst1)
  DIALORA_ENTRY_FIELD(Edit_Cst2)
  DIALORA_ENTRY_FIELD(Edit_Cst3)
  DIALORA_ENTRY_FIELD(Edit_Cst4)
  DIALORA_ENTRY_FIELD(Edit_Cst5)
  DIALORA_ENTRY_FIELD(Label_Cst1L)
  DIALORA_ENTRY_FIELD(Label_Cst2L)
  DIALORA_ENTRY_FIELD(Label_Cst3L)
  DIALORA_ENTRY_FIELD(Label_Cst4L)
  DIALORA_ENTRY_FIELD(Label_Cst5L)
  DIALORA_ENTRY_FIELD(Label_DisplayByL)
  DIALORA_ENTRY_FIELD(Label_LinkNameL)
  DIALORA_ENTRY_FIELD(Label_AssocFileL)
  DIALORA_ENTRY_FIELD(Label_CategoryL)
  DIALORA_ENTRY_FIELD(Label_NoSwap)
  DIALORA_ENTRY_FIELD(Button_OK)
  DIALORA_ENTRY_FIELD(Button_Cancel)
  DIALORA_ENTRY_FIELD(FormPlacement)
#undef DIALORA_ENTRY_FIELD
  c.Method("FormCreate", &TForm_Entry::FormCreate);
  c.Method("FormActivate", &TForm_Entry::FormActivate);
  c.Method("FormCloseQuery", &TForm_Entry::FormCloseQuery);
  c.Method("FormDestroy", &TForm_Entry::FormDestroy);
  c.Method("FormKeyDown", &TForm_Entry::FormKeyDown);
  c.Method("Edit_NameFirstEnter", &TForm_Entry::Edit_NameFirstEnter);
  c.Method("Edit_NameFirstExit", &TForm_Entry::Edit_NameFirstExit);
  c.Method("CheckBox_HasBirthdayClick", &TForm_Entry::CheckBox_HasBirthdayClick);
  c.Method("CheckBox_HasAnniversaryClick", &TForm_Entry::CheckBox_HasAnniversaryClick);
  c.Method("Entry_MemoKeyDown", &TForm_Entry::Entry_MemoKeyDown);
}

namespace {
struct TEntryFormRegistration {
  TEntryFormRegistration() {
    RegisterComCtrlsExClasses();
    RegisterComboBoxImgClasses();
    RegisterToolEditClasses();
    RegisterClasses({&TForm_Entry::StaticClass(), &TFormPlacement::StaticClass()});
  }
} registration;
}  // namespace

}  // namespace dialora
