// A printer that a test installs for its own length: the system's
// PostScript driver on the file port, so pages land in a file.
#pragma once

#include <fstream>
#include <string>

#include <windows.h>
#include <winspool.h>

namespace wintest {

// A printer description for the PostScript driver: two page sizes and a font.
inline const char kTestPpd[] =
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

}  // namespace wintest
