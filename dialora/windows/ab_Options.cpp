#include "ab_Options.h"

#include <classlib/SysUtils.h>
#include <classlib/TypInfo.h>

#include "ab_EntryDef.h"
#include "ab_EntryForm.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

const std::array<const char*, 9> ChromeItemNames = {
    "Main display font", "Main display background", "Memo font",       "Memo background",           "Tabsheet color",
    "Inactive tabsheet color", "Info labels font",   "Info labels hover color", "Info labels hover background"};

bool ChromeItemIsFont(int item) { return item == ciMainFont || item == ciMemoFont || item == ciLabelsFont; }

namespace {

constexpr std::array<const char*, 2> EnterNames = {"Edit selected address", "Perform action (dial, send email...)"};
constexpr std::array<const char*, 3> EscapeNames = {"Minimize main window", "Exit program", "Switch focus"};
constexpr std::array<const char*, 4> VolumeNames = {"Silent", "Low", "Medium", "High"};
// The actions a single key or double click can start: the calls, mails and
// the web page.
constexpr int UserActionCount = 6;

template <class Names>
void FillItems(TComboBox* combo, const Names& names, std::size_t count) {
  combo->Items()->Clear();
  for (std::size_t i = 0; i < count; ++i) combo->Items()->Add(names[i]);
}

// The chrome a chrome item belongs to, and for a colour item the colour.
TChrome& ChromeOf(TChromes& chromes, int item) {
  switch (item) {
    case ciMainFont:
    case ciMainBackground: return chromes[chMain];
    case ciMemoFont:
    case ciMemoBackground: return chromes[chMemo];
    case ciTabColor:
    case ciInactiveTabColor: return chromes[chTabs];
    default: return chromes[chLabels];
  }
}

TColor& ColorOf(TChromes& chromes, int item) {
  TChrome& c = ChromeOf(chromes, item);
  switch (item) {
    case ciMainBackground:
    case ciMemoBackground:
    case ciTabColor: return c.BGColor;
    case ciLabelsHoverColor: return c.FontHiColor;
    default: return c.BGHiColor;
  }
}

void ChromeFontTo(const TChrome& c, TFont* font, TColor color) {
  font->SetName(c.FontName);
  font->SetSize(c.FontSize);
  font->SetCharset(c.FontCharset);
  font->SetStyle(c.FontStyle);
  font->SetColor(color);
}

}  // namespace

void TForm_Options::FormCreate(TObject*) {
  DefaultABOptions(Options);
  DefaultModemOptions(ModemOptions);
  for (TChrome& c : Chromes) DefaultChrome(c);
  DefaultClientAppOptions(ClientAppOptions);
  Pages->SetVisible(false);
  Pages->SetActivePage(Page_Main);
  FillItems(Combo_UserAction, FieldActionNames, UserActionCount);
  FillItems(Combo_Enter, EnterNames, EnterNames.size());
  FillItems(Combo_EscapeAction, EscapeNames, EscapeNames.size());
  Combo_ComPort->Items()->Clear();
  for (int port = cpCOM1; port <= cpCOM9; ++port) Combo_ComPort->Items()->Add(ComPortToStr(TComPort(port)));
  FillItems(Combo_Volume, VolumeNames, VolumeNames.size());
  FillItems(Combo_ChromeItem, ChromeItemNames, ChromeItemNames.size());
  ResetChromes();
}

