// Questions that the user can switch off: a message dialog or a form with a
// check box "Don't show this message again", whose state is kept per question
// in an INI file or under a registry key.
#pragma once

#include <string>
#include <vector>

#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "classlib/StdCtrls.h"

namespace reminder {

inline constexpr const char* SDSACheckBoxCaption = "&Don't show this message again";
inline constexpr const char* SDSAGetStateBlank = "DSAIdentsGetState storage specifier blank";
inline constexpr const char* SDSASetStateBlank = "DSAIdentsSetState storage specifier blank";
inline constexpr const char* kDSACheckBoxName = "__DSA_CheckBox";

class EDSAError : public classlib::Exception {
 public:
  using Exception::Exception;
};

// In a question's name letters and digits stay and every other character
// becomes a blank; a storage path stays as it is. Blanks at both ends go.
std::string CleanDSAName(const std::string& name, bool storage);

// "Software\<application title>\DSADialogs".
std::string DSADefaultStorage();
// Whether the routines below keep the state in the registry (under the
// current user) rather than in an INI file. Off by default.
bool DSAUseRegistry();
void SetDSAUseRegistry(bool useRegistry);

// An empty storage means the default one. Raise EDSAError when the storage or
// the name is blank after cleaning.
bool GetDSAShowable(const std::string& storage, const std::string& name);
void SetDSAShowable(const std::string& storage, const std::string& name, bool showable);
// The question named after a class, in the default storage.
bool GetDSAShowable(const classlib::TClass& cls);
void SetDSAShowable(const classlib::TClass& cls, bool showable);

// A message dialog with the check box. An empty name means the message text;
// a question switched off answers `defaultResult` at once.
int ShowDSAMessage(const std::string& msg, classlib::TMsgDlgType type, classlib::TMsgDlgButtons buttons,
                   int defaultResult, const std::string& name, const std::string& storage, int helpContext = 0);

// A form that can be switched off like the message dialog.
class TDSAForm : public classlib::TForm {
  CLASSLIB_CLASS(TDSAForm, classlib::TForm)

 public:
  explicit TDSAForm(classlib::TComponent* AOwner) : TForm(AOwner) {}
  ~TDSAForm() override;

  std::string GetVersion() const { return "DSAMsg Unit v2.17"; }
  bool DSA_UseRegistry = false;
  std::string DSA_Filename;
  std::string DSA_ID;
  int DSA_DefaultResult = 1;
  classlib::TCheckBox* GetDSA_CheckBox();
  void SetDSA_CheckBox(classlib::TCheckBox* box);
  bool GetDSA_Showable();
  void SetDSA_Showable(bool showable);

  // Adds the check box below the form's controls and shows the form modally;
  // an empty name means the form's class name.
  int ShowModalDSA(const std::string& storage, const std::string& name, int defaultResult);

 protected:
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;

 private:
  std::string QuestionName() const;
  // Components inserted while no box is set: the first of them that is a
  // check box becomes the box. They are looked at later, as a component is
  // inserted before its own constructor has made it a check box.
  void ResolveCheckBox();
  classlib::TCheckBox* FCheckBox = nullptr;
  std::vector<classlib::TComponent*> FInserted;
};

}  // namespace reminder
