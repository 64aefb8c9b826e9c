#include "ReInit.h"

#include <string_view>
#include <vector>

#include "LanguageText.h"
#include "classlib/ResourceModule.h"

namespace hourwick {

using namespace classlib;

namespace {

std::string ResourceNameOfClass(const TClass& cls) {
  std::string name = cls.ClassName;
  CharUpperA(name.data());
  return name;
}

std::string ProgramPath() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

}  // namespace

TAsInheritedReader::TAsInheritedReader(TStream& Stream, int BufSize) : TReader(nullptr, TReadMode::Update) {
  std::vector<char> buffer(static_cast<size_t>(BufSize > 0 ? BufSize : 4096));
  int n;
  while ((n = Stream.Read(buffer.data(), static_cast<int>(buffer.size()))) > 0)
    text_.append(buffer.data(), static_cast<size_t>(n));
}

void TAsInheritedReader::ReadRootComponent(TComponent* Root) {
  // Parsed whole before anything changes: a damaged text changes nothing.
  const TFormObject tree = ParseFormText(text_);
  ReadComponent(tree, Root);
}

void TAsInheritedReader::ReadPrefix(const TFormObject& Node, bool& Inherited) {
  TReader::ReadPrefix(Node, Inherited);
  Inherited = true;
}

HINSTANCE LoadLanguageModule(LCID Locale) {
  char abbreviation[16] = {};
  if (GetLocaleInfoA(Locale, LOCALE_SABBREVLANGNAME, abbreviation, sizeof abbreviation) <= 0) return nullptr;
  for (const std::string& name : LanguageModuleNames(ProgramPath(), abbreviation)) {
    if (HINSTANCE module = LoadResourceModule(name)) {
      SetResourceModule(module);
      return module;
    }
  }
  return nullptr;
}

void SetResourceModule(HINSTANCE Module) {
  // The record of the program module; the class library frees the module
  // it replaces unless that is the program.
  FindLibModule(nullptr);
  InstallResourceModule(Module);
}

bool ReloadFormResource(const std::string& ClassName, HINSTANCE Module, TComponent* Form) {
  if (!Module) Module = HInstance();
  if (!FindResourceA(Module, ClassName.c_str(), reinterpret_cast<LPCSTR>(RT_RCDATA))) return false;
  TResourceStream stream(reinterpret_cast<THandle>(Module), ClassName, RT_RCDATA_TYPE);
  // The pictures the form names come from the module its text comes from.
  TResourceModuleScope scope(Module);
  TAsInheritedReader reader(stream, 4096);
  reader.ReadRootComponent(Form);
  return true;
}

namespace {

// The form's class chain below the class library's form class, ancestors
// first, each read from `module`.
bool ReloadChain(const TClass& Class, TCustomForm* Form, HINSTANCE module) {
  std::vector<const TClass*> chain;
  for (const TClass* c = &Class; c && c != &TForm::StaticClass() && c != &TCustomForm::StaticClass(); c = c->Parent)
    chain.push_back(c);
  bool found = false;
  for (auto c = chain.rbegin(); c != chain.rend(); ++c)
    found = ReloadFormResource(ResourceNameOfClass(**c), module, Form) || found;
  return found;
}

}  // namespace

bool ReloadInherited(const TClass& Class, TCustomForm* Form) {
  // All form classes live in the program; their resources come from its
  // resource module.
  return ReloadChain(Class, Form, FindLibModule(HInstance()).ResInstance);
}

namespace {

std::string_view ResourceBytes(HINSTANCE module, const char* name, LPCSTR type) {
  HRSRC found = FindResourceA(module, name, type);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  return data ? std::string_view(static_cast<const char*>(data), SizeofResource(module, found)) : std::string_view();
}

// The names of the pictures a form text loads from resources.
void CollectPictures(const TFormValue& value, std::vector<std::string>& names) {
  if (value.kind == TFormValue::Resource) names.push_back(value.Text);
  for (const TFormValue& item : value.Items) CollectPictures(item, names);
  for (const TFormProperty& p : value.Properties) CollectPictures(p.Value, names);
}

void CollectPictures(const TFormObject& node, std::vector<std::string>& names) {
  for (const TFormProperty& p : node.Properties) CollectPictures(p.Value, names);
  for (const TFormObject& child : node.Children) CollectPictures(child, names);
}

// Whether reading `module`'s resources for the form class gives what the
// program's own give: the same text, naming bitmaps of the same bytes.
// An icon is not compared (its pictures lie in resources of their own): a
// form that names one counts as changed.
bool ReadsAsProgram(HINSTANCE module, const std::string& className) {
  const HINSTANCE program = HInstance();
  const std::string_view text = ResourceBytes(module, className.c_str(), reinterpret_cast<LPCSTR>(RT_RCDATA));
  if (text.empty() || text != ResourceBytes(program, className.c_str(), reinterpret_cast<LPCSTR>(RT_RCDATA)))
    return false;
  std::vector<std::string> pictures;
  try {
    CollectPictures(ParseFormText(text), pictures);
  } catch (const Exception&) {
    return false;
  }
  for (const std::string& name : pictures) {
    if (FindResourceA(module, name.c_str(), reinterpret_cast<LPCSTR>(RT_GROUP_ICON)) ||
        FindResourceA(program, name.c_str(), reinterpret_cast<LPCSTR>(RT_GROUP_ICON)))
      return false;
    if (ResourceBytes(module, name.c_str(), reinterpret_cast<LPCSTR>(RT_BITMAP)) !=
        ResourceBytes(program, name.c_str(), reinterpret_cast<LPCSTR>(RT_BITMAP)))
      return false;
  }
  return true;
}

}  // namespace

void ReloadAllForms(bool readFromProgram) {
  std::vector<TCustomForm*> forms;
  for (int i = 0; i < Screen->FormCount(); ++i) forms.push_back(Screen->Forms(i));
  const HINSTANCE module = FindLibModule(HInstance()).ResInstance;
  for (TCustomForm* form : forms) {
    if (readFromProgram && module != HInstance()) {
      bool same = true;
      for (const TClass* c = &form->ClassType(); same && c && c != &TForm::StaticClass() && c != &TCustomForm::StaticClass();
           c = c->Parent)
        same = ReadsAsProgram(module, ResourceNameOfClass(*c));
      if (same) continue;
    }
    try {
      ReloadInherited(form->ClassType(), form);
    } catch (const Exception&) {
      // The program's own resources are known to read.
      if (FindLibModule(HInstance()).ResInstance == HInstance()) throw;
      ReloadChain(form->ClassType(), form, HInstance());
    }
  }
}

}  // namespace hourwick