void TForm_Options::RecordsToControls() {
  const TABOptions& p = Options;
  const TModemOptions& m = ModemOptions;
  checkbox_ConfirmExit->SetChecked(p.ConfirmExit);
  checkbox_ConfirmDelete->SetChecked(p.ConfirmDelete);
  checkbox_IconInTray->SetChecked(p.IconInTray);
  checkbox_StartMinimized->SetChecked(p.StartMinimized);
  checkbox_AutoSave->SetChecked(p.AutoSave);
  checkbox_AutoSaveAlways->SetChecked(p.AutoSaveAlways);
  checkbox_AutoSaveAlways->SetEnabled(p.AutoSave);
  checkbox_MakeBackup->SetChecked(p.BackupData);
  CheckBox_SingleInstance->SetChecked(p.SingleInstance);
  CheckBox_EditLockedAddresses->SetChecked(p.EditLockedAddresses);
  CheckBox_MinimizeOnURL->SetChecked(p.MinimizeOnLaunchURL);
  const bool specific = p.LoadSpecificFile && !p.PhoneBookToLoad.empty();
  checkbox_LoadLastFile->SetChecked(p.LoadLastFile && !p.LoadSpecificFile);
  checkbox_LoadSpecificFile->SetChecked(specific);
  edit_PhoneBookToLoad->SetText(p.PhoneBookToLoad);
  edit_PhoneBookToLoad->SetEnabled(specific);

  Combo_UserAction->SetItemIndex(p.DefaultUserAction < UserActionCount ? p.DefaultUserAction : -1);
  Combo_Enter->SetItemIndex(p.EnterEdits ? 0 : 1);
  checkbox_ConfirmUserAction->SetChecked(p.ConfirmUserAction);
  Combo_EscapeAction->SetItemIndex(CheckEscapeAction(p.EscapeAction));
  CheckBox_HotKey->SetChecked(p.HotKeyActivate);
  Edit_HotKey->SetHotKey(p.HotKey);
  Edit_HotKey->SetEnabled(p.HotKeyActivate);
  CheckBox_OpenNetworkReadOnly->SetChecked(p.OpenNetworkReadOnly);
  CheckBox_OpenFloppyReadOnly->SetChecked(p.OpenFloppyReadOnly);

  CheckBox_EnableModem->SetChecked(m.Enabled);
  Radio_DialPulse->SetChecked(m.Method == dmPulse);
  Radio_DialTone->SetChecked(m.Method != dmPulse);
  CheckBox_WaitForTone->SetChecked(m.WaitForTone);
  Edit_ModemDialPrefix->SetText(m.DialPrefix);
  Combo_ComPort->SetItemIndex(m.ComPort <= cpCOM9 ? m.ComPort : cpCOM2);
  Combo_Volume->SetItemIndex(m.Volume <= svHigh ? m.Volume : svMedium);
  CheckBox_DialIconAnimate->SetChecked(m.AnimateIcon);
  CheckBox_DialFormAutoClose->SetChecked(m.AutoCloseForm);
  CheckBox_BusyRedial->SetChecked(m.BusyRedial);
  Spin_BusyRedialCount->SetValue(m.BusyRedialCount);

  CheckBox_MRUUse->SetChecked(p.MRUUse);
  spin_MRUCount->SetValue(p.MRUCount);
  CheckBox_MRUSubmenu->SetChecked(p.MRUSubmenu);
  Edit_LinkMarker->SetText(p.LinkMarker);
  CheckBox_MemoWrap->SetChecked(Chromes[chMemo].FontWrap);
  CheckBox_Tooltips->SetChecked(p.ShowTooltips);
  checkbox_AutoExpand->SetChecked(p.AutoExpand);
  CheckBox_AutoCollapse->SetChecked(p.AutoCollapse);
  CheckBox_TVAutoScroll->SetChecked(p.TVAutoScroll);
  CheckBox_AutoRegisterFileType->SetChecked(p.AutoRegisterFileType);
  CheckBox_AutoRegisterPrompt->SetChecked(p.AutoRegisterPrompt);
  CheckBox_AutoRegisterPrompt->SetEnabled(p.AutoRegisterFileType);
  checkbox_ToolbarFlat->SetChecked(p.ToolbarFlat);

  CheckBox_HighlightControlLabels->SetChecked(p.HiLabels);
  CheckBox_FontHiUnderline->SetChecked(Chromes[chLabels].FontHiUnderline);
  checkbox_MultilineTabs->SetChecked(Chromes[chTabs].FontWrap);
  CheckBox_TabsAreButtons->SetChecked(p.TabsAreButtons);
  checkbox_LVFullRowSelect->SetChecked(p.LVFullRowSelect);
  checkbox_LVGridlines->SetChecked(p.LVGridlines);
  CheckBox_GrayIndexBtns->SetChecked(p.GrayIndexBtns);
}

