#include "DialText.h"

#include <cctype>
#include <cstring>

namespace dialora {

std::string BuildDialCommand(TDialMethod method, TSpeakerVolume volume, bool waitForTone, const std::string& number) {
  std::string command = "ATX4L0DT";
  command[5] = static_cast<char>('0' + static_cast<int>(volume));
  if (method == dmPulse) command[7] = 'P';
  if (waitForTone) command += ',';
  return command + number + "\r\n";
}

std::string CleanDialNumber(const std::string& number) {
  std::string out;
  out.reserve(number.size());
  for (char c : number) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    const bool digit = u >= '0' && u <= '9';
    if (letter || digit || (u != 0 && std::strchr("!#&*+,./;>@", u))) out += c;
  }
  return out;
}

std::string StripAreaCode(const std::string& areaCode, const std::string& number) {
  if (number.empty() || areaCode.empty()) return number;
  std::string rest = number;
  if (rest[0] == '(') {
    rest.erase(0, 1);
    const auto close = rest.find(')');
    if (close != std::string::npos) rest.erase(close, 1);
  }
  if (rest.compare(0, areaCode.size(), areaCode) == 0) rest.erase(0, areaCode.size());
  return rest;
}

TModemReply ClassifyModemReply(const std::string& reply) {
  std::string upper = reply;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto has = [&](const char* word) { return upper.find(word) != std::string::npos; };
  if (has("NO") && has("DIAL") && has("TONE")) return TModemReply::NoDialTone;
  if (has("BUSY")) return TModemReply::Busy;
  if (has("CONNECTED")) return TModemReply::Connected;
  if (has("CARRIER")) return TModemReply::NoCarrier;
  if (has("OK")) return TModemReply::Ok;
  if (has("ERR")) return TModemReply::Error;
  return TModemReply::None;
}

bool TReplyBuffer::Add(const std::string& chunk, std::string& reply) {
  // A modem that never ends its line can't grow the buffer past a short
  // string: the oldest text gives way.
  pending_ += chunk;
  if (pending_.size() > kShortStringMax) pending_.erase(0, pending_.size() - kShortStringMax);
  if (chunk.empty() || chunk.back() != '\n') return false;
  reply = pending_;
  pending_.clear();
  return true;
}

}  // namespace dialora
