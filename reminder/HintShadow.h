// Hint windows that cast a drop shadow where the system draws one.
#pragma once

#include "classlib/Forms.h"

namespace reminder {

class TShadowedHintWindow : public classlib::THintWindow {
  CLASSLIB_CLASS(TShadowedHintWindow, classlib::THintWindow)

 public:
  explicit TShadowedHintWindow(classlib::TComponent* AOwner) : THintWindow(AOwner) {}

 protected:
  void CreateParams(classlib::TCreateParams& params) override;
};

// Makes it the application's hint window class.
void InstallShadowedHints();

}  // namespace reminder