void TForm_Options::FormActivate(TObject*) {
  if (!FFirstActivation) return;
  FFirstActivation = false;
  RecordsToControls();
  UpdateMRU(false);
  DrawLabelSamples();
  // The records handed in replace what the dialog was created with: the
  // font dialog still holds the factory font, which must not be stored over
  // them.
  SelectChromeItem(ciMainFont, false);
  SetModemControls(CheckBox_EnableModem->GetChecked());
  CheckBox_EnableModem->OnClick = [this](TObject* s) { CheckBox_EnableModemClick(s); };
  CheckBox_MRUUse->OnClick = [this](TObject* s) { CheckBox_MRUUseClick(s); };
  checkbox_LoadLastFile->OnClick = [this](TObject* s) { checkbox_LoadLastFileClick(s); };
  checkbox_LoadSpecificFile->OnClick = [this](TObject* s) { checkbox_LoadSpecificFileClick(s); };
  CheckBox_Tooltips->OnClick = [this](TObject* s) { CheckBox_TooltipsClick(s); };
  CheckBox_BusyRedial->OnClick = [this](TObject* s) { CheckBox_BusyRedialClick(s); };
  Combo_ChromeItem->OnChange = [this](TObject* s) { Combo_ChromeItemChange(s); };
  UpdateBusyRedial(false);
  Pages->SetVisible(true);
}

void TForm_Options::ControlsToRecords() {
  TABOptions& p = Options;
  TModemOptions& m = ModemOptions;
  p.ConfirmExit = checkbox_ConfirmExit->GetChecked();
  p.ConfirmDelete = checkbox_ConfirmDelete->GetChecked();
  p.IconInTray = checkbox_IconInTray->GetChecked();
  p.StartMinimized = checkbox_StartMinimized->GetChecked();
  p.AutoSave = checkbox_AutoSave->GetChecked();
  p.AutoSaveAlways = checkbox_AutoSaveAlways->GetChecked();
  p.BackupData = checkbox_MakeBackup->GetChecked();
  p.SingleInstance = CheckBox_SingleInstance->GetChecked();
  p.EditLockedAddresses = CheckBox_EditLockedAddresses->GetChecked();
  p.MinimizeOnLaunchURL = CheckBox_MinimizeOnURL->GetChecked();
  p.LoadSpecificFile = checkbox_LoadSpecificFile->GetChecked();
  p.LoadLastFile = checkbox_LoadLastFile->GetChecked() && !p.LoadSpecificFile;
  p.PhoneBookToLoad = CleanFileName(edit_PhoneBookToLoad->GetText());

  // An action the list does not offer (launch a file, other, nothing) stays
  // as it was rather than turning into a number out of range.
  if (Combo_UserAction->GetItemIndex() >= 0) p.DefaultUserAction = std::uint8_t(Combo_UserAction->GetItemIndex());
  p.EnterEdits = Combo_Enter->GetItemIndex() != 1;
  p.ConfirmUserAction = checkbox_ConfirmUserAction->GetChecked();
  p.EscapeAction = CheckEscapeAction(Combo_EscapeAction->GetItemIndex());
  p.HotKeyActivate = CheckBox_HotKey->GetChecked();
  p.HotKey = Edit_HotKey->GetHotKey();
  p.OpenNetworkReadOnly = CheckBox_OpenNetworkReadOnly->GetChecked();
  p.OpenFloppyReadOnly = CheckBox_OpenFloppyReadOnly->GetChecked();

  m.Enabled = CheckBox_EnableModem->GetChecked();
  m.Method = Radio_DialPulse->GetChecked() ? dmPulse : dmTone;
  m.WaitForTone = CheckBox_WaitForTone->GetChecked();
  m.DialPrefix = Trim(Edit_ModemDialPrefix->GetText());
  if (Combo_ComPort->GetItemIndex() >= 0) m.ComPort = TComPort(Combo_ComPort->GetItemIndex());
  if (Combo_Volume->GetItemIndex() >= 0) m.Volume = TSpeakerVolume(Combo_Volume->GetItemIndex());
  m.AnimateIcon = CheckBox_DialIconAnimate->GetChecked();
  m.AutoCloseForm = CheckBox_DialFormAutoClose->GetChecked();
  m.BusyRedial = CheckBox_BusyRedial->GetChecked();
  m.BusyRedialCount = Spin_BusyRedialCount->GetValue();

  p.MRUUse = CheckBox_MRUUse->GetChecked();
  p.MRUCount = spin_MRUCount->GetValue();
  p.MRUSubmenu = CheckBox_MRUSubmenu->GetChecked();
  p.LinkMarker = Edit_LinkMarker->GetText();
  Chromes[chMemo].FontWrap = CheckBox_MemoWrap->GetChecked();
  p.ShowTooltips = CheckBox_Tooltips->GetChecked();
  p.AutoExpand = checkbox_AutoExpand->GetChecked();
  p.AutoCollapse = CheckBox_AutoCollapse->GetChecked();
  p.TVAutoScroll = CheckBox_TVAutoScroll->GetChecked();
  p.AutoRegisterFileType = CheckBox_AutoRegisterFileType->GetChecked();
  p.AutoRegisterPrompt = CheckBox_AutoRegisterPrompt->GetChecked();
  p.ToolbarFlat = checkbox_ToolbarFlat->GetChecked();

  p.HiLabels = CheckBox_HighlightControlLabels->GetChecked();
  Chromes[chLabels].FontHiUnderline = CheckBox_FontHiUnderline->GetChecked();
  Chromes[chTabs].FontWrap = checkbox_MultilineTabs->GetChecked();
  p.TabsAreButtons = CheckBox_TabsAreButtons->GetChecked();
  p.LVFullRowSelect = checkbox_LVFullRowSelect->GetChecked();
  p.LVGridlines = checkbox_LVGridlines->GetChecked();
  p.GrayIndexBtns = CheckBox_GrayIndexBtns->GetChecked();
}

