// CString: single-byte ANSI text (code page 1252) in a std::string, with the
// 0-based member operations of the MFC-style layer. Every position and count
// is clamped to the text, so no operation reads or writes outside it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class CString {
 public:
  CString() = default;
  CString(const char* text) : m_text(text ? text : "") {}
  CString(const char* text, int length);
  CString(std::string text) : m_text(std::move(text)) {}
  CString(std::string_view text) : m_text(text) {}
  CString(char ch, int repeat = 1);

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  const char* GetString() const { return m_text.c_str(); }
  const std::string& Str() const { return m_text; }
  std::string& Str() { return m_text; }

  // Out of range reads give '\0' rather than touching memory outside the text.
  char GetAt(int index) const;
  void SetAt(int index, char ch);
  char operator[](int index) const { return GetAt(index); }

  // -1 when not found; `start` beyond the text finds nothing.
  int Find(char ch, int start = 0) const;
  int Find(const CString& sub, int start = 0) const;
  int ReverseFind(char ch) const;

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;

  // Both return the new length; an index beyond the end appends (Insert) or
  // does nothing (Delete).
  int Insert(int index, char ch);
  int Insert(int index, const CString& text);
  int Delete(int index, int count = 1);
  // The number of replaced occurrences; an empty `from` replaces nothing.
  int Replace(char from, char to);
  int Replace(const CString& from, const CString& to);

  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim();
  // Case folding follows code page 1252, the same on every platform, so that
  // "GROSSMUTTER" and "Großmutter" style words fold alike everywhere.
  CString& MakeLower();
  CString& MakeUpper();

  int Compare(const CString& other) const;
  int CompareNoCase(const CString& other) const;

  // Loads string resource `id` in the layer's resource language; empty and
  // false when there is none.
  bool LoadString(unsigned id);

  // printf directives; CString and std::string arguments are passed as text.
  template <class... Args>
  void Format(const char* format, const Args&... args) {
    FormatRaw(format, PassArg(args)...);
  }
  template <class... Args>
  void AppendFormat(const char* format, const Args&... args) {
    CString more;
    more.Format(format, args...);
    m_text += more.m_text;
  }

  CString& operator+=(const CString& more) { m_text += more.m_text; return *this; }
  CString& operator+=(const char* more) { if (more) m_text += more; return *this; }
  CString& operator+=(char ch) { m_text += ch; return *this; }

  friend CString operator+(CString a, const CString& b) { a += b; return a; }
  friend CString operator+(CString a, const char* b) { a += b; return a; }
  friend CString operator+(const char* a, const CString& b) { return CString(a) += b; }
  friend CString operator+(CString a, char b) { a += b; return a; }
  friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

 private:
  static const char* PassArg(const CString& s) { return s.GetString(); }
  static const char* PassArg(const std::string& s) { return s.c_str(); }
  template <class T>
  static const T& PassArg(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "Format takes text, numbers and pointers");
    return value;
  }
  void FormatRaw(const char* format, ...);

  std::string m_text;
};

// Code page 1252 case folding of one byte, as CString uses it.
char AfxLowerChar(char ch);
char AfxUpperChar(char ch);
