// Finding files, and a file's size, date and state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <classlib/SysUtils.h>

namespace dialora {

// A file's name, last-write time and size; a missing file has time 0 and size -1.
struct TFileState {
  std::string Name;
  classlib::TDateTime Date = 0;
  std::int32_t Size = -1;
};

using TSearchCallback = std::function<void(const classlib::TSearchRec& found, const std::string& folder)>;

// Calls `callback` for the matches of `mask` in `folder` (the current folder
// when empty) and, with `subfolders`, below it; without `all` it stops at the
// first match. Returns the number of matches.
int SearchFiles(const std::string& mask, int attributes, const std::string& folder,
                const TSearchCallback& callback, bool all, bool subfolders);

// Raises EInOutError when the file cannot be opened for reading.
std::int64_t FileSizeOf(const std::string& name);
classlib::TDateTime FileDateOf(const std::string& name);
TFileState GetFileState(const std::string& name);

}  // namespace dialora
