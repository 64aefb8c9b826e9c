// The birthday reminder's application object: runs the main dialog
// modally, and the program ends when it closes.
#pragma once

#include "AfxWin.h"

class CBirthdayApp : public CWinApp {
 public:
  CBirthdayApp();
  BOOL InitInstance() override;
  int ExitInstance() override;
  // The standard help command goes to the default help handler.
  const std::vector<CAppCommand>& GetCommandMap() const override;
};
