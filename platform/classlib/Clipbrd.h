// The clipboard: text, pictures and the program's registered formats.
#pragma once

#include <string>
#include <vector>

#include "classlib/Graphics.h"
#include "classlib/SysUtils.h"

namespace classlib {

class EClipboardError : public Exception {
 public:
  using Exception::Exception;
};

// A registered clipboard format by its name (the same number in every program).
UINT RegisterClipboardFormatName(const std::string& name);

class TClipboard : public TPersistent {
 public:
  TClipboard() = default;
  ~TClipboard() override;

  // Open/Close nest; everything set between them goes on the clipboard at once.
  void Open();
  void Close();
  void Clear();

  std::string GetAsText();
  void SetAsText(const std::string& text);
  bool HasFormat(UINT format);
  int FormatCount();
  UINT Formats(int index);

  // A picture or graphic in the format its class registered with the
  // picture (other images as a bitmap too), or from the clipboard into one.
  void Assign(TPersistent* source) override;
  // Raw data of any format, registered formats included.
  void SetBuffer(UINT format, const void* data, size_t size);
  std::string GetBuffer(UINT format);
  HANDLE GetAsHandle(UINT format);
  // Takes ownership of the global memory or GDI handle.
  void SetAsHandle(UINT format, HANDLE value);

 protected:
  void AssignTo(TPersistent* dest) override;

 private:
  void Adding();
  HWND FWindow = nullptr;
  int FOpenRefCount = 0;
  bool FEmptied = false;
};

// The program's clipboard object.
TClipboard* Clipboard();

}  // namespace classlib