void TForm_Options::FormCloseQuery(TObject*, bool&) {
  if (!OKPressed) return;
  StoreChromeItem();
  ControlsToRecords();
}

void TForm_Options::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  if (Key == VK_RETURN && !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
    Key = 0;
    Button_OKClick(Sender);
    return;
  }
  TOKDialog::FormKeyDown(Sender, Key, Shift);
}

void TForm_Options::Button_OKClick(TObject* Sender) { TOKDialog::Button_OKClick(Sender); }
void TForm_Options::Button_CancelClick(TObject* Sender) { TOKDialog::Button_CancelClick(Sender); }

void TForm_Options::Button1Click(TObject*) {
  TTabExSheet* page = Pages->GetActivePage();
  Application->HelpContext(page ? page->HelpContext : HelpContext);
}

bool TForm_Options::ListDroppedDown() const {
  for (TComboBox* combo : {Combo_UserAction, Combo_Enter, Combo_EscapeAction, Combo_ComPort, Combo_Volume,
                           Combo_ChromeItem})
    if (DroppedDown(combo)) return true;
  return false;
}

// The start-up pair: one or the other, never both.
void TForm_Options::checkbox_LoadSpecificFileClick(TObject*) {
  const bool on = checkbox_LoadSpecificFile->GetChecked();
  edit_PhoneBookToLoad->SetEnabled(on);
  if (!on) return;
  checkbox_LoadLastFile->SetChecked(false);
  if (Pages->GetActivePage() == Page_Main) {
    if (edit_PhoneBookToLoad->GetText().empty()) edit_PhoneBookToLoad->SetText(Options.PhoneBookToLoad);
    FocusControl(edit_PhoneBookToLoad);
  }
}

void TForm_Options::checkbox_LoadLastFileClick(TObject*) {
  if (!checkbox_LoadLastFile->GetChecked()) return;
  checkbox_LoadSpecificFile->SetChecked(false);
  edit_PhoneBookToLoad->SetText(Options.LastFile);
}

void TForm_Options::checkbox_AutoSaveClick(TObject*) {
  checkbox_AutoSaveAlways->SetEnabled(checkbox_AutoSave->GetChecked());
}

void TForm_Options::CheckBox_HotKeyClick(TObject*) { Edit_HotKey->SetEnabled(CheckBox_HotKey->GetChecked()); }

void TForm_Options::CheckBox_AutoRegisterFileTypeClick(TObject*) {
  CheckBox_AutoRegisterPrompt->SetEnabled(CheckBox_AutoRegisterFileType->GetChecked());
}

