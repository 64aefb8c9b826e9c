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
  std::unique_ptr<TFileStream> file;
  try {
    if (Overwrite || !FileExists(name)) {
      file = std::make_unique<TFileStream>(name, fmCreate);
    } else {
      file = std::make_unique<TFileStream>(name, fmOpenWrite | fmShareDenyWrite);
      file->Seek(0, soEnd);
    }
  } catch (const Exception&) {
    if (ShowErrors)
      ShowRecordsMessage(name + " Log error: Cannot REWRITE", TMessageKind::Error, TMessageButtons::OK);
    return;
  }
  try {
    std::string bytes;
    for (int i = 0; i < Lines.Count(); ++i) bytes += Lines[i] + "\r\n";
    bytes += Separator + "\r\n\r\n";
    file->WriteBuffer(bytes.data(), int(bytes.size()));
    Pending = false;
  } catch (const Exception&) {
    if (ShowErrors)
      ShowRecordsMessage(name + " Log error: Cannot SAVE", TMessageKind::Error, TMessageButtons::OK);
  }
}

}  // namespace dialora
