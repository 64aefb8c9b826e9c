// The class library's streams.
#include <algorithm>
#include <cstring>
#include <limits>

#include "classlib/Classes.h"
#include "classlib/os.h"

namespace classlib {

// ---------------------------------------------------------------------------
// TStream

void TStream::ReadBuffer(void* buffer, int count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError(SReadError);
}

void TStream::WriteBuffer(const void* buffer, int count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError(SWriteError);
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  if (count <= 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  constexpr int kBufferSize = 64 * 1024;
  std::vector<char> buffer(static_cast<size_t>(std::min<std::int64_t>(count, kBufferSize)));
  const std::int64_t total = count;
  while (count > 0) {
    const int n = static_cast<int>(std::min<std::int64_t>(count, kBufferSize));
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    count -= n;
  }
  return total;
}

std::int64_t TStream::GetSize() {
  const std::int64_t pos = Seek(0, soCurrent);
  const std::int64_t size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::SetSize(std::int64_t) {}

// ---------------------------------------------------------------------------
// THandleStream, TFileStream

int THandleStream::Read(void* buffer, int count) {
  const int n = FileRead(handle_, buffer, count);
  return n < 0 ? 0 : n;
}

int THandleStream::Write(const void* buffer, int count) {
  const int n = FileWrite(handle_, buffer, count);
  return n < 0 ? 0 : n;
}

std::int64_t THandleStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  return FileSeek(handle_, offset, static_cast<int>(origin));
}

void THandleStream::SetSize(std::int64_t newSize) {
  Seek(newSize, soBeginning);
  if (!FileTruncate(handle_)) RaiseLastOSError();
}

namespace {

THandle OpenFile(const std::string& fileName, unsigned mode) {
  if ((mode & fmCreate) == fmCreate) {
    const THandle h = FileCreate(fileName, mode & 0xFF);
    if (h == InvalidHandle) {
      const unsigned error = GetLastOSError();
      throw EFCreateError(SFCreateError, {fileName, SysErrorMessage(error)});
    }
    return h;
  }
  const THandle h = FileOpen(fileName, mode);
  if (h == InvalidHandle) {
    const unsigned error = GetLastOSError();
    throw EFOpenError(SFOpenError, {fileName, SysErrorMessage(error)});
  }
  return h;
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName, unsigned mode)
    : THandleStream(OpenFile(fileName, mode)), FileName(fileName) {}

TFileStream::~TFileStream() { FileClose(handle_); }

TSafeFileStream::TSafeFileStream(const std::string& fileName)
    : THandleStream(OpenFile(fileName + ".~tmp", fmCreate | fmShareExclusive)),
      FileName(fileName),
      TempName(fileName + ".~tmp") {}

TSafeFileStream::~TSafeFileStream() {
  FileClose(handle_);
  if (!committed_) DeleteFile(TempName);
}

void TSafeFileStream::Commit() {
  if (!FileFlush(handle_)) throw EWriteError(SysErrorMessage(GetLastOSError()));
  FileClose(handle_);
  handle_ = InvalidHandle;
  if (!ReplaceFile(TempName, FileName)) {
    const unsigned error = GetLastOSError();
    throw EFCreateError(SFCreateError, {FileName, SysErrorMessage(error)});
  }
  committed_ = true;
}

// ---------------------------------------------------------------------------
// Memory streams

void TCustomMemoryStream::SetPointer(void* ptr, std::int64_t size) {
  memory_ = static_cast<char*>(ptr);
  size_ = size;
}

int TCustomMemoryStream::Read(void* buffer, int count) {
  if (position_ < 0 || count <= 0 || position_ >= size_) return 0;
  const int n = static_cast<int>(std::min<std::int64_t>(size_ - position_, count));
  std::memcpy(buffer, memory_ + position_, n);
  position_ += n;
  return n;
}

std::int64_t TCustomMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case soBeginning: position_ = offset; break;
    case soCurrent: position_ += offset; break;
    case soEnd: position_ = size_ + offset; break;
  }
  return position_;
}

void TCustomMemoryStream::SaveToStream(TStream& stream) {
  if (size_ > 0) stream.WriteBuffer(memory_, static_cast<int>(size_));
}

void TCustomMemoryStream::SaveToFile(const std::string& fileName) {
  TFileStream stream(fileName, fmCreate);
  SaveToStream(stream);
}

void TMemoryStream::SetSize(std::int64_t newSize) {
  if (newSize < 0 || static_cast<std::uint64_t>(newSize) > std::numeric_limits<std::int32_t>::max())
    throw EStreamError(SMemoryStreamError);
  try {
    data_.resize(static_cast<size_t>(newSize));
  } catch (const std::bad_alloc&) {
    throw EStreamError(SMemoryStreamError);
  }
  SetPointer(data_.data(), newSize);
  if (position_ > newSize) position_ = newSize;
}

int TMemoryStream::Write(const void* buffer, int count) {
  if (position_ < 0 || count <= 0) return 0;
  const std::int64_t end = position_ + count;
  if (end > size_) {
    const std::int64_t pos = position_;
    SetSize(end);
    position_ = pos;
  }
  std::memcpy(memory_ + position_, buffer, count);
  position_ = end;
  return count;
}

void TMemoryStream::Clear() {
  std::vector<char>().swap(data_);
  SetPointer(nullptr, 0);
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  stream.SetPosition(0);
  const std::int64_t size = stream.Size();
  SetSize(size);
  if (size > 0) stream.ReadBuffer(memory_, static_cast<int>(size));
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

// ---------------------------------------------------------------------------
// TStringStream

int TStringStream::Read(void* buffer, int count) {
  const std::int64_t size = static_cast<std::int64_t>(data_.size());
  if (position_ < 0 || count <= 0 || position_ >= size) return 0;
  const int n = static_cast<int>(std::min<std::int64_t>(size - position_, count));
  std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

int TStringStream::Write(const void* buffer, int count) {
  if (position_ < 0 || count <= 0) return 0;
  const size_t end = static_cast<size_t>(position_) + count;
  if (end > data_.size()) data_.resize(end, '\0');
  std::memcpy(data_.data() + position_, buffer, count);
  position_ = static_cast<std::int64_t>(end);
  return count;
}

std::int64_t TStringStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  switch (origin) {
    case soBeginning: position_ = offset; break;
    case soCurrent: position_ += offset; break;
    case soEnd: position_ = static_cast<std::int64_t>(data_.size()) + offset; break;
  }
  position_ = std::clamp<std::int64_t>(position_, 0, static_cast<std::int64_t>(data_.size()));
  return position_;
}

void TStringStream::SetSize(std::int64_t newSize) {
  data_.resize(static_cast<size_t>(std::max<std::int64_t>(newSize, 0)));
  if (position_ > newSize) position_ = static_cast<std::int64_t>(data_.size());
}

std::string TStringStream::ReadString(int count) {
  std::string s(static_cast<size_t>(std::max(count, 0)), '\0');
  s.resize(Read(s.data(), count));
  return s;
}

// ---------------------------------------------------------------------------
// Resources

namespace {
TFindResourceHInstanceHook g_findResourceHInstance = nullptr;
}

void SetFindResourceHInstanceHook(TFindResourceHInstanceHook hook) { g_findResourceHInstance = hook; }

THandle FindResourceHInstance(THandle instance) {
  return g_findResourceHInstance ? g_findResourceHInstance(instance) : instance;
}

THandle MainInstance() { return os::MainInstance(); }

namespace {

std::pair<const void*, std::size_t> LoadResourceData(THandle instance, std::string_view name, std::uintptr_t type) {
  const void* data = nullptr;
  std::size_t size = 0;
  if (!os::FindResourceData(instance, std::string(name), type, data, size)) throw EResNotFound(SResNotFound, {name});
  return {data, size};
}

}  // namespace

TResourceStream::TResourceStream(THandle instance, std::string_view resName, std::uintptr_t resType) {
  const auto [data, size] = LoadResourceData(instance, resName, resType);
  // Resource memory is read-only; Write refuses, so the cast never leads to a write.
  SetPointer(const_cast<void*>(data), static_cast<std::int64_t>(size));
}

TResourceStream::TResourceStream(THandle instance, std::string_view resName, std::string_view resType) {
  const std::string type(resType);
  const auto [data, size] = LoadResourceData(instance, resName, reinterpret_cast<std::uintptr_t>(type.c_str()));
  SetPointer(const_cast<void*>(data), static_cast<std::int64_t>(size));
}

TResourceStream::TResourceStream(std::string_view resName)
    : TResourceStream(FindResourceHInstance(MainInstance()), resName, RT_RCDATA_TYPE) {}

int TResourceStream::Write(const void*, int) { throw EStreamError(SCantWriteResourceStreamError); }

}  // namespace classlib
