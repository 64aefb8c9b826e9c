// Settings files of the INI kind.
//
// TIniFile follows the system's profile functions in what it reads and
// writes: section and key names without regard to case, values trimmed, one
// pair of surrounding double or single quotes stripped on reading, every
// other line of the file kept as it is. It does not call them: it reads the
// file once and, when a value changes, writes the whole file to a temporary
// file that then replaces the old one. All TIniFile objects of a process that
// name the same file share what was read, and a write first takes in what
// another program changed meanwhile. TMemIniFile reads the same way but
// writes only at UpdateFile. No Windows header.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "classlib/Classes.h"

namespace classlib {

class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr const char* SIniFileWriteError = "Unable to write to %s";

class TCustomIniFile : public TObject {
 public:
  explicit TCustomIniFile(std::string FileName) : fileName_(std::move(FileName)) {}

  const std::string& FileName() const { return fileName_; }

  virtual std::string ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default) = 0;
  virtual void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) = 0;
  // Decimal (or "$"/"0x" hexadecimal); anything else gives the default.
  virtual int ReadInteger(const std::string& Section, const std::string& Ident, int Default);
  virtual void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  // Any non-zero number is true; written as "1" and "0".
  virtual bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);
  virtual void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

  // The key names of a section, in file order.
  virtual void ReadSection(const std::string& Section, TStrings* Strings) = 0;
  virtual void ReadSections(TStrings* Strings) = 0;
  // "name=value" lines of a section, in file order.
  virtual void ReadSectionValues(const std::string& Section, TStrings* Strings);
  virtual void EraseSection(const std::string& Section) = 0;
  virtual void DeleteKey(const std::string& Section, const std::string& Ident) = 0;
  virtual void UpdateFile() = 0;
  virtual bool SectionExists(const std::string& Section);
  virtual bool ValueExists(const std::string& Section, const std::string& Ident);

 protected:
  std::string fileName_;
};

namespace ini_detail {
class Document;
// Replaces the lines of `strings` with `items` inside one update.
void FillStrings(TStrings* strings, const std::vector<std::string>& items);
}  // namespace ini_detail

class TIniFile : public TCustomIniFile {
 public:
  // A name without a folder stands for a file in the Windows folder, as the
  // profile functions take it (natively: the current folder).
  explicit TIniFile(const std::string& FileName);
  ~TIniFile() override;

  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) override;
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
  void ReadSection(const std::string& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void EraseSection(const std::string& Section) override;
  void DeleteKey(const std::string& Section, const std::string& Ident) override;
  // Writes are immediate; this only takes in changes made by others.
  void UpdateFile() override;

 private:
  // Writes the file after a change; on failure memory goes back to what the file holds.
  void Commit(bool changed);
  std::shared_ptr<ini_detail::Document> doc_;
};

class TMemIniFile : public TCustomIniFile {
 public:
  explicit TMemIniFile(const std::string& FileName);
  ~TMemIniFile() override;

  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) override;
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) override;
  void ReadSection(const std::string& Section, TStrings* Strings) override;
  void ReadSections(TStrings* Strings) override;
  void EraseSection(const std::string& Section) override;
  void DeleteKey(const std::string& Section, const std::string& Ident) override;
  // Writes the file (temporary file, then replace) when something changed.
  void UpdateFile() override;
  // Forgets the changes and reads the file again.
  void Reload();
  // The whole content as the file holds it (CR LF lines), and its
  // replacement (as if the file held `Text`; written at UpdateFile).
  std::string GetText() const;
  void SetText(std::string_view Text);

 private:
  std::unique_ptr<ini_detail::Document> doc_;
  bool dirty_ = false;
};

}  // namespace classlib
