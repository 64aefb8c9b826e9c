#include "classlib/Printers.h"

#include <algorithm>
#include <vector>

#include "classlib/WinApi.h"

#include <winspool.h>
// The spooler header names its A/W switch as our own function.
#undef SetPrinter

namespace classlib {

namespace {

const char* const SNoPrinter = "No printer is installed";
const char* const SPrinterIndex = "Printer index out of range";
const char* const SPrinting = "Printing in progress";
const char* const SNotPrinting = "Printer is not currently printing";

// The printer's own settings, with the orientation and copies asked for.
std::vector<char> PrinterDevMode(const std::string& name, short orientation, short copies) {
  std::vector<char> buffer;
  HANDLE printer = nullptr;
  if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, nullptr)) return buffer;
  const LONG size = DocumentPropertiesA(nullptr, printer, const_cast<char*>(name.c_str()), nullptr, nullptr, 0);
  if (size >= static_cast<LONG>(sizeof(DEVMODEA))) {
    buffer.resize(static_cast<size_t>(size));
    auto* dm = reinterpret_cast<DEVMODEA*>(buffer.data());
    if (DocumentPropertiesA(nullptr, printer, const_cast<char*>(name.c_str()), dm, nullptr, DM_OUT_BUFFER) == IDOK) {
      dm->dmFields |= DM_ORIENTATION | DM_COPIES;
      dm->dmOrientation = orientation;
      dm->dmCopies = copies;
    } else {
      buffer.clear();
    }
  }
  ClosePrinter(printer);
  return buffer;
}

}  // namespace

TPrinter::TPrinter() : FCanvas(std::make_unique<TCanvas>()) {}

TPrinter::~TPrinter() {
  if (FPrinting) {
    AbortDoc(FDC);
    FPrinting = false;
  }
  FreeDC();
}

void TPrinter::NeedPrinters() {
  if (FPrinters) return;
  FPrinters = std::make_unique<TStringList>();
  DWORD needed = 0, count = 0;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  EnumPrintersA(flags, nullptr, 4, nullptr, 0, &needed, &count);
  if (needed == 0) return;
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersA(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data());
  for (DWORD i = 0; i < count; ++i)
    if (info[i].pPrinterName) FPrinters->Add(info[i].pPrinterName);
}

TStrings* TPrinter::Printers() {
  NeedPrinters();
  return FPrinters.get();
}

bool TPrinter::HasPrinters() { return Printers()->Count() > 0; }

void TPrinter::Refresh() {
  CheckPrinting(false);
  FreeDC();
  FPrinters.reset();
  FPrinterIndex = -1;
}

int TPrinter::GetPrinterIndex() {
  TStrings* list = Printers();
  if (FPrinterIndex >= 0) return FPrinterIndex;
  if (list->Count() == 0) return -1;
  // The default printer, or else the first one there is.
  char name[512];
  DWORD size = sizeof name;
  if (GetDefaultPrinterA(name, &size)) {
    const int index = list->IndexOf(name);
    if (index >= 0) return index;
  }
  return 0;
}

void TPrinter::SetPrinterIndex(int index) {
  CheckPrinting(false);
  if (index < -1 || index >= Printers()->Count()) throw EPrinter(SPrinterIndex);
  FPrinterIndex = index;
  FreeDC();
}

std::string TPrinter::PrinterName() {
  const int index = GetPrinterIndex();
  return index >= 0 ? Printers()->Get(index) : std::string();
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
  CheckPrinting(false);
  FOrientation = orientation;
  FreeDC();
}

void TPrinter::CheckPrinting(bool printing) {
  if (FPrinting != printing) throw EPrinter(printing ? SNotPrinting : SPrinting);
}

HDC TPrinter::CreatePrinterDC(bool information) {
  const std::string name = PrinterName();
  if (name.empty()) throw EPrinter(SNoPrinter);
  std::vector<char> devMode = PrinterDevMode(name, FOrientation == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT,
                                             static_cast<short>(std::max(1, Copies)));
  const auto* dm = devMode.empty() ? nullptr : reinterpret_cast<const DEVMODEA*>(devMode.data());
  HDC dc = information ? CreateICA("WINSPOOL", name.c_str(), nullptr, dm) : CreateDCA("WINSPOOL", name.c_str(), nullptr, dm);
  if (!dc) throw EPrinter("The printer \"" + name + "\" is not available");
  return dc;
}

void TPrinter::FreeDC() {
  FCanvas->SetHandle(nullptr);
  if (FDC) DeleteDC(FDC);
  FDC = nullptr;
  FDCIsInfo = false;
}

HDC TPrinter::Handle() {
  if (!FDC) {
    FDC = CreatePrinterDC(true);
    FDCIsInfo = true;
  }
  return FDC;
}

TCanvas* TPrinter::Canvas() {
  HDC dc = Handle();
  if (!FCanvas->HandleAllocated() || FCanvas->Handle() != dc) FCanvas->SetHandle(dc);
  return FCanvas.get();
}

int TPrinter::PageWidth() { return GetDeviceCaps(Handle(), HORZRES); }

int TPrinter::PageHeight() { return GetDeviceCaps(Handle(), VERTRES); }

void TPrinter::BeginDoc() {
  CheckPrinting(false);
  FreeDC();
  FDC = CreatePrinterDC(false);
  DOCINFOA doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = Title.c_str();
  doc.lpszOutput = OutputFile.empty() ? nullptr : OutputFile.c_str();
  if (StartDocA(FDC, &doc) <= 0) {
    const DWORD error = GetLastError();
    FreeDC();
    throw EPrinter("The printer did not start the document: " + SysErrorMessage(error));
  }
  if (StartPage(FDC) <= 0) {
    AbortDoc(FDC);
    FreeDC();
    throw EPrinter("The printer did not start a page");
  }
  FPrinting = true;
  FAborted = false;
  FPageNumber = 1;
  FCanvas->SetHandle(FDC);
}

void TPrinter::NewPage() {
  CheckPrinting(true);
  // A new page starts with the DC's defaults: the canvas selects its objects again.
  FCanvas->SetHandle(nullptr);
  if (EndPage(FDC) <= 0 || StartPage(FDC) <= 0) {
    Abort();
    throw EPrinter("The printer did not take the page");
  }
  ++FPageNumber;
  FCanvas->SetHandle(FDC);
}

void TPrinter::EndDoc() {
  CheckPrinting(true);
  FCanvas->SetHandle(nullptr);
  const bool ok = EndPage(FDC) > 0 && ::EndDoc(FDC) > 0;
  FPrinting = false;
  FreeDC();
  if (!ok) throw EPrinter("The printer did not finish the document");
}

void TPrinter::Abort() {
  CheckPrinting(true);
  FCanvas->SetHandle(nullptr);
  AbortDoc(FDC);
  FPrinting = false;
  FAborted = true;
  FreeDC();
}

namespace {
std::unique_ptr<TPrinter>& PrinterSlot() {
  static std::unique_ptr<TPrinter> printer;
  return printer;
}
}  // namespace

TPrinter* Printer() {
  auto& slot = PrinterSlot();
  if (!slot) slot = std::make_unique<TPrinter>();
  return slot.get();
}

TPrinter* SetPrinter(TPrinter* printer) {
  auto& slot = PrinterSlot();
  TPrinter* old = slot.release();
  slot.reset(printer);
  return old;
}

}  // namespace classlib
