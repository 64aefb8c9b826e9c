#include "FileUtil.h"

#include <classlib/SysUtils.h>

namespace dialora {

using namespace classlib;

bool FolderExists(const std::string& path) { return DirectoryExists(path); }

bool ContainsAnyChar(std::string_view text, std::string_view chars) {
  return text.find_first_of(chars) != std::string_view::npos;
}

// Brackets are legal in Windows names (copies are often named "a[1].txt"),
// so only the characters the system refuses count.
bool IsValidFileName(std::string_view name) { return !name.empty() && !ContainsAnyChar(name, "<>\"|"); }

namespace {
bool FindEntry(const std::string& path, TSearchRec& rec) {
  const bool found = FindFirst(path, faAnyFile, rec) == 0;
  FindClose(rec);
  return found;
}
}  // namespace

std::string GetLongFileName(const std::string& path) {
  TSearchRec rec;
  if (!FindEntry(path, rec)) return {};
  return rec.Name.empty() ? rec.AlternateName : rec.Name;
}

std::string GetShortFileName(const std::string& path) {
  TSearchRec rec;
  if (!FindEntry(path, rec)) return {};
  return rec.AlternateName.empty() ? rec.Name : rec.AlternateName;
}

}  // namespace dialora
