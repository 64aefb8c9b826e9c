#include "AfxArchive.h"

#include <algorithm>
#include <cstring>

size_t CMemFile::Read(void* buffer, size_t count) {
  const size_t n = std::min(count, m_bytes.size() - std::min(m_position, m_bytes.size()));
  if (n) std::memcpy(buffer, m_bytes.data() + m_position, n);
  m_position += n;
  return n;
}

void CMemFile::Write(const void* buffer, size_t count) {
  if (m_position + count > m_bytes.size()) m_bytes.resize(m_position + count);
  if (count) std::memcpy(m_bytes.data() + m_position, buffer, count);
  m_position += count;
}

CArchive& CArchive::operator<<(uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  m_file->Write(bytes, sizeof bytes);
  return *this;
}

CArchive& CArchive::operator<<(int32_t value) { return *this << static_cast<uint32_t>(value); }

CArchive& CArchive::operator>>(uint32_t& value) {
  uint8_t bytes[4] = {};
  if (m_file->Read(bytes, sizeof bytes) != sizeof bytes) {
    m_failed = true;
    value = 0;
    return *this;
  }
  value = bytes[0] | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
  return *this;
}

CArchive& CArchive::operator>>(int32_t& value) {
  uint32_t raw;
  *this >> raw;
  value = static_cast<int32_t>(raw);
  return *this;
}
