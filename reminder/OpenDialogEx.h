// The open dialog with the places bar of newer systems, which can be hidden.
#pragma once

#include "classlib/Dialogs.h"

namespace reminder {

class TOpenDialogEx : public classlib::TOpenDialog {
  CLASSLIB_CLASS(TOpenDialogEx, classlib::TOpenDialog)

 public:
  explicit TOpenDialogEx(classlib::TComponent* AOwner) : TOpenDialog(AOwner) {}
  bool ShowPlacesBar = true;
  // The record's size and extra flags for the running system: the larger
  // record only where the system knows it (NT 5 and later, Windows ME).
  void PrepareDialogRecord(tagOFNA& record) override;
};

void RegisterOpenDialogExClasses();

}  // namespace reminder
