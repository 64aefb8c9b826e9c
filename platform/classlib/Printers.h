// The printer: the spooler's printers, one document at a time drawn on a
// canvas, page by page.
#pragma once

#include <memory>
#include <string>

#include "classlib/Classes.h"
#include "classlib/Graphics.h"
#include "classlib/SysUtils.h"

namespace classlib {

// No printer is installed, the chosen one is gone, or the spooler refused.
class EPrinter : public Exception {
 public:
  using Exception::Exception;
};

CLASSLIB_ENUM(TPrinterOrientation, poPortrait, poLandscape)

class TPrinter : public TObject {
 public:
  TPrinter();
  ~TPrinter() override;

  // The installed printers' names, the default one first chosen.
  TStrings* Printers();
  bool HasPrinters();
  // -1 chooses the default printer; an index outside the list raises EPrinter.
  int GetPrinterIndex();
  void SetPrinterIndex(int index);
  std::string PrinterName();
  // Forget the list (after a printer was installed or removed).
  void Refresh();

  std::string Title;
  // Where the pages go instead of the printer's port (a file name), empty for the port.
  std::string OutputFile;
  TPrinterOrientation GetOrientation() const { return FOrientation; }
  void SetOrientation(TPrinterOrientation orientation);
  int Copies = 1;

  void BeginDoc();
  void NewPage();
  void EndDoc();
  // Ends the document and throws its pages away.
  void Abort();
  bool Printing() const { return FPrinting; }
  bool Aborted() const { return FAborted; }
  int PageNumber() const { return FPageNumber; }

  // The printing DC's canvas while a document is open; before, an
  // information context of the chosen printer (for measuring).
  TCanvas* Canvas();
  // In device pixels.
  int PageWidth();
  int PageHeight();
  HDC Handle();

 private:
  void NeedPrinters();
  void CheckPrinting(bool printing);
  HDC CreatePrinterDC(bool information);
  void FreeDC();

  std::unique_ptr<TStringList> FPrinters;
  int FPrinterIndex = -1;
  TPrinterOrientation FOrientation = poPortrait;
  bool FPrinting = false, FAborted = false;
  int FPageNumber = 0;
  HDC FDC = nullptr;
  bool FDCIsInfo = false;
  std::unique_ptr<TCanvas> FCanvas;
};

// The program's printer, made on first use.
TPrinter* Printer();
// Puts another printer in place (tests); returns the old one, which the caller now owns.
TPrinter* SetPrinter(TPrinter* printer);

}  // namespace classlib
