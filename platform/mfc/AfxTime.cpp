#include "AfxTime.h"

#include "AfxSeam.h"

namespace {

CAfxSeam<AfxClock>& Clock() {
  static CAfxSeam<AfxClock> clock;
  return clock;
}

}  // namespace

AfxClock AfxSetClock(AfxClock clock) { return Clock().Set(std::move(clock)); }

CTime CTime::GetCurrentTime() {
  const AfxClock clock = Clock().Get();
  return CTime(clock ? clock() : std::time(nullptr));
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = dst;
  m_time = std::mktime(&tm);
}

std::tm CTime::Local() const {
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &m_time);
#else
  localtime_r(&m_time, &tm);
#endif
  return tm;
}

CString CTime::Format(const char* format) const {
  const std::tm tm = Local();
  char buffer[256];
  const size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
  return CString(buffer, static_cast<int>(n));
}
