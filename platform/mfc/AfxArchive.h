// CMemFile and CArchive: a byte buffer read or written as a stream of
// little-endian fields. Reading past the end gives zeros and marks the
// archive failed, so a short or damaged stored value is noticed, never read
// beyond.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CMemFile {
 public:
  CMemFile() = default;
  CMemFile(const void* data, size_t size)
      : m_bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size) {}

  // The bytes read; fewer than asked at the end.
  size_t Read(void* buffer, size_t count);
  void Write(const void* buffer, size_t count);
  size_t GetLength() const { return m_bytes.size(); }
  size_t GetPosition() const { return m_position; }
  void SeekToBegin() { m_position = 0; }
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
  size_t m_position = 0;
};

class CArchive {
 public:
  enum Mode { load, store };
  CArchive(CMemFile* file, Mode mode) : m_file(file), m_mode(mode) {}

  bool IsLoading() const { return m_mode == load; }
  bool IsStoring() const { return m_mode == store; }
  // A read ran past the end of the data.
  bool Failed() const { return m_failed; }
  // Nothing left to read.
  bool AtEnd() const { return m_file->GetPosition() >= m_file->GetLength(); }

  CArchive& operator<<(int32_t value);
  CArchive& operator<<(uint32_t value);
  CArchive& operator>>(int32_t& value);
  CArchive& operator>>(uint32_t& value);

 private:
  CMemFile* m_file;
  Mode m_mode;
  bool m_failed = false;
};
