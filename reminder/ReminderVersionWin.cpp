#include "ReminderVersionWin.h"

#include "classlib/Registry.h"

namespace reminder {

bool CheckStoredVersion(const std::string& key) {
  classlib::TRegistry registry(KEY_READ);
  if (!registry.OpenKeyReadOnly(key) || !registry.ValueExists("version")) return false;
  try {
    return StoredVersionNeedsNotice(registry.ReadString(VersionValueName));
  } catch (const classlib::ERegistryException&) {
    return false;
  }
}

}  // namespace reminder
