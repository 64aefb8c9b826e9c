#include "UPrintDialog.h"

#include "UHWLanguage.h"
#include "UStatistics.h"
#include "classlib/Dialogs.h"
#include "classlib/Printers.h"

namespace hourwick {

using namespace classlib;

void TFPrintDialog::ShowPrinter() {
  TPrinter* printer = Printer();
  const bool any = printer->HasPrinters();
  lPrinterName->SetCaption(HWText(sCurrentPrinter) + (any ? printer->PrinterName() : HWText(sNone)));
  bPrint->SetEnabled(any);
}

void TFPrintDialog::FormShow(TObject*) { ShowPrinter(); }

void TFPrintDialog::bChangePrinterClick(TObject*) {
  TPrinterSetupDialog dialog(this);
  dialog.Execute();
  ShowPrinter();
}

void TFPrintDialog::bPrintClick(TObject*) {
  auto* stats = dynamic_cast<TFStatistics*>(Owner());
  if (!stats) return;
  TPrintPage page = stats->PrintPage();
  page.Head = cbHead->GetChecked();
  page.Table = cbTable->GetChecked();
  page.Graphs = cbGraphs->GetChecked();
  const bool gray = page.Graphs && cbGrayscale->GetChecked();

  // The job goes to the printer shown above, the one the user chose.
  TPrinter* printer = Printer();
  printer->Title = HWText(sCaption);
  printer->Copies = seCopies->GetValue();
  if (gray) stats->FillBarBitmap(true);
  printer->BeginDoc();
  TCanvas* canvas = printer->Canvas();
  canvas->Lock();
  try {
    // One logical unit is a tenth of a millimetre of an A4 page.
    HDC dc = canvas->Handle();
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportOrgEx(dc, 10, 10, nullptr);
    SetViewportExtEx(dc, printer->PageWidth() - 20, printer->PageHeight() - 20, nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 2100, 2970, nullptr);
    TCanvasSurface surface(canvas, stats->BarBitmap.get());
    PrintStatistics(surface, page);
    printer->EndDoc();
  } catch (...) {
    if (printer->Printing()) printer->Abort();
    canvas->Unlock();
    if (gray) stats->FillBarBitmap(false);
    throw;
  }
  canvas->Unlock();
  if (gray) stats->FillBarBitmap(false);
}

CLASSLIB_DESCRIBE(TFPrintDialog, c) {
  c.Field("lPrinterName", &TFPrintDialog::lPrinterName);
  c.Field("bChangePrinter", &TFPrintDialog::bChangePrinter);
  c.Field("cbHead", &TFPrintDialog::cbHead);
  c.Field("cbTable", &TFPrintDialog::cbTable);
  c.Field("cbGraphs", &TFPrintDialog::cbGraphs);
  c.Field("cbGrayscale", &TFPrintDialog::cbGrayscale);
  c.Field("seCopies", &TFPrintDialog::seCopies);
  c.Field("bPrint", &TFPrintDialog::bPrint);
  c.Field("bCancel", &TFPrintDialog::bCancel);
  c.Method("FormShow", &TFPrintDialog::FormShow);
  c.Method("bChangePrinterClick", &TFPrintDialog::bChangePrinterClick);
  c.Method("bPrintClick", &TFPrintDialog::bPrintClick);
}

}  // namespace hourwick
