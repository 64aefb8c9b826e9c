// File-name checks of the support components.
#pragma once

#include <string>
#include <string_view>

namespace dialora {

// True when the path names an existing folder.
bool FolderExists(const std::string& path);
bool ContainsAnyChar(std::string_view text, std::string_view chars);
// Non-empty and none of < > " |.
bool IsValidFileName(std::string_view name);
// The long and the short (8.3) name of an existing path's last part, each
// falling back to the other; empty when the path is not found.
std::string GetLongFileName(const std::string& path);
std::string GetShortFileName(const std::string& path);

}  // namespace dialora
