// CFile and CStdioFile over the C library's streams.
//
// Files are always opened as bytes; CStdioFile does the text translation
// itself, the same on every platform: reading ends a line at LF and drops one
// CR before it (a 0x1A byte or a NUL is data, never an end of file), writing
// in text mode turns every LF into CR LF.
#pragma once

#include <cstdio>
#include <string>

#include "AfxString.h"

class CFileException {
 public:
  enum Cause {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };

  int m_cause = none;
  int m_lOsError = 0;
  CString m_strFileName;

  void Set(int cause, int osError, const CString& fileName) {
    m_cause = cause;
    m_lOsError = osError;
    m_strFileName = fileName;
  }
  // The cause from a C library error number.
  static int CauseFromErrno(int error);
};

class CFile {
 public:
  enum OpenFlags : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    // With modeCreate: fails when the file exists already, so that a
    // temporary name never takes over a file someone else made.
    modeCreateNew = 0x0100,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };

  CFile() = default;
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // False (and `error` filled when given) when the file cannot be opened.
  virtual bool Open(const CString& path, unsigned flags, CFileException* error = nullptr);
  virtual void Close();
  bool IsOpen() const { return m_stream != nullptr; }
  const CString& GetFilePath() const { return m_path; }

  // The number of bytes read; fewer than asked only at the end of the file.
  unsigned Read(void* buffer, unsigned count);
  // False when not every byte could be written.
  bool Write(const void* buffer, unsigned count);
  bool Flush();

  // Removes the file; false (and `error` filled) when that fails.
  static bool Remove(const CString& path, CFileException* error = nullptr);
  // Moves `from` over `to`, replacing `to` when it exists.
  static bool Replace(const CString& from, const CString& to, CFileException* error = nullptr);

 protected:
  std::FILE* m_stream = nullptr;
  CString m_path;
  unsigned m_flags = 0;
  // Bytes read ahead from the stream and not handed out yet.
  std::string m_ahead;
  size_t m_aheadPos = 0;
  bool FillAhead();
};

class CStdioFile : public CFile {
 public:
  CStdioFile() = default;

  bool Open(const CString& path, unsigned flags, CFileException* error = nullptr) override;

  // The next line without its line end; false at the end of the file.
  bool ReadString(CString& line);
  // Writes `text`; in text mode each LF goes out as CR LF.
  bool WriteString(const CString& text);

 private:
  bool m_text = true;
};

// Writes `text` to `path` through a temporary file beside it that then
// replaces the target, so that a failed write leaves the old file whole.
// With `textMode` each LF is written as CR LF.
bool AfxWriteFileReplacing(const CString& path, const CString& text, bool textMode,
                           CFileException* error = nullptr);
