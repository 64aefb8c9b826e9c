// A later copy of the program for the single-instance test: it runs the
// start-up check and tells by its exit code how it ended.
#include <classlib/SysUtils.h>

#include "InstanceManager.h"

namespace {
void EndWithReason(dialora::TInstanceEnd reason) {
  ExitProcess(reason == dialora::TInstanceEnd::HandedOver ? 10 : 11);
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  dialora::SetInstanceEndProc(EndWithReason);
  try {
    dialora::InitInstanceManager();
  } catch (const classlib::Exception&) {
    return 12;
  }
  return 7;  // goes on starting as a copy of its own
}
