// A buffered text log that appends to a file.
#pragma once

#include <functional>
#include <string>

#include <classlib/Classes.h>

namespace dialora {

class TGenLog;
using TGenLogEvent = std::function<void(TGenLog* sender, const std::string& line, bool& allow)>;
using TGenLogAfterEvent = std::function<void(TGenLog* sender, const std::string& line)>;

class TGenLog : public classlib::TObject {
 public:
  bool Active = true;
  int MaxLines = 0;  // buffered lines before the log writes itself out; 0: no limit
  classlib::TStringList Lines;
  std::string FileName;  // empty: the program's path with the extension ".log"
  bool DatePrefix = false;
  bool TimePrefix = false;
  bool Pending = false;
  std::string LinePrefix;
  std::string Separator;
  bool Overwrite = false;
  bool ShowErrors = true;
  TGenLogEvent OnLog;
  TGenLogAfterEvent OnAfterLog;

  void Add(const std::string& text);
  void AddFrom(const classlib::TObject* sender, const std::string& text);
  void Flush(bool write);
  void WriteToFile();
  std::string LogFileName() const;

 private:
  bool FFailureShown = false;  // the current failure to write has been told
};

}  // namespace dialora
