#include "RegistryKey.h"

#include <vector>

bool CRegistryKey::Open(HKEY root, const CString& path, REGSAM access) {
  Close();
  if (RegOpenKeyExA(root, path.GetString(), 0, access, &m_key) == ERROR_SUCCESS) return true;
  // A key that may be read but not written still reads.
  if ((access & KEY_WRITE) && RegOpenKeyExA(root, path.GetString(), 0, KEY_READ, &m_key) == ERROR_SUCCESS)
    return true;
  m_key = nullptr;
  return false;
}

bool CRegistryKey::Create(HKEY root, const CString& path) {
  Close();
  if (RegCreateKeyExA(root, path.GetString(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr) ==
      ERROR_SUCCESS)
    return true;
  m_key = nullptr;
  return false;
}

bool CRegistryKey::SetString(const CString& text, const CString& name) {
  return m_key && RegSetValueExA(m_key, name.IsEmpty() ? nullptr : name.GetString(), 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(text.GetString()),
                                 static_cast<DWORD>(text.GetLength() + 1)) == ERROR_SUCCESS;
}

bool CRegistryKey::QueryString(CString& text, const CString& name) {
  text.Empty();
  if (!m_key) return false;
  const char* value = name.IsEmpty() ? nullptr : name.GetString();
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(m_key, value, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  std::vector<char> data(size + 1, '\0');
  if (size && RegQueryValueExA(m_key, value, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
                  ERROR_SUCCESS)
    return false;
  // A stored text may or may not carry its terminating zero.
  text = CString(data.data());
  return true;
}

bool CRegistryKey::DeleteValue(const CString& name) {
  return m_key && RegDeleteValueA(m_key, name.GetString()) == ERROR_SUCCESS;
}

void CRegistryKey::Close() {
  if (m_key) RegCloseKey(m_key);
  m_key = nullptr;
}
