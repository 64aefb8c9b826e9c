// Default names of stored settings, storage-neutral reads and writes, and
// the stored form of a window's placement. Windows only.
#pragma once

#include <string>

#include <classlib/Forms.h>
#include <classlib/IniFiles.h>

namespace dialora {

// A form's class name; a control's form class name followed by its name; a
// non-visual component "FormClass.Name".
std::string GetDefaultSection(classlib::TComponent* component);
// The program's file name with ".INI" (an INI file of the Windows folder).
std::string GetDefaultIniName();
// "Software\" and the program's name without its extension.
std::string GetDefaultIniRegKey();

// On an INI file or the registry behind the INI interface; anything else
// reads the default and writes nothing. A string written to an INI file that
// starts and ends with a quote gets one more pair of double quotes, as the
// INI functions take one pair away when reading.
std::string IniReadString(classlib::TCustomIniFile* storage, const std::string& section,
                          const std::string& name, const std::string& defaultValue);
void IniWriteString(classlib::TCustomIniFile* storage, const std::string& section, const std::string& name,
                    const std::string& value);
int IniReadInteger(classlib::TCustomIniFile* storage, const std::string& section, const std::string& name,
                   int defaultValue);
void IniWriteInteger(classlib::TCustomIniFile* storage, const std::string& section, const std::string& name,
                     int value);

// "(1024x768)": the screen's size in pixels.
std::string ResolutionSuffix();
// The value saved at this screen size, else the plain one.
std::string ReadPositionValue(classlib::TCustomIniFile* storage, const std::string& section,
                              const std::string& name);
void WritePositionValue(classlib::TCustomIniFile* storage, const std::string& section, const std::string& name,
                        const std::string& value);

void WriteFormPlacement(classlib::TCustomForm* form, classlib::TCustomIniFile* storage, const std::string& section);
void ReadFormPlacement(classlib::TCustomForm* form, classlib::TCustomIniFile* storage, const std::string& section,
                       bool loadState, bool loadPosition);

}  // namespace dialora