void TForm_Options::UpdateMRU(bool focus) {
  const bool on = CheckBox_MRUUse->GetChecked();
  spin_MRUCount->SetEnabled(on);
  CheckBox_MRUSubmenu->SetEnabled(on);
  if (on && focus && Pages->GetActivePage() == Page_Settings) FocusControl(spin_MRUCount);
}

void TForm_Options::CheckBox_MRUUseClick(TObject*) { UpdateMRU(true); }

void TForm_Options::SetModemControls(bool enabled) {
  for (TControl* c : std::initializer_list<TControl*>{
           Label_ModemDialPrefix, Label_ComPort, Label_Volume, Label_BusyRedialTimes, Radio_DialPulse, Radio_DialTone,
           CheckBox_WaitForTone, Edit_ModemDialPrefix, Combo_ComPort, Combo_Volume, CheckBox_BusyRedial,
           CheckBox_DialFormAutoClose, CheckBox_DialIconAnimate, Spin_BusyRedialCount})
    c->SetEnabled(enabled);
}

void TForm_Options::CheckBox_EnableModemClick(TObject*) {
  SetModemControls(CheckBox_EnableModem->GetChecked());
  // A count enabled beside an unchecked "redial" would offer a setting
  // that does nothing.
  if (CheckBox_EnableModem->GetChecked()) UpdateBusyRedial(false);
  if (!FModemNoticeShown) {
    // The dialer is set up when the program starts, not here.
    FModemNoticeShown = true;
    MessageDlg(sModemRestartNotice, mtInformation, {mbOK});
  }
}

void TForm_Options::UpdateBusyRedial(bool focus) {
  const bool on = CheckBox_BusyRedial->GetChecked() && CheckBox_BusyRedial->GetEnabled();
  Spin_BusyRedialCount->SetEnabled(on);
  Label_BusyRedialTimes->SetEnabled(on);
  if (on && focus && Pages->GetActivePage() == Page_Modem) FocusControl(Spin_BusyRedialCount);
}

void TForm_Options::CheckBox_BusyRedialClick(TObject*) { UpdateBusyRedial(true); }

void TForm_Options::CheckBox_TooltipsClick(TObject*) { SetShowHint(CheckBox_Tooltips->GetChecked()); }

// Chrome editing: the font and colour dialogs hold the current item's value
// between the item's selection and the next one.
void TForm_Options::StoreChromeItem() {
  if (FChromeItem < 0) return;
  if (ChromeItemIsFont(FChromeItem)) {
    TChrome& c = ChromeOf(Chromes, FChromeItem);
    TFont* f = FontDialog->Font();
    c.FontName = f->GetName();
    c.FontSize = f->GetSize();
    c.FontCharset = std::uint8_t(f->GetCharset());
    c.FontStyle = f->GetStyle();
    c.FontColor = f->GetColor();
  } else {
    ColorOf(Chromes, FChromeItem) = ColorDialog->Color;
  }
}

void TForm_Options::SelectChromeItem(int item, bool storePrevious) {
  if (storePrevious) StoreChromeItem();
  FChromeItem = -1;
  if (item < 0 || item >= int(ChromeItemNames.size())) return;
  if (Combo_ChromeItem->GetItemIndex() != item) Combo_ChromeItem->SetItemIndex(item);
  const bool font = ChromeItemIsFont(item);
  BTN_Font->SetEnabled(font);
  BTN_Color->SetEnabled(!font);
  if (font) {
    const TChrome& c = ChromeOf(Chromes, item);
    ChromeFontTo(c, FontDialog->Font(), c.FontColor);
  } else {
    ColorDialog->Color = ColorOf(Chromes, item);
  }
  FChromeItem = item;
  DrawSamples();
}

void TForm_Options::DrawLabelSamples() {
  const TChrome& c = Chromes[chLabels];
  ChromeFontTo(c, Label_Label->Font(), c.FontColor);
  Label_Label->SetColor(c.BGColor);
  TFontStyles hiStyle = c.FontStyle;
  if (CheckBox_FontHiUnderline->GetChecked())
    hiStyle.Include(fsUnderline);
  else
    hiStyle.Exclude(fsUnderline);
  ChromeFontTo(c, Label_LabelHi->Font(), c.FontHiColor);
  Label_LabelHi->Font()->SetStyle(hiStyle);
  Label_LabelHi->SetColor(CheckBox_HighlightControlLabels->GetChecked() ? c.BGHiColor : c.BGColor);
}

