// The tip of the day: a component that shows tips from a text file, one a
// line, in order or at random, with the show-at-start-up box. Windows only.
#pragma once

#include <memory>
#include <string>

#include <classlib/Classes.h>
#include <classlib/ExtCtrls.h>
#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

namespace dialora {

CLASSLIB_ENUM(TDlgShowPos, posScreenCenter, posFormCenter)

inline constexpr const char* sTipOfTheDay = "Tip of the day";
inline constexpr const char* sDidYouKnow = "Did you know...";
inline constexpr const char* sTipsNotFound = "(Tips not found.)";

class TTipForm : public classlib::TForm {
  CLASSLIB_CLASS(TTipForm, classlib::TForm)

 public:
  explicit TTipForm(classlib::TComponent* AOwner) : TForm(AOwner) {}

  classlib::TPanel* TipPanel = nullptr;
  classlib::TImage* Image_Hint = nullptr;
  classlib::TLabel* TipTitleLbl = nullptr;
  classlib::TLabel* TipLbl = nullptr;
  classlib::TCheckBox* ShowChk = nullptr;
  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Next = nullptr;
  classlib::TButton* Button_Prev = nullptr;

  void FormCreate(classlib::TObject* Sender);
  void FormKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void Button_NextClick(classlib::TObject* Sender);
  void Button_PrevClick(classlib::TObject* Sender);

  // The window's own copy of the tips and where it stands.
  classlib::TStringList Tips;
  int Current = 0;
  bool RandomTips = false;
  std::string CaptionText;

  void NextTip();
  void PrevTip();

 private:
  void ShowCurrent();
};

class TTipDlg : public classlib::TComponent {
  CLASSLIB_CLASS(TTipDlg, classlib::TComponent)

 public:
  explicit TTipDlg(classlib::TComponent* AOwner);

  // Shows the window modally; the state of its show-at-start-up box.
  bool Execute();
  // Fills Tips from TipFile; true when there is at least one.
  bool LoadTips();

  std::string DlgCaption;
  std::string TipTitle;
  classlib::TStringList* GetTips() const { return FTips.get(); }
  void SetTips(classlib::TStrings* value) { FTips->Assign(value); }
  classlib::TFont* GetTipTitleFont() const { return FTipTitleFont.get(); }
  void SetTipTitleFont(classlib::TFont* value) { FTipTitleFont->Assign(value); }
  classlib::TFont* GetTipFont() const { return FTipFont.get(); }
  void SetTipFont(classlib::TFont* value) { FTipFont->Assign(value); }
  std::string TipFile;
  classlib::TColor PanelColor = classlib::clInfoBk;
  bool RandomTips = false;
  bool ShowAtStartup = true;
  TDlgShowPos Position = posScreenCenter;
  int SelectedTip = -1;
  int Handle = 0;

 private:
  std::unique_ptr<classlib::TStringList> FTips;
  std::unique_ptr<classlib::TFont> FTipTitleFont;
  std::unique_ptr<classlib::TFont> FTipFont;
};

}  // namespace dialora
