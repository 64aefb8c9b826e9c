#include "classlib/FileCtrl.h"

#include <vector>

#include "classlib/Graphics.h"
#include "classlib/SysUtils.h"

namespace classlib {

std::string MinimizeName(const std::string& fileName, TCanvas* canvas, int maxWidth) {
  if (canvas->TextWidth(fileName) <= maxWidth) return fileName;
  const std::string drive = ExtractFileDrive(fileName);
  const std::string name = ExtractFileName(fileName);
  std::string folders = fileName.substr(drive.size(), fileName.size() - drive.size() - name.size());
  if (!folders.empty() && folders.front() == '\\') folders.erase(0, 1);
  if (drive.empty() && folders.empty()) return fileName;
  std::string result = fileName;
  while (canvas->TextWidth(result) > maxWidth) {
    if (!folders.empty()) {
      const std::size_t cut = folders.find('\\');
      folders = cut == std::string::npos ? std::string() : folders.substr(cut + 1);
      result = drive + "\\...\\" + folders + name;
    } else if (result != "...\\" + name) {
      result = "...\\" + name;
    } else {
      break;
    }
  }
  return result;
}

}  // namespace classlib
