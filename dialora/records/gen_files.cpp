#include "gen_files.h"

#include <classlib/Classes.h>

namespace dialora {

using namespace classlib;

int SearchFiles(const std::string& mask, int attributes, const std::string& folder,
                const TSearchCallback& callback, bool all, bool subfolders) {
  const std::string base = IncludeTrailingBackslash(folder.empty() ? GetCurrentDir() : folder);
  int count = 0;
  TSearchRec found;
  if (FindFirst(base + mask, attributes, found) == 0) {
    do {
      if (callback) callback(found, base);
      ++count;
    } while ((all || count == 0) && FindNext(found) == 0);
    FindClose(found);
  }
  if (!subfolders || (!all && count > 0)) return count;
  if (FindFirst(base + "*", faDirectory, found) == 0) {
    do {
      if ((found.Attr & faDirectory) == 0 || found.Name == "." || found.Name == "..") continue;
      count += SearchFiles(mask, attributes, base + found.Name, callback, all, true);
      if (!all && count > 0) break;
    } while (FindNext(found) == 0);
    FindClose(found);
  }
  return count;
}

std::int64_t FileSizeOf(const std::string& name) {
  try {
    TFileStream file(name, fmOpenRead | fmShareDenyNone);
    return file.Size();
  } catch (const EFileStreamError& e) {
    throw EInOutError(e.Message, int(GetLastOSError()));
  }
}

TDateTime FileDateOf(const std::string& name) { return FileDateToDateTime(FileAge(name)); }

TFileState GetFileState(const std::string& name) {
  TFileState state;
  state.Name = name;
  if (!FileExists(name)) return state;
  state.Date = FileDateOf(name);
  state.Size = std::int32_t(FileSizeOf(name));
  return state;
}

}  // namespace dialora
