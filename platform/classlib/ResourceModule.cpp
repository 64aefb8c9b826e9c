#include "classlib/ResourceModule.h"

#include <map>
#include <mutex>
#include <vector>

namespace classlib {

namespace {

struct Modules {
  std::mutex lock;
  std::map<HINSTANCE, TLibModule> records;
};

Modules& TheModules() {
  static Modules m;
  return m;
}

HINSTANCE ProgramInstance() { return GetModuleHandleA(nullptr); }

THandle FindResourceHInstanceHook(THandle instance) {
  return reinterpret_cast<THandle>(FindLibModule(reinterpret_cast<HINSTANCE>(instance)).ResInstance);
}

}  // namespace

TLibModule& FindLibModule(HINSTANCE Instance) {
  if (!Instance) Instance = ProgramInstance();
  Modules& m = TheModules();
  std::lock_guard<std::mutex> guard(m.lock);
  TLibModule& record = m.records[Instance];
  if (!record.Instance) {
    record.Instance = Instance;
    record.ResInstance = Instance;
  }
  return record;
}

void InstallResourceModule(HINSTANCE Module) {
  TLibModule& program = FindLibModule(nullptr);
  HINSTANCE previous = program.ResInstance;
  program.ResInstance = Module ? Module : program.Instance;
  SetFindResourceHInstanceHook(&FindResourceHInstanceHook);
  if (previous && previous != program.Instance && previous != program.ResInstance) FreeLibrary(previous);
}

TResourceModuleScope::TResourceModuleScope(HINSTANCE Module) {
  TLibModule& program = FindLibModule(nullptr);
  saved_ = program.ResInstance;
  program.ResInstance = Module ? Module : program.Instance;
  SetFindResourceHInstanceHook(&FindResourceHInstanceHook);
}

TResourceModuleScope::~TResourceModuleScope() { FindLibModule(nullptr).ResInstance = saved_; }

HINSTANCE LoadResourceModule(const std::string& FileName) {
  return LoadLibraryExA(FileName.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

std::string LoadStr(int Ident) {
  auto module = reinterpret_cast<HINSTANCE>(FindResourceHInstance(reinterpret_cast<THandle>(ProgramInstance())));
  // A string table entry holds at most 65535 characters.
  std::vector<char> buf(4096);
  while (true) {
    int n = LoadStringA(module, static_cast<UINT>(Ident), buf.data(), static_cast<int>(buf.size()));
    if (n <= 0) return std::string();
    if (n < static_cast<int>(buf.size()) - 1 || buf.size() > 65536) return std::string(buf.data(), static_cast<size_t>(n));
    buf.resize(buf.size() * 4);
  }
}

}  // namespace classlib