void TForm_Options::DrawSamples() {
  const int item = FChromeItem;
  Edit_Sample->SetEnabled(item >= ciMainFont && item <= ciMemoBackground);
  if (item >= ciMainFont && item <= ciMemoBackground) {
    const TChrome& c = item <= ciMainBackground ? Chromes[chMain] : Chromes[chMemo];
    Edit_Sample->Font()->SetName(c.FontName);
    Edit_Sample->Font()->SetSize(c.FontSize);
    Edit_Sample->Font()->SetColor(c.FontColor);
    Edit_Sample->SetColor(c.BGColor);
    Edit_Sample->SetText(Format("%s %d pt", {c.FontName, c.FontSize}));
  } else if (item == ciTabColor || item == ciInactiveTabColor) {
    Pages->SetColor(Chromes[chTabs].BGColor);
    Pages->SetTabInactiveColor(Chromes[chTabs].BGHiColor);
  } else if (item >= ciLabelsFont) {
    DrawLabelSamples();
  }
}

void TForm_Options::Combo_ChromeItemChange(TObject*) { SelectChromeItem(Combo_ChromeItem->GetItemIndex(), true); }

void TForm_Options::BTN_FontClick(TObject*) {
  if (!ChromeItemIsFont(FChromeItem) || !FontDialog->Execute()) return;
  StoreChromeItem();
  DrawSamples();
}

void TForm_Options::BTN_ColorClick(TObject*) {
  if (FChromeItem < 0 || ChromeItemIsFont(FChromeItem) || !ColorDialog->Execute()) return;
  StoreChromeItem();
  DrawSamples();
}

void TForm_Options::CheckBox_HighlightControlLabelsClick(TObject*) { DrawLabelSamples(); }
void TForm_Options::CheckBox_FontHiUnderlineClick(TObject*) { DrawLabelSamples(); }

void TForm_Options::ResetChromes() {
  for (TChrome& c : Chromes) DefaultChrome(c);
  Chromes[chMain].BGHiColor = clInfoBk;
  Chromes[chTabs].BGColor = clBtnFace;
  Chromes[chTabs].BGHiColor = clWindow;
  Chromes[chLabels].BGColor = Chromes[chTabs].BGColor;
  Chromes[chLabels].BGHiColor = clHighlight;
  // What the dialogs held belongs to the colours just replaced.
  SelectChromeItem(ciMainFont, false);
  CheckBox_FontHiUnderline->SetChecked(true);
  CheckBox_HighlightControlLabels->SetChecked(false);
  DrawLabelSamples();
}

void TForm_Options::Button_DefaultsClick(TObject*) {
  if (MessageDlgDef(sResetChromeQuery, mtConfirmation, {mbYes, mbCancel}, mbYes) == mrYes) ResetChromes();
}

void TForm_Options::Button_PrefillFieldsClick(TObject*) {
  if (!DefaultEntries || !TemplateEditor) {
    MessageDlg(sNoDefaultEntry, mtError, {mbOK});
    return;
  }
  if (DefaultEntries->Count() == 0) DefaultEntries->AddEntry(new TEntry);
  if (TemplateEditor(*this, *DefaultEntries->GetEntry(0))) DefaultEntries->SaveToFile(DefaultEntriesFile);
}

bool EditTemplateEntry(TForm_Options& owner, TEntry& entry) {
  std::unique_ptr<TForm_Entry> editor(NewForm<TForm_Entry>(&owner));
  editor->TabOrder = owner.Options.TabMainOrder;
  editor->SetShowHint(owner.GetShowHint());
  editor->SetFieldLabels();
  editor->CheckDisplayBy = false;
  editor->Entry = &entry;
  editor->FormPlacement->Active = false;
  editor->ShowModal();
  return editor->OKPressed;
}

