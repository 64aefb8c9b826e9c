#include "AfxString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "AfxResource.h"

namespace {

size_t Clamp(int value, size_t limit) {
  if (value <= 0) return 0;
  return std::min(static_cast<size_t>(value), limit);
}

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

}  // namespace

char AfxLowerChar(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 0x20);
  // The accented capitals of code page 1252 (multiplication sign excepted)
  // and its four capitals outside that block.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 0x20);
  switch (c) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return ch;
  }
}

char AfxUpperChar(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 0x20);
  // 0xDF (sharp s) has no single-byte capital and stays as it is.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 0x20);
  switch (c) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return ch;
  }
}

CString::CString(const char* text, int length) {
  if (text && length > 0) m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
  if (repeat > 0) m_text.assign(static_cast<size_t>(repeat), ch);
}

char CString::GetAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_text.size()) return '\0';
  return m_text[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
  if (index >= 0 && static_cast<size_t>(index) < m_text.size()) m_text[static_cast<size_t>(index)] = ch;
}

int CString::Find(char ch, int start) const {
  if (start < 0) start = 0;
  const size_t at = m_text.find(ch, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const CString& sub, int start) const {
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) > m_text.size()) return -1;
  const size_t at = m_text.find(sub.m_text, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
  const size_t at = m_text.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  const size_t from = Clamp(first, m_text.size());
  return CString(m_text.substr(from, Clamp(count, m_text.size() - from)));
}

CString CString::Left(int count) const { return CString(m_text.substr(0, Clamp(count, m_text.size()))); }

CString CString::Right(int count) const {
  const size_t n = Clamp(count, m_text.size());
  return CString(m_text.substr(m_text.size() - n));
}

int CString::Insert(int index, char ch) { return Insert(index, CString(ch)); }

int CString::Insert(int index, const CString& text) {
  m_text.insert(Clamp(index, m_text.size()), text.m_text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index >= 0 && static_cast<size_t>(index) < m_text.size())
    m_text.erase(static_cast<size_t>(index), Clamp(count, m_text.size() - static_cast<size_t>(index)));
  return GetLength();
}

int CString::Replace(char from, char to) {
  int n = 0;
  for (char& c : m_text) {
    if (c == from) {
      c = to;
      ++n;
    }
  }
  return n;
}

int CString::Replace(const CString& from, const CString& to) {
  if (from.m_text.empty()) return 0;
  int n = 0;
  std::string out;
  size_t pos = 0;
  for (size_t at; (at = m_text.find(from.m_text, pos)) != std::string::npos; pos = at + from.m_text.size()) {
    out.append(m_text, pos, at - pos);
    out += to.m_text;
    ++n;
  }
  if (n == 0) return 0;
  out.append(m_text, pos, std::string::npos);
  m_text = std::move(out);
  return n;
}

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_text.size() && IsBlank(m_text[i])) ++i;
  m_text.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_text.size();
  while (n > 0 && IsBlank(m_text[n - 1])) --n;
  m_text.resize(n);
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::MakeLower() {
  for (char& c : m_text) c = AfxLowerChar(c);
  return *this;
}

CString& CString::MakeUpper() {
  for (char& c : m_text) c = AfxUpperChar(c);
  return *this;
}

int CString::Compare(const CString& other) const {
  const int r = m_text.compare(other.m_text);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const CString& other) const {
  const size_t n = std::min(m_text.size(), other.m_text.size());
  for (size_t i = 0; i < n; ++i) {
    const auto a = static_cast<unsigned char>(AfxLowerChar(m_text[i]));
    const auto b = static_cast<unsigned char>(AfxLowerChar(other.m_text[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  if (m_text.size() == other.m_text.size()) return 0;
  return m_text.size() < other.m_text.size() ? -1 : 1;
}

bool CString::LoadString(unsigned id) { return AfxLoadString(id, *this); }

void CString::FormatRaw(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n <= 0) {
    m_text.clear();
    va_end(again);
    return;
  }
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, again);
  va_end(again);
  out.resize(static_cast<size_t>(n));
  m_text = std::move(out);
}
