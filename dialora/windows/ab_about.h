// The about box: the program's name and the maker's web page and mail
// address, which open on a double-click and copy from their menu. Windows only.
#pragma once

#include <string>

#include <classlib/ExtCtrls.h>
#include <classlib/Forms.h>
#include <classlib/Menus.h>
#include <classlib/StdCtrls.h>

#include "SpeedCtrls.h"
#include "ab_OKDialog.h"

namespace dialora {

// The maker's addresses the box shows and opens.
extern const char* const MakerHomePage;
extern const char* const MakerEmail;
extern const char* const MakerPictureLink;

class TAboutBox : public TOKDialog {
  CLASSLIB_CLASS(TAboutBox, TOKDialog)

 public:
  explicit TAboutBox(classlib::TComponent* AOwner);

  classlib::TPanel* PanelMain = nullptr;
  classlib::TLabel* Label_Name = nullptr;
  classlib::TLabel* Label_Desc = nullptr;
  classlib::TLabel* Label_EmailCaption = nullptr;
  classlib::TLabel* Label_URLCaption = nullptr;
  classlib::TLabel* Label_MAILTO = nullptr;
  classlib::TLabel* Label_URL = nullptr;
  classlib::TImage* Image1 = nullptr;
  TGlyphSpeedButton* SpeedButton1 = nullptr;
  classlib::TPopupMenu* NetMenu = nullptr;
  classlib::TMenuItem* MenuCopyEmail = nullptr;
  classlib::TMenuItem* MenuCopyURL = nullptr;
  classlib::TMenuItem* MenuCancel = nullptr;

  void FormCreate(classlib::TObject* Sender);
  void LinkMouseDown(classlib::TObject* Sender, classlib::TMouseButton Button, classlib::TShiftState Shift, int X,
                     int Y);
  void LinkMouseUp(classlib::TObject* Sender, classlib::TMouseButton Button, classlib::TShiftState Shift, int X,
                   int Y);
  void Label_URLDblClick(classlib::TObject* Sender);
  void Label_MAILTODblClick(classlib::TObject* Sender);
  void Image1DblClick(classlib::TObject* Sender);
  void MenuCopyEmailClick(classlib::TObject* Sender);
  void MenuCopyURLClick(classlib::TObject* Sender);
  void SpeedButton1Click(classlib::TObject* Sender);

 private:
  void OpenLink(classlib::TLabel* label, const std::string& target);
};

}  // namespace dialora
