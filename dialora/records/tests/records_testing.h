// Helpers of the records' tests: recorded and scripted messages, a scratch
// folder and whole-file reads.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <classlib/SysUtils.h>

#include "gen_misc.h"

namespace dialora::testing {

// Records every message of the records and answers questions from a script.
class TMessageRecorder {
 public:
  TMessageRecorder() {
    FPrevious = SetMessageHandler([this](const std::string& text, TMessageKind kind,
                                         TMessageButtons buttons) {
      Texts.push_back(text);
      Kinds.push_back(kind);
      if (buttons == TMessageButtons::OK) return TMessageAnswer::OK;
      return Answer;
    });
  }
  ~TMessageRecorder() { SetMessageHandler(std::move(FPrevious)); }
  TMessageRecorder(const TMessageRecorder&) = delete;
  TMessageRecorder& operator=(const TMessageRecorder&) = delete;

  std::vector<std::string> Texts;
  std::vector<TMessageKind> Kinds;
  TMessageAnswer Answer = TMessageAnswer::No;

 private:
  TMessageHandler FPrevious;
};

// Now() stands still at one moment while the object lives.
class TFixedClock {
 public:
  explicit TFixedClock(classlib::TDateTime now) {
    classlib::SetClock([now] { return now; });
  }
  ~TFixedClock() { classlib::SetClock({}); }
  TFixedClock(const TFixedClock&) = delete;
  TFixedClock& operator=(const TFixedClock&) = delete;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TScratchFolder {
 public:
  explicit TScratchFolder(const std::string& name) {
    FPath = std::filesystem::temp_directory_path() / ("dialora_" + name);
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
  }
  std::string File(const std::string& name) const { return (FPath / name).string(); }
  std::filesystem::path Path() const { return FPath; }

 private:
  std::filesystem::path FPath;
};

inline std::string ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

}  // namespace dialora::testing
