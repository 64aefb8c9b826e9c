// A holder of one open registry key, closed with the holder; and the keys
// of the birthday reminder.
#pragma once

#include "AfxWin.h"

inline constexpr const char* kProgramKey = "SOFTWARE\\Nightloom\\BirthdayReminder";
inline constexpr const char* kProgramsKey = "SOFTWARE\\Nightloom\\Programs";
inline constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kRunValue = "RAZirevozoDizarera";

class CRegistryKey {
 public:
  CRegistryKey() = default;
  ~CRegistryKey() { Close(); }
  CRegistryKey(const CRegistryKey&) = delete;
  CRegistryKey& operator=(const CRegistryKey&) = delete;

  // Opens an existing key (never creates one).
  bool Open(HKEY root, const CString& path, REGSAM access = KEY_READ | KEY_WRITE);
  // Opens the key, creating it when missing.
  bool Create(HKEY root, const CString& path);
  bool SetString(const CString& text, const CString& name);
  // The value whole, whatever its type; false (and `text` empty) when it
  // does not exist.
  bool QueryString(CString& text, const CString& name);
  bool DeleteValue(const CString& name);
  void Close();
  HKEY Handle() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};
