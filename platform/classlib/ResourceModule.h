// The resource module of the program: the module its strings, forms and
// bitmaps are taken from. At start it is the program itself; a language
// module (a resource-only file loaded as data, no code runs) can take its
// place, and FindResourceHInstance, LoadStr and the form reader then read
// from it. Windows only.
#pragma once

#include <string>

#include "classlib/Classes.h"
#include "classlib/WinApi.h"

namespace classlib {

// The record of a program module and its resource module.
struct TLibModule {
  HINSTANCE Instance = nullptr;
  HINSTANCE ResInstance = nullptr;
};

// The record of `Instance` (the program when null); there is one per module.
TLibModule& FindLibModule(HINSTANCE Instance = nullptr);

// Makes `Module` the resource module of the program and frees the one it
// replaces unless that is the program itself. Null puts the program back.
void InstallResourceModule(HINSTANCE Module);

// While it lives, the program's resources are taken from `Module` (the
// program when null), and afterwards from the resource module again; it
// installs and frees nothing. A form read from a module other than the
// resource module takes the pictures it names from that module too.
class TResourceModuleScope {
 public:
  explicit TResourceModuleScope(HINSTANCE Module);
  ~TResourceModuleScope();
  TResourceModuleScope(const TResourceModuleScope&) = delete;
  TResourceModuleScope& operator=(const TResourceModuleScope&) = delete;

 private:
  HINSTANCE saved_;
};

// Loads a resource-only module as a data file; null when it cannot be loaded.
HINSTANCE LoadResourceModule(const std::string& FileName);

// The string of that number from the current resource module, read anew at
// every call; empty when there is none.
std::string LoadStr(int Ident);
// Format of LoadStr(Ident).
template <class... A>
std::string FmtLoadStr(int Ident, const A&... Args) {
  return Format(LoadStr(Ident), Args...);
}

}  // namespace classlib
