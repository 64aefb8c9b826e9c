// The print dialog of the statistics: which printer, what to print, how
// many copies; printing puts the head, the table and the four weekly charts
// on one A4 page.
#pragma once

#include "classlib/Buttons.h"
#include "classlib/Forms.h"
#include "classlib/Spin.h"
#include "classlib/StdCtrls.h"

namespace hourwick {

class TFStatistics;

class TFPrintDialog : public classlib::TForm {
  CLASSLIB_CLASS(TFPrintDialog, classlib::TForm)

 public:
  // The owner is the statistics window, whose project and charts are printed.
  explicit TFPrintDialog(classlib::TComponent* AOwner) : TForm(AOwner) {}
  ~TFPrintDialog() override = default;

  classlib::TLabel* lPrinterName = nullptr;
  classlib::TButton* bChangePrinter = nullptr;
  classlib::TCheckBox* cbHead = nullptr;
  classlib::TCheckBox* cbTable = nullptr;
  classlib::TCheckBox* cbGraphs = nullptr;
  classlib::TCheckBox* cbGrayscale = nullptr;
  classlib::TSpinEdit* seCopies = nullptr;
  classlib::TButton* bPrint = nullptr;
  classlib::TButton* bCancel = nullptr;

  void FormShow(classlib::TObject* Sender);
  void bChangePrinterClick(classlib::TObject* Sender);
  void bPrintClick(classlib::TObject* Sender);

  // Shows the chosen printer, or "none" with printing disabled.
  void ShowPrinter();
};

}  // namespace hourwick
