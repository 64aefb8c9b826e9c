#include "GenLog.h"

#include <memory>

#include "gen_misc.h"

namespace dialora {

using namespace classlib;

void TGenLog::Add(const std::string& text) {
  if (!Active) return;
  bool allow = true;
  if (OnLog) OnLog(this, text, allow);
  if (!allow) return;
  std::string line = LinePrefix;
  if (DatePrefix) line += DateToStr(Now()) + " ";
  if (TimePrefix) line += TimeToStr(Now()) + " ";
  line += text;
  Lines.Add(line);
  if (OnAfterLog) OnAfterLog(this, line);
  Pending = true;
  if (MaxLines > 0 && Lines.Count() > MaxLines) Flush(true);
}

void TGenLog::AddFrom(const TObject* sender, const std::string& text) {
  Add(sender ? "(" + sender->ClassName() + ") " + text : "(nil object) " + text);
}

void TGenLog::Flush(bool write) {
  if (write)
    WriteToFile();
  else
    Pending = false;
  if (!Pending) Lines.Clear();
}

std::string TGenLog::LogFileName() const {
  return FileName.empty() ? ChangeFileExt(ParamStr(0), ".log") : FileName;
}

void TGenLog::WriteToFile() {
  if (!Active || !Pending) return;
  const std::string name = LogFileName();
  // A failure keeps the lines for the next try, but is told only once until a
  // write succeeds again: a log that fills while it cannot be written would
  // otherwise show the same box for every line.
  auto fail = [&](const char* what) {
    if (ShowErrors && !FFailureShown)
      ShowRecordsMessage(name + " Log error: " + what, TMessageKind::Error, TMessageButtons::OK);
    FFailureShown = true;
  };
  std::unique_ptr<TFileStream> file;
  std::int64_t start = 0;
  try {
    if (Overwrite || !FileExists(name)) {
      file = std::make_unique<TFileStream>(name, fmCreate);
    } else {
      file = std::make_unique<TFileStream>(name, fmOpenWrite | fmShareDenyWrite);
      start = file->Seek(0, soEnd);
    }
  } catch (const Exception&) {
    fail("Cannot REWRITE");
    return;
  }
  try {
    std::string bytes;
    for (int i = 0; i < Lines.Count(); ++i) bytes += Lines[i] + "\r\n";
    bytes += Separator + "\r\n\r\n";
    file->WriteBuffer(bytes.data(), int(bytes.size()));
    Pending = false;
    FFailureShown = false;
  } catch (const Exception&) {
    // What was written of the kept lines goes again, so the next try must not
    // find half of them already there.
    try {
      file->SetSize(start);
    } catch (const Exception&) {
    }
    fail("Cannot SAVE");
  }
}

}  // namespace dialora