bool ShowOptionsDialog(TComponent* owner, TOptionsSettings& settings) {
  std::unique_ptr<TForm_Options> form(NewForm<TForm_Options>(owner));
  form->Options = settings.Options;
  form->ModemOptions = settings.ModemOptions;
  form->Chromes = {settings.LabelsChrome, settings.MainChrome, settings.MemoChrome, settings.TabsChrome};
  if (settings.ClientAppOptions) form->ClientAppOptions = *settings.ClientAppOptions;
  form->SetShowHint(settings.Options.ShowTooltips);
  form->DefaultEntries = settings.DefaultEntries;
  form->DefaultEntriesFile = settings.DefaultEntriesFile;
  if (settings.TemplateEditor) form->TemplateEditor = settings.TemplateEditor;
  form->Button_PrefillFields->SetEnabled(!settings.NoDefaultEntry);
  form->ShowModal();
  if (!form->OKPressed) return false;
  const TCursor saved = Screen->GetCursor();
  Screen->SetCursor(crHourGlass);
  try {
    settings.Options = form->Options;
    settings.ModemOptions = form->ModemOptions;
    settings.LabelsChrome = form->Chromes[chLabels];
    settings.MainChrome = form->Chromes[chMain];
    settings.MemoChrome = form->Chromes[chMemo];
    settings.TabsChrome = form->Chromes[chTabs];
    if (settings.ClientAppOptions) *settings.ClientAppOptions = form->ClientAppOptions;
  } catch (...) {
    // What was copied stays; the caller applies and saves all the same.
  }
  Screen->SetCursor(saved);
  return true;
}

