// The printer over the spooler: what it says without a printer, and a page
// printed to a file through a printer the test installs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "classlib/Printers.h"
#include "wintest.h"

#include <winspool.h>

using namespace classlib;

namespace {

// The printer list as this prefix has it at start: none (no print system
// reaches a 32-bit Wine here).
TEST(Printer, WithoutPrintersItSaysSoPlainly) {
  TPrinter printer;
  if (printer.HasPrinters()) GTEST_SKIP() << "this prefix has a printer: " << printer.Printers()->Get(0);
  EXPECT_EQ(printer.Printers()->Count(), 0);
  EXPECT_EQ(printer.GetPrinterIndex(), -1);
  EXPECT_EQ(printer.PrinterName(), "");
  try {
    printer.BeginDoc();
    FAIL() << "a document began without a printer";
  } catch (const EPrinter& e) {
    EXPECT_STREQ(e.what(), "No printer is installed");
  }
  EXPECT_FALSE(printer.Printing());
  EXPECT_THROW(printer.Canvas(), EPrinter);
  EXPECT_THROW(printer.PageWidth(), EPrinter);
  EXPECT_THROW(printer.SetPrinterIndex(0), EPrinter);
  EXPECT_THROW(printer.EndDoc(), EPrinter);
}

// A printer description for the PostScript driver: two page sizes and a font.
const char kTestPpd[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: English\n*LanguageLevel: \"2\"\n"
    "*ColorDevice: False\n*DefaultColorSpace: Gray\n*ModelName: \"Layer Test\"\n*NickName: \"Layer Test\"\n"
    "*DefaultResolution: 300dpi\n"
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
    "*PageSize Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 18 577 824\"\n"
    "*ImageableArea Letter/Letter: \"18 18 594 774\"\n"
    "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n*PaperDimension Letter/Letter: \"612 792\"\n"
    "*DefaultFont: Courier\n*Font Courier: Standard \"(002.004)\" Standard ROM\n";

// Installs the system's PostScript driver and a printer on the file port, for
// the length of a test (this test has a prefix of its own).
class InstalledPrinter {
 public:
  explicit InstalledPrinter(const char* name) {
    // The driver reads its description from the drivers' folder.
    char dir[MAX_PATH] = "";
    DWORD size = 0;
    GetPrinterDriverDirectoryA(nullptr, const_cast<char*>("Windows NT x86"), 1, reinterpret_cast<BYTE*>(dir),
                               sizeof dir, &size);
    const std::string ppd = std::string(dir) + "\\layertest.ppd";
    std::ofstream(ppd, std::ios::binary) << kTestPpd;
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>("Wine PostScript Driver");
    driver.pEnvironment = const_cast<char*>("Windows NT x86");
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(ppd.c_str());
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES) &&
        GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED) {
      error_ = GetLastError();
      what_ = "driver";
      return;
    }
    PRINTER_INFO_2A info{};
    info.pPrinterName = const_cast<char*>(name);
    info.pPortName = const_cast<char*>("FILE:");
    info.pDriverName = driver.pName;
    info.pPrintProcessor = const_cast<char*>("WinPrint");
    info.pDatatype = const_cast<char*>("RAW");
    handle_ = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!handle_) {
      error_ = GetLastError();
      what_ = "printer";
    }
  }
  ~InstalledPrinter() {
    if (!handle_) return;
    DeletePrinter(handle_);
    ClosePrinter(handle_);
  }
  bool Installed() const { return handle_ != nullptr; }
  std::string Why() const { return what_ + " error " + std::to_string(error_); }

 private:
  HANDLE handle_ = nullptr;
  DWORD error_ = 0;
  std::string what_;
};

TEST(Printer, APagePrintedToAFileHoldsWhatTheCanvasDrew) {
  InstalledPrinter installed("Layer Test Printer");
  if (!installed.Installed()) GTEST_SKIP() << "no printer can be installed here: " << installed.Why();
  TPrinter printer;
  const int index = printer.Printers()->IndexOf("Layer Test Printer");
  ASSERT_GE(index, 0);
  printer.SetPrinterIndex(index);
  EXPECT_EQ(printer.PrinterName(), "Layer Test Printer");
  printer.Title = "Layer test 1.0";
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string file = std::string(temp) + "layer-print-test.ps";
  DeleteFileA(file.c_str());
  printer.OutputFile = file;

  printer.SetOrientation(poPortrait);
  const int portraitWidth = printer.PageWidth();
  const int portraitHeight = printer.PageHeight();
  EXPECT_GT(portraitHeight, portraitWidth);
  printer.SetOrientation(poLandscape);
  EXPECT_EQ(printer.PageWidth(), portraitHeight);

  printer.BeginDoc();
  EXPECT_TRUE(printer.Printing());
  printer.Canvas()->TextOut(100, 100, "Hello from the first page");
  printer.NewPage();
  EXPECT_EQ(printer.PageNumber(), 2);
  printer.Canvas()->Rectangle(100, 100, 400, 300);
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());

  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.substr(0, 4), "%!PS");
  EXPECT_NE(text.find("Layer test 1.0"), std::string::npos);
  EXPECT_NE(text.find("%%Pages: 2"), std::string::npos) << text.substr(0, 400);
  in.close();
  DeleteFileA(file.c_str());

  // An aborted document is no document.
  printer.BeginDoc();
  printer.Abort();
  EXPECT_TRUE(printer.Aborted());
  EXPECT_FALSE(printer.Printing());
}

}  // namespace
