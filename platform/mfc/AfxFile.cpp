#include "AfxFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <share.h>
#else
#include <unistd.h>
#endif

#include "AfxHost.h"

namespace {

constexpr size_t kReadChunk = 64 * 1024;

const char* StdioMode(unsigned flags) {
  const bool write = (flags & (CFile::modeWrite | CFile::modeReadWrite)) != 0;
  const bool both = (flags & CFile::modeReadWrite) != 0;
  const bool create = (flags & CFile::modeCreate) != 0;
  const bool keep = (flags & CFile::modeNoTruncate) != 0;
  if (!write) return "rb";
  if (create && !keep) return both ? "w+b" : "wb";
  if (create && keep) return both ? "a+b" : "ab";
  return "r+b";
}

// A file made here and now, never one that was there before.
std::FILE* CreateNewStream(const CString& path, unsigned flags) {
  const bool both = (flags & CFile::modeReadWrite) != 0;
  const int access = both ? O_RDWR : O_WRONLY;
#ifdef _WIN32
  const int fd = _sopen(path.GetString(), _O_CREAT | _O_EXCL | _O_BINARY | access, _SH_DENYRW, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* stream = _fdopen(fd, both ? "w+b" : "wb");
  if (!stream) _close(fd);
#else
  const int fd = open(path.GetString(), O_CREAT | O_EXCL | access, 0666);
  if (fd < 0) return nullptr;
  std::FILE* stream = fdopen(fd, both ? "w+b" : "wb");
  if (!stream) close(fd);
#endif
  return stream;
}

unsigned long ProcessId() {
#ifdef _WIN32
  return static_cast<unsigned long>(_getpid());
#else
  return static_cast<unsigned long>(getpid());
#endif
}

std::FILE* OpenStream(const CString& path, unsigned flags) {
  if ((flags & CFile::modeCreateNew) && (flags & CFile::modeCreate)) return CreateNewStream(path, flags);
  const char* mode = StdioMode(flags);
#ifdef _WIN32
  int share = _SH_DENYNO;
  switch (flags & 0x70) {
    case CFile::shareExclusive: share = _SH_DENYRW; break;
    case CFile::shareDenyWrite: share = _SH_DENYWR; break;
    case CFile::shareDenyRead: share = _SH_DENYRD; break;
    default: break;
  }
  return _fsopen(path.GetString(), mode, share);
#else
  return std::fopen(path.GetString(), mode);
#endif
}

}  // namespace

int CFileException::CauseFromErrno(int error) {
  switch (error) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return accessDenied;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return badPath;
    case ENOSPC: return diskFull;
    case EIO: return hardIO;
    default: return genericException;
  }
}

CFile::~CFile() { Close(); }

bool CFile::Open(const CString& path, unsigned flags, CFileException* error) {
  Close();
  errno = 0;
  m_stream = OpenStream(path, flags);
  if (!m_stream) {
    const int os = errno;
    if (error) error->Set(CFileException::CauseFromErrno(os), os, path);
    return false;
  }
  m_path = path;
  m_flags = flags;
  m_ahead.clear();
  m_aheadPos = 0;
  if (error) error->Set(CFileException::none, 0, path);
  return true;
}

void CFile::Close() {
  if (m_stream) std::fclose(m_stream);
  m_stream = nullptr;
  m_ahead.clear();
  m_aheadPos = 0;
}

bool CFile::FillAhead() {
  if (!m_stream) return false;
  if (m_aheadPos < m_ahead.size()) return true;
  m_ahead.resize(kReadChunk);
  const size_t n = std::fread(m_ahead.data(), 1, m_ahead.size(), m_stream);
  m_ahead.resize(n);
  m_aheadPos = 0;
  return n > 0;
}

unsigned CFile::Read(void* buffer, unsigned count) {
  auto* out = static_cast<char*>(buffer);
  unsigned done = 0;
  while (done < count && FillAhead()) {
    const size_t n = std::min<size_t>(count - done, m_ahead.size() - m_aheadPos);
    std::memcpy(out + done, m_ahead.data() + m_aheadPos, n);
    m_aheadPos += n;
    done += static_cast<unsigned>(n);
  }
  return done;
}

bool CFile::Write(const void* buffer, unsigned count) {
  if (!m_stream) return false;
  return count == 0 || std::fwrite(buffer, 1, count, m_stream) == count;
}

bool CFile::Flush() { return m_stream && std::fflush(m_stream) == 0; }

bool CFile::Remove(const CString& path, CFileException* error) {
  errno = 0;
  if (std::remove(path.GetString()) == 0) return true;
  const int os = errno;
  if (error) error->Set(CFileException::CauseFromErrno(os), os, path);
  return false;
}

bool CFile::Replace(const CString& from, const CString& to, CFileException* error) {
  int os = 0;
  if (AfxHostReplaceFile(from.Str(), to.Str(), os)) return true;
  if (error) error->Set(CFileException::accessDenied, os, to);
  return false;
}

bool CStdioFile::Open(const CString& path, unsigned flags, CFileException* error) {
  m_text = (flags & typeBinary) == 0;
  return CFile::Open(path, flags, error);
}

bool CStdioFile::ReadString(CString& line) {
  std::string& out = line.Str();
  out.clear();
  bool any = false;
  while (FillAhead()) {
    any = true;
    const char* begin = m_ahead.data() + m_aheadPos;
    const size_t left = m_ahead.size() - m_aheadPos;
    const void* lf = std::memchr(begin, '\n', left);
    if (!lf) {
      out.append(begin, left);
      m_aheadPos = m_ahead.size();
      continue;
    }
    const size_t n = static_cast<size_t>(static_cast<const char*>(lf) - begin);
    out.append(begin, n);
    m_aheadPos += n + 1;
    if (m_text && !out.empty() && out.back() == '\r') out.pop_back();
    return true;
  }
  return any;
}

bool CStdioFile::WriteString(const CString& text) {
  const std::string& s = text.Str();
  if (!m_text) return Write(s.data(), static_cast<unsigned>(s.size()));
  std::string out;
  out.reserve(s.size() + s.size() / 16);
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return Write(out.data(), static_cast<unsigned>(out.size()));
}

bool AfxWriteFileReplacing(const CString& path, const CString& text, bool textMode, CFileException* error) {
  // The temporary file lies beside the target, so that the replacement is a
  // rename on one volume; its name is one no file has yet, so that neither a
  // user's file nor another instance's write is taken over.
  static std::atomic<unsigned> serial{0};
  const unsigned long long clock =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  CString temp;
  {
    CStdioFile file;
    bool opened = false;
    for (int attempt = 0; attempt < 100 && !opened; ++attempt) {
      temp.Format("%s.%lx-%x-%llx.tmp", path.GetString(), ProcessId(), serial++, clock & 0xFFFFFF);
      errno = 0;
      opened = file.Open(temp, CFile::modeCreate | CFile::modeCreateNew | CFile::modeWrite |
                                   CFile::shareExclusive | (textMode ? CFile::typeText : CFile::typeBinary),
                         error);
      if (!opened && errno != EEXIST) break;
    }
    if (!opened) {
      if (error) error->m_strFileName = path;
      return false;
    }
    const bool written = file.WriteString(text) && file.Flush();
    const int os = errno;
    file.Close();
    if (!written) {
      if (error) error->Set(CFileException::CauseFromErrno(os), os, path);
      CFile::Remove(temp);
      return false;
    }
  }
  if (CFile::Replace(temp, path, error)) return true;
  CFile::Remove(temp);
  return false;
}
