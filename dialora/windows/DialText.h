// The dialer's texts: the dial command a Hayes modem takes, the cleaning of
// a number into what a dial string may hold, the area code taken off a
// number, and the modem's replies put together from the chunks the port
// delivers and classified. No Windows header.
#pragma once

#include <cstdint>
#include <string>

#include "ab_Info.h"

namespace dialora {

// "ATX4L<volume digit>D<T|P>[,]" + number + CR LF.
std::string BuildDialCommand(TDialMethod method, TSpeakerVolume volume, bool waitForTone, const std::string& number);
// Only the characters a modem accepts in a dial string, in their order.
std::string CleanDialNumber(const std::string& number);
// A leading "(...)" loses its brackets, then a leading area code goes; the
// rest, blanks included, stays.
std::string StripAreaCode(const std::string& areaCode, const std::string& number);

enum class TModemReply { None, NoDialTone, Busy, Connected, NoCarrier, Ok, Error };
// The first of the recognised replies the text holds, without regard to case.
TModemReply ClassifyModemReply(const std::string& reply);

// Collects what the port delivers until a chunk ends with a line feed:
// everything since the last complete reply is then one reply.
class TReplyBuffer {
 public:
  // True when `chunk` completed a reply, which is then in `reply`.
  bool Add(const std::string& chunk, std::string& reply);
  const std::string& Pending() const { return pending_; }
  void Clear() { pending_.clear(); }

 private:
  std::string pending_;
};

// The dialer's short strings hold at most 255 characters.
inline constexpr std::size_t kShortStringMax = 255;
inline std::string ShortString(const std::string& s) { return s.substr(0, kShortStringMax); }

}  // namespace dialora
