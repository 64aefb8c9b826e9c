// The stored version value, read from the registry of the current user.
#pragma once

#include <string>

#include "ReminderVersion.h"

namespace reminder {

// Whether the version value under `key` (of the current user) comes from a
// build before 29, so that the start-up shows NewReminderTypesNotice. A
// missing key or value, or a value of another type or form, is not older.
bool CheckStoredVersion(const std::string& key = VersionKey);

}  // namespace reminder