CLASSLIB_DESCRIBE(TForm_Options, c) {
#define OPTIONS_FIELD(name) c.Field(#name, &TForm_Options::name)
  OPTIONS_FIELD(Button_OK);
  OPTIONS_FIELD(Button_Cancel);
  OPTIONS_FIELD(Button1);
  OPTIONS_FIELD(Pages);
  OPTIONS_FIELD(Page_Main);
  OPTIONS_FIELD(Page_Actions);
  OPTIONS_FIELD(Page_Modem);
  OPTIONS_FIELD(Page_Settings);
  OPTIONS_FIELD(Page_Chrome);
  OPTIONS_FIELD(FontDialog);
  OPTIONS_FIELD(ColorDialog);
  OPTIONS_FIELD(checkbox_ConfirmExit);
  OPTIONS_FIELD(checkbox_ConfirmDelete);
  OPTIONS_FIELD(checkbox_IconInTray);
  OPTIONS_FIELD(checkbox_StartMinimized);
  OPTIONS_FIELD(checkbox_AutoSave);
  OPTIONS_FIELD(checkbox_AutoSaveAlways);
  OPTIONS_FIELD(checkbox_MakeBackup);
  OPTIONS_FIELD(CheckBox_SingleInstance);
  OPTIONS_FIELD(CheckBox_EditLockedAddresses);
  OPTIONS_FIELD(CheckBox_MinimizeOnURL);
  OPTIONS_FIELD(Group_Startup);
  OPTIONS_FIELD(checkbox_LoadLastFile);
  OPTIONS_FIELD(checkbox_LoadSpecificFile);
  OPTIONS_FIELD(edit_PhoneBookToLoad);
  OPTIONS_FIELD(Combo_UserAction);
  OPTIONS_FIELD(Combo_Enter);
  OPTIONS_FIELD(checkbox_ConfirmUserAction);
  OPTIONS_FIELD(Combo_EscapeAction);
  OPTIONS_FIELD(CheckBox_HotKey);
  OPTIONS_FIELD(Edit_HotKey);
  OPTIONS_FIELD(CheckBox_OpenNetworkReadOnly);
  OPTIONS_FIELD(CheckBox_OpenFloppyReadOnly);
  OPTIONS_FIELD(CheckBox_EnableModem);
  OPTIONS_FIELD(Radio_DialPulse);
  OPTIONS_FIELD(Radio_DialTone);
  OPTIONS_FIELD(CheckBox_WaitForTone);
  OPTIONS_FIELD(Label_ModemDialPrefix);
  OPTIONS_FIELD(Edit_ModemDialPrefix);
  OPTIONS_FIELD(Label_ComPort);
  OPTIONS_FIELD(Combo_ComPort);
  OPTIONS_FIELD(Label_Volume);
  OPTIONS_FIELD(Combo_Volume);
  OPTIONS_FIELD(CheckBox_DialIconAnimate);
  OPTIONS_FIELD(CheckBox_DialFormAutoClose);
  OPTIONS_FIELD(CheckBox_BusyRedial);
  OPTIONS_FIELD(Spin_BusyRedialCount);
  OPTIONS_FIELD(Label_BusyRedialTimes);
  OPTIONS_FIELD(CheckBox_MRUUse);
  OPTIONS_FIELD(spin_MRUCount);
  OPTIONS_FIELD(CheckBox_MRUSubmenu);
  OPTIONS_FIELD(Edit_LinkMarker);
  OPTIONS_FIELD(CheckBox_MemoWrap);
  OPTIONS_FIELD(CheckBox_Tooltips);
  OPTIONS_FIELD(checkbox_AutoExpand);
  OPTIONS_FIELD(CheckBox_AutoCollapse);
  OPTIONS_FIELD(CheckBox_TVAutoScroll);
  OPTIONS_FIELD(CheckBox_AutoRegisterFileType);
  OPTIONS_FIELD(CheckBox_AutoRegisterPrompt);
  OPTIONS_FIELD(checkbox_ToolbarFlat);
  OPTIONS_FIELD(Button_EditApps);
  OPTIONS_FIELD(Button_PrefillFields);
  OPTIONS_FIELD(Combo_ChromeItem);
  OPTIONS_FIELD(BTN_Font);
  OPTIONS_FIELD(BTN_Color);
  OPTIONS_FIELD(Edit_Sample);
  OPTIONS_FIELD(Label_Label);
  OPTIONS_FIELD(Label_LabelHi);
  OPTIONS_FIELD(CheckBox_HighlightControlLabels);
  OPTIONS_FIELD(CheckBox_FontHiUnderline);
  OPTIONS_FIELD(checkbox_MultilineTabs);
  OPTIONS_FIELD(CheckBox_TabsAreButtons);
  OPTIONS_FIELD(checkbox_LVFullRowSelect);
  OPTIONS_FIELD(checkbox_LVGridlines);
  OPTIONS_FIELD(CheckBox_GrayIndexBtns);
  OPTIONS_FIELD(Button_Defaults);
#undef OPTIONS_FIELD
  c.Method("FormCreate", &TForm_Options::FormCreate);
  c.Method("FormActivate", &TForm_Options::FormActivate);
  c.Method("FormCloseQuery", &TForm_Options::FormCloseQuery);
  c.Method("FormKeyDown", &TForm_Options::FormKeyDown);
  c.Method("Button_OKClick", &TForm_Options::Button_OKClick);
  c.Method("Button_CancelClick", &TForm_Options::Button_CancelClick);
  c.Method("Button1Click", &TForm_Options::Button1Click);
  c.Method("checkbox_AutoSaveClick", &TForm_Options::checkbox_AutoSaveClick);
  c.Method("CheckBox_HotKeyClick", &TForm_Options::CheckBox_HotKeyClick);
  c.Method("CheckBox_AutoRegisterFileTypeClick", &TForm_Options::CheckBox_AutoRegisterFileTypeClick);
  c.Method("BTN_FontClick", &TForm_Options::BTN_FontClick);
  c.Method("BTN_ColorClick", &TForm_Options::BTN_ColorClick);
  c.Method("CheckBox_HighlightControlLabelsClick", &TForm_Options::CheckBox_HighlightControlLabelsClick);
  c.Method("CheckBox_FontHiUnderlineClick", &TForm_Options::CheckBox_FontHiUnderlineClick);
  c.Method("Button_DefaultsClick", &TForm_Options::Button_DefaultsClick);
  c.Method("Button_PrefillFieldsClick", &TForm_Options::Button_PrefillFieldsClick);
}

namespace {
struct TOptionsRegistration {
  TOptionsRegistration() {
    RegisterComCtrlsExClasses();
    RegisterToolEditClasses();
    RegisterSpinClasses();
    RegisterClass(TForm_Options::StaticClass());
  }
} registration;
}  // namespace

}  // namespace dialora
