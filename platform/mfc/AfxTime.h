// CTime: a point in time in seconds, read in the local time zone. The clock
// that GetCurrentTime reads can be replaced, so that a test decides what
// "now" is.
#pragma once

#include <ctime>
#include <functional>

#include "AfxString.h"

// Windows' headers define GetCurrentTime as a macro; the layer's name wins.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class CTime {
 public:
  CTime() = default;
  explicit CTime(std::time_t time) : m_time(time) {}
  // Local date and time, normalised like mktime: 29 February of a common
  // year is 1 March, 31 April is 1 May. `dst` < 0 lets the zone decide.
  CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

  static CTime GetCurrentTime();

  std::time_t GetTime() const { return m_time; }
  int GetYear() const { return Local().tm_year + 1900; }
  int GetMonth() const { return Local().tm_mon + 1; }
  int GetDay() const { return Local().tm_mday; }
  int GetHour() const { return Local().tm_hour; }
  int GetMinute() const { return Local().tm_min; }
  int GetSecond() const { return Local().tm_sec; }
  // 1 for Sunday to 7 for Saturday.
  int GetDayOfWeek() const { return Local().tm_wday + 1; }

  // strftime directives, local time.
  CString Format(const char* format) const;

  std::tm Local() const;

 private:
  std::time_t m_time = 0;
};

using AfxClock = std::function<std::time_t()>;

// Installs the clock CTime::GetCurrentTime reads (an empty one restores the
// system's) and returns the one it replaces.
AfxClock AfxSetClock(AfxClock clock);
