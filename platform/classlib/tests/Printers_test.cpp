// The printer over the spooler: what it says without a printer, and a page
// printed to a file through a printer the test installs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "classlib/Printers.h"
#include "testprinter.h"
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

TEST(Printer, APagePrintedToAFileHoldsWhatTheCanvasDrew) {
  wintest::InstalledPrinter installed("Layer Test Printer");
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
