// The main window's look and its tool bars: the settings' fonts and colours
// on the views, the tabbed view's labels lined up after their captions, flat
// or raised buttons, the drop-down menus of the Open, Quick Dial and Quick
// Email buttons, the redial command's state, and the splitter between the
// tree and the views.
#include <algorithm>

#include "ab_Main.h"

namespace dialora {

using namespace classlib;

namespace {

void TakeChromeFont(TFont* font, const TChrome& chrome, bool withStyle) {
  font->SetName(chrome.FontName);
  font->SetSize(chrome.FontSize);
  font->SetColor(chrome.FontColor);
  font->SetCharset(chrome.FontCharset);
  if (withStyle) font->SetStyle(chrome.FontStyle);
}

TSortType TreeSortOf(int setting) {
  switch (setting) {
    case 1: return stText;
    case 2: return stData;
    case 3: return stBoth;
    default: return stNone;
  }
}

}  // namespace

void TForm_Main::ApplyChrome() {
  Pages->SetColor(Chrome_Tabs.BGColor);
  Pages->SetTabInactiveColor(Chrome_Tabs.BGHiColor);
  Pages->SetMultiLine(Chrome_Tabs.FontWrap);
  Pages->SetButtonStyle(ABOptions.TabsAreButtons);

  LV->SetGridLines(ABOptions.LVGridlines);
  LV->SetRowSelect(ABOptions.LVFullRowSelect);
  TakeChromeFont(LV->Font(), Chrome_Main, false);
  LV->SetColor(Chrome_Main.BGColor);

  TV->SetShowHint(ABOptions.TVShowHint);
  if (TV->GetSortType() != TreeSortOf(ABOptions.TVSortType)) TV->SetSortType(TreeSortOf(ABOptions.TVSortType));
  TakeChromeFont(static_cast<TWinControl*>(TV)->Font(), Chrome_Main, true);
  TV->SetColor(Chrome_Main.BGColor);
  TV->ColorUnfocusedSelected = clInfoBk;
  if (OptionsChanged && ABOptions.TVFontUpdate) ApplyTreeFont();

  for (TMemo* memo : {Memo_LV, Entry_Memo}) {
    TakeChromeFont(memo->Font(), Chrome_Memo, true);
    memo->SetColor(Chrome_Memo.BGColor);
    memo->SetWordWrap(Chrome_Memo.FontWrap);
  }
}

void TForm_Main::ApplyTreeFont() {
  const TTreeExFont treeFont = TV->TTreeExHost::Font;
  TV->Items().BeginUpdate();
  for (TTreeExNode* node = TV->Items().GetFirstNode(); node; node = node->GetNext()) {
    if (!node->HasOwnFont()) continue;
    TTreeExFont font = treeFont;
    font.Style = node->Font().Style;
    node->SetFont(font);
  }
  TV->Items().EndUpdate();
}

// Values stand one column to the right of the widest caption, whichever
// texts and fonts the captions have: a language file or the labels' font can
// make any of them the widest.
void TForm_Main::LayoutTabLabels() {
  int right = 0;
  for (const TValueLabel& label : ValueLabels) {
    label.Caption->Font()->SetName(Chrome_Labels.FontName);
    label.Caption->Font()->SetSize(Chrome_Labels.FontSize);
    right = std::max(right, label.Caption->GetLeft() + label.Caption->GetWidth());
  }
  for (const TValueLabel& label : ValueLabels) {
    TLabel* value = label.Value;
    value->Font()->SetColor(Chrome_Labels.FontColor);
    value->Font()->SetSize(Chrome_Labels.FontSize);
    value->Font()->SetName(Chrome_Labels.FontName);
    value->SetLeft(right + 8);
  }
}

void TForm_Main::ApplyToolbarFlat() {
  for (TToolbar* bar : {ToolBar_Main, ToolBar_IDX})
    for (int i = 0; i < bar->ControlCount(); ++i)
      if (auto* button = dynamic_cast<TToolbarButton*>(bar->Controls(i)); button && button->GetFlat() != ABOptions.ToolbarFlat)
        button->SetFlat(ABOptions.ToolbarFlat);
}

void TForm_Main::UpdateRedialCaptions() {
  const bool known = !ABOptions.LastCallNumber.empty();
  const std::string hint = known ? AddressActions().RedialHint() : std::string("Redial inactive");
  MMRedial->SetEnabled(known);
  MMRedial->Hint = hint;
  TB_Redial->SetEnabled(known);
  TB_Redial->SetHint(hint);
}

// A hot key chosen in the options works at once, and one switched off is
// given back to the desktop.
void TForm_Main::ApplyRunningOptions() {
  if (HotKeyRegistered) UnregisterHotKey(Handle(), 1);
  HotKeyRegistered = false;
  TMRestore->SetCaption("&Restore");
  RegisterActivationHotKey();
  ApplyTreeOptions();
  UpdateIndexButtons();
}

void TForm_Main::BuildQuickMenus() {
  AddressActions().BuildQuickMenu(QDMenu->Items(), TQuickKind::Dial);
  AddressActions().BuildQuickMenu(QEMenu->Items(), TQuickKind::Email);
}

// Without recent files the arrow opens a book as the button does, rather than
// an empty menu.
void TForm_Main::TB_OpenDropdown(TObject* Sender, bool& ShowMenu, bool&) {
  if (MRU && MRU->Items().Count() > 0) return;
  ShowMenu = false;
  MMOpenClick(Sender);
}

TControl* TForm_Main::CategoryCombo() { return dynamic_cast<TControl*>(FindComponent("Combo_Category")); }

void TForm_Main::Splitter_MainMoved(TObject*) {
  if (TControl* combo = CategoryCombo()) combo->SetWidth(std::max(0, Splitter_Main->GetLeft() - 5));
}

void TForm_Main::RegisterViewMembers(TClassBuilder<TForm_Main>& c) {
  c.Field("PopupMenu_MRU", &TForm_Main::PopupMenu_MRU);
  c.Field("QDMenu", &TForm_Main::QDMenu);
  c.Field("QEMenu", &TForm_Main::QEMenu);
  c.Field("MMRedial", &TForm_Main::MMRedial);
  c.Field("TB_Open", &TForm_Main::TB_Open);
  c.Field("TB_Redial", &TForm_Main::TB_Redial);
  c.Field("TB_QuickDial", &TForm_Main::TB_QuickDial);
  c.Field("TB_QuickEmail", &TForm_Main::TB_QuickEmail);
  c.Method("TB_OpenDropdown", &TForm_Main::TB_OpenDropdown);
  c.Method("Splitter_MainMoved", &TForm_Main::Splitter_MainMoved);
}

}  // namespace dialora
