#include "classlib/TypInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <map>

#include "classlib/Components.h"

namespace classlib {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

TTypeInfo Ordinal(TTypeKind kind, const char* name, TOrdType ordType, std::int64_t min, std::int64_t max) {
  TTypeInfo t;
  t.Kind = kind;
  t.Name = name;
  t.OrdType = ordType;
  t.MinValue = min;
  t.MaxValue = max;
  return t;
}

TTypeInfo Simple(TTypeKind kind, const char* name) {
  TTypeInfo t;
  t.Kind = kind;
  t.Name = name;
  return t;
}

}  // namespace

TTypeInfo MakeEnumTypeInfo(std::string_view name, std::string_view commaNames) {
  TTypeInfo t;
  t.Kind = tkEnumeration;
  t.Name = std::string(name);
  t.OrdType = otUByte;
  while (!commaNames.empty()) {
    size_t comma = commaNames.find(',');
    std::string_view item = TrimView(commaNames.substr(0, comma));
    if (!item.empty()) t.Names.emplace_back(item);
    if (comma == std::string_view::npos) break;
    commaNames.remove_prefix(comma + 1);
  }
  t.MinValue = 0;
  t.MaxValue = static_cast<std::int64_t>(t.Names.size()) - 1;
  if (t.Names.size() > 256) t.OrdType = otUWord;
  return t;
}

TTypeInfo MakeSubrangeTypeInfo(std::string_view name, std::int64_t min, std::int64_t max) {
  TTypeInfo t = Ordinal(tkInteger, "", min >= 0 && max <= 255 ? otUByte : otSLong, min, max);
  t.Name = std::string(name);
  return t;
}

const TTypeInfo* BooleanTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t = Ordinal(tkEnumeration, "Boolean", otUByte, 0, 1);
    t.Names = {"False", "True"};
    return t;
  }();
  return &info;
}

const TTypeInfo* CharTypeInfo() {
  static const TTypeInfo info = Ordinal(tkChar, "Char", otUByte, 0, 255);
  return &info;
}

const TTypeInfo* WideCharTypeInfo() {
  static const TTypeInfo info = Ordinal(tkWChar, "WideChar", otUWord, 0, 65535);
  return &info;
}

const TTypeInfo* IntegerTypeInfo(TOrdType ordType) {
  static const TTypeInfo infos[] = {
      Ordinal(tkInteger, "ShortInt", otSByte, -128, 127),
      Ordinal(tkInteger, "Byte", otUByte, 0, 255),
      Ordinal(tkInteger, "SmallInt", otSWord, -32768, 32767),
      Ordinal(tkInteger, "Word", otUWord, 0, 65535),
      Ordinal(tkInteger, "Integer", otSLong, INT32_MIN, INT32_MAX),
      Ordinal(tkInteger, "Cardinal", otULong, 0, UINT32_MAX),
  };
  return &infos[ordType];
}

const TTypeInfo* Int64TypeInfo() {
  static const TTypeInfo info = Ordinal(tkInt64, "Int64", otSLong, INT64_MIN, INT64_MAX);
  return &info;
}

const TTypeInfo* FloatTypeInfo(TFloatType floatType) {
  static const TTypeInfo infos[] = {
      [] { TTypeInfo t = Simple(tkFloat, "Single"); t.FloatType = ftSingle; return t; }(),
      [] { TTypeInfo t = Simple(tkFloat, "Double"); t.FloatType = ftDouble; return t; }(),
      [] { TTypeInfo t = Simple(tkFloat, "Extended"); t.FloatType = ftExtended; return t; }(),
      [] { TTypeInfo t = Simple(tkFloat, "Comp"); t.FloatType = ftComp; return t; }(),
      [] { TTypeInfo t = Simple(tkFloat, "Currency"); t.FloatType = ftCurr; return t; }(),
  };
  return &infos[floatType];
}

const TTypeInfo* StringTypeInfo() {
  static const TTypeInfo info = Simple(tkLString, "string");
  return &info;
}
const TTypeInfo* WideStringTypeInfo() {
  static const TTypeInfo info = Simple(tkWString, "WideString");
  return &info;
}
const TTypeInfo* VariantTypeInfo() {
  static const TTypeInfo info = Simple(tkVariant, "Variant");
  return &info;
}
const TTypeInfo* MethodTypeInfo() {
  static const TTypeInfo info = Simple(tkMethod, "method");
  return &info;
}

std::string GetEnumName(const TTypeInfo* type, std::int64_t value) {
  if (!type) return std::string();
  if (type->Kind == tkEnumeration) {
    std::int64_t i = value - type->MinValue;
    if (i < 0 || i >= static_cast<std::int64_t>(type->Names.size())) return std::string();
    return type->Names[static_cast<size_t>(i)];
  }
  return IntToStr(value);
}

int GetEnumValue(const TTypeInfo* type, std::string_view name) {
  if (!type || type->Kind != tkEnumeration) return -1;
  for (size_t i = 0; i < type->Names.size(); ++i)
    if (SameText(type->Names[i], name)) return static_cast<int>(type->MinValue + static_cast<std::int64_t>(i));
  return -1;
}

std::string SetToString(const TTypeInfo* setType, std::uint32_t value, bool brackets) {
  const TTypeInfo* comp = setType && setType->CompType ? setType->CompType() : nullptr;
  std::string out;
  for (int bit = 0; bit < 32; ++bit) {
    if (!(value & (std::uint32_t{1} << bit))) continue;
    if (!out.empty()) out += ',';
    std::string name = GetEnumName(comp, bit);
    out += name.empty() ? IntToStr(bit) : name;
  }
  return brackets ? "[" + out + "]" : out;
}

std::uint32_t StringToSet(const TTypeInfo* setType, std::string_view text) {
  const TTypeInfo* comp = setType && setType->CompType ? setType->CompType() : nullptr;
  std::uint32_t result = 0;
  size_t i = 0;
  while (i < text.size()) {
    auto separator = [](char c) { return IsBlank(c) || c == ',' || c == '[' || c == ']'; };
    while (i < text.size() && separator(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !separator(text[i])) ++i;
    if (start == i) continue;
    int v = GetEnumValue(comp, text.substr(start, i - start));
    if (v < 0 || v > 31) throw EPropertyConvertError(SInvalidPropertyValue);
    result |= std::uint32_t{1} << v;
  }
  return result;
}

// ---------------------------------------------------------------------------
// TPropInfo and TClass

const TClass* TPropInfo::PropClass() const {
  return PropType && PropType->ClassType ? &PropType->ClassType() : nullptr;
}

bool TPropInfo::IsReadable() const {
  return GetOrd || GetFloat || GetStr || GetWStr || GetVar || GetObj || GetMethod;
}

bool TPropInfo::IsWritable() const {
  return SetOrd || SetFloat || SetStr || SetWStr || SetVar || SetObj || SetMethod;
}

bool TClass::InheritsFrom(const TClass& other) const {
  for (const TClass* c = this; c; c = c->Parent)
    if (c == &other) return true;
  return false;
}

const std::vector<const TPropInfo*>& TClass::PropList() const {
  std::call_once(propListOnce_, [this] {
    if (Parent) propList_ = Parent->PropList();
    for (const TPropInfo& p : OwnProps) {
      auto same = std::find_if(propList_.begin(), propList_.end(),
                               [&](const TPropInfo* q) { return SameText(q->Name, p.Name); });
      if (same != propList_.end()) *same = &p;
      else propList_.push_back(&p);
    }
  });
  return propList_;
}

const TPropInfo* TClass::FindProp(std::string_view name) const {
  for (const TPropInfo* p : PropList())
    if (SameText(p->Name, name)) return p;
  return nullptr;
}

const TMethodEntry* TClass::FindMethod(std::string_view name) const {
  for (const TClass* c = this; c; c = c->Parent)
    for (const TMethodEntry& m : c->OwnMethods)
      if (SameText(m.Name, name)) return &m;
  return nullptr;
}

const TFieldEntry* TClass::FindField(std::string_view name) const {
  for (const TClass* c = this; c; c = c->Parent)
    for (const TFieldEntry& f : c->OwnFields)
      if (SameText(f.Name, name)) return &f;
  return nullptr;
}

std::string TClass::MethodName(const std::any& handler, const TObject* instance) const {
  if (!handler.has_value()) return std::string();
  for (const TClass* c = this; c; c = c->Parent)
    for (const TMethodEntry& m : c->OwnMethods)
      if (m.Holds(handler, instance)) return m.Name;
  return std::string();
}

// ---------------------------------------------------------------------------
// Registry

namespace {

struct Registry {
  std::mutex lock;
  std::map<std::string, const TClass*> byName;  // upper-case name
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

}  // namespace

void RegisterClass(const TClass& cls) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.byName[UpperCase(cls.ClassName)] = &cls;
}

void RegisterClasses(std::initializer_list<const TClass*> classes) {
  for (const TClass* c : classes)
    if (c) RegisterClass(*c);
}

void UnRegisterClass(const TClass& cls) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.byName.find(UpperCase(cls.ClassName));
  if (it != r.byName.end() && it->second == &cls) r.byName.erase(it);
}

const TClass* GetClass(std::string_view name) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.byName.find(UpperCase(name));
  return it == r.byName.end() ? nullptr : it->second;
}

const TClass& FindClass(std::string_view name) {
  const TClass* c = GetClass(name);
  if (!c) throw EClassNotFound(Format(SClassNotFound, std::string(name)));
  return *c;
}

// ---------------------------------------------------------------------------
// TObject and TPersistent

const TClass& TObject::StaticClass() {
  static const TClass info([](TClass& c) {
    c.ClassName = "TObject";
    c.CppType = &typeid(TObject);
  });
  return info;
}

std::string TObject::ClassName() const {
  const TClass& cls = ClassType();
  if (cls.CppType && *cls.CppType == typeid(*this)) return cls.ClassName;
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void TObject::Free() { delete this; }

void* TObject::operator new(std::size_t size) { return ::operator new(size); }
void TObject::operator delete(void* p) { ::operator delete(p); }

void TObject::operator delete(TObject* obj, std::destroying_delete_t) {
  void* whole = dynamic_cast<void*>(obj);
  // What BeforeDestruction raises still lets the object go.
  try {
    obj->BeforeDestruction();
  } catch (...) {
    obj->~TObject();
    ::operator delete(whole);
    throw;
  }
  obj->~TObject();
  ::operator delete(whole);
}

const TClass& TPersistent::StaticClass() {
  static const TClass info([](TClass& c) {
    c.ClassName = "TPersistent";
    c.Parent = &TObject::StaticClass();
    c.CppType = &typeid(TPersistent);
  });
  return info;
}

void TPersistent::Assign(TPersistent* source) {
  if (source) source->AssignTo(this);
  else AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) { dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* source) {
  std::string sourceName = source ? source->ClassName() : std::string("nil");
  throw EConvertError(Format(SAssignError, sourceName, ClassName()));
}

void TPersistent::DefineProperties(TFiler&) {}

std::string TPersistent::GetNamePath() {
  return ClassName();
}

// ---------------------------------------------------------------------------
// Properties by name

namespace {

const TPropInfo& NeedProp(const TObject* instance, std::string_view name) {
  const TPropInfo* p = GetPropInfo(instance, name);
  if (!p) throw EPropertyError(Format(SUnknownProperty, std::string(name)));
  return *p;
}

[[noreturn]] void BadKind(const TPropInfo& prop) {
  throw EPropertyError(Format(SInvalidPropertyType, prop.PropType ? prop.PropType->Name : std::string("?")));
}

[[noreturn]] void ReadOnly(const TPropInfo& prop) { throw EPropertyError(Format(SReadOnlyProperty, prop.Name)); }

int FloatPrecision(TFloatType type) {
  switch (type) {
    case ftSingle: return 7;
    case ftDouble: return 15;
    case ftExtended:
    case ftComp: return 18;
    case ftCurr: return 19;
  }
  return 15;
}

}  // namespace

const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name) {
  return instance ? instance->ClassType().FindProp(name) : nullptr;
}

const TPropInfo* GetPropInfo(const TClass& cls, std::string_view name) { return cls.FindProp(name); }

bool IsPublishedProp(const TObject* instance, std::string_view name) { return GetPropInfo(instance, name) != nullptr; }

TTypeKind PropType(const TObject* instance, std::string_view name) { return NeedProp(instance, name).Kind(); }

bool IsStoredProp(TObject* instance, const TPropInfo& prop) { return prop.IsStored(instance); }

std::int64_t GetOrdProp(TObject* instance, const TPropInfo& prop) {
  if (!prop.GetOrd) BadKind(prop);
  return prop.GetOrd(instance);
}

void SetOrdProp(TObject* instance, const TPropInfo& prop, std::int64_t value) {
  if (!prop.GetOrd) BadKind(prop);
  if (!prop.SetOrd) ReadOnly(prop);
  prop.SetOrd(instance, value);
}

std::int64_t GetOrdProp(TObject* instance, std::string_view name) { return GetOrdProp(instance, NeedProp(instance, name)); }
void SetOrdProp(TObject* instance, std::string_view name, std::int64_t value) {
  SetOrdProp(instance, NeedProp(instance, name), value);
}

std::string GetEnumProp(TObject* instance, std::string_view name) {
  const TPropInfo& p = NeedProp(instance, name);
  return GetEnumName(p.PropType, GetOrdProp(instance, p));
}

void SetEnumProp(TObject* instance, std::string_view name, std::string_view value) {
  const TPropInfo& p = NeedProp(instance, name);
  int v = GetEnumValue(p.PropType, value);
  if (v < 0) throw EPropertyConvertError(SInvalidPropertyValue);
  SetOrdProp(instance, p, v);
}

std::string GetSetProp(TObject* instance, std::string_view name, bool brackets) {
  const TPropInfo& p = NeedProp(instance, name);
  if (p.Kind() != tkSet) BadKind(p);
  return SetToString(p.PropType, static_cast<std::uint32_t>(GetOrdProp(instance, p)), brackets);
}

void SetSetProp(TObject* instance, std::string_view name, std::string_view value) {
  const TPropInfo& p = NeedProp(instance, name);
  if (p.Kind() != tkSet) BadKind(p);
  SetOrdProp(instance, p, StringToSet(p.PropType, value));
}

long double GetFloatProp(TObject* instance, const TPropInfo& prop) {
  if (!prop.GetFloat) BadKind(prop);
  return prop.GetFloat(instance);
}

void SetFloatProp(TObject* instance, const TPropInfo& prop, long double value) {
  if (!prop.GetFloat) BadKind(prop);
  if (!prop.SetFloat) ReadOnly(prop);
  prop.SetFloat(instance, value);
}

long double GetFloatProp(TObject* instance, std::string_view name) {
  return GetFloatProp(instance, NeedProp(instance, name));
}
void SetFloatProp(TObject* instance, std::string_view name, long double value) {
  SetFloatProp(instance, NeedProp(instance, name), value);
}

std::string GetStrProp(TObject* instance, const TPropInfo& prop) {
  if (prop.GetStr) return prop.GetStr(instance);
  if (prop.GetVar) return prop.GetVar(instance).ToString();
  BadKind(prop);
}

void SetStrProp(TObject* instance, const TPropInfo& prop, const std::string& value) {
  if (prop.GetStr) {
    if (!prop.SetStr) ReadOnly(prop);
    prop.SetStr(instance, value);
    return;
  }
  if (prop.GetVar) {
    if (!prop.SetVar) ReadOnly(prop);
    prop.SetVar(instance, Variant(value));
    return;
  }
  BadKind(prop);
}

std::string GetStrProp(TObject* instance, std::string_view name) { return GetStrProp(instance, NeedProp(instance, name)); }
void SetStrProp(TObject* instance, std::string_view name, const std::string& value) {
  SetStrProp(instance, NeedProp(instance, name), value);
}

Variant GetVariantProp(TObject* instance, const TPropInfo& prop) {
  if (!prop.GetVar) BadKind(prop);
  return prop.GetVar(instance);
}

void SetVariantProp(TObject* instance, const TPropInfo& prop, const Variant& value) {
  if (!prop.GetVar) BadKind(prop);
  if (!prop.SetVar) ReadOnly(prop);
  prop.SetVar(instance, value);
}

TObject* GetObjectProp(TObject* instance, const TPropInfo& prop) {
  if (!prop.GetObj) BadKind(prop);
  return prop.GetObj(instance);
}

void SetObjectProp(TObject* instance, const TPropInfo& prop, TObject* value) {
  if (!prop.GetObj) BadKind(prop);
  if (!prop.SetObj) ReadOnly(prop);
  prop.SetObj(instance, value);
}

TObject* GetObjectProp(TObject* instance, std::string_view name) {
  return GetObjectProp(instance, NeedProp(instance, name));
}
void SetObjectProp(TObject* instance, std::string_view name, TObject* value) {
  SetObjectProp(instance, NeedProp(instance, name), value);
}

std::any GetMethodProp(TObject* instance, const TPropInfo& prop) {
  if (!prop.GetMethod) BadKind(prop);
  return prop.GetMethod(instance);
}

void SetMethodProp(TObject* instance, const TPropInfo& prop, const std::any& value) {
  if (!prop.GetMethod) BadKind(prop);
  if (!prop.SetMethod) ReadOnly(prop);
  prop.SetMethod(instance, value);
}

std::any GetMethodProp(TObject* instance, std::string_view name) {
  return GetMethodProp(instance, NeedProp(instance, name));
}
void SetMethodProp(TObject* instance, std::string_view name, const std::any& value) {
  SetMethodProp(instance, NeedProp(instance, name), value);
}

std::string FloatToText(long double value, TFloatType type) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Printed through double: the C runtime of the cross build has no
  // long double printf, and 17 digits are all a double holds.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", std::min(FloatPrecision(type), 17), static_cast<double>(value));
  return buf;
}

bool TextToFloat(std::string_view text, long double& value) {
  text = TrimView(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double d = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  value = d;
  return true;
}

std::string GetPropValue(TObject* instance, const TPropInfo& prop) {
  switch (prop.Kind()) {
    case tkInteger:
    case tkInt64: {
      std::int64_t v = GetOrdProp(instance, prop);
      std::string ident;
      if (prop.PropType->IntToIdent && prop.PropType->IntToIdent(v, ident)) return ident;
      return IntToStr(v);
    }
    case tkChar: return std::string(1, static_cast<char>(GetOrdProp(instance, prop)));
    case tkWChar: {
      std::int64_t c = GetOrdProp(instance, prop);
      return c < 256 ? std::string(1, static_cast<char>(c)) : std::string("?");
    }
    case tkEnumeration: return GetEnumName(prop.PropType, GetOrdProp(instance, prop));
    case tkSet: return SetToString(prop.PropType, static_cast<std::uint32_t>(GetOrdProp(instance, prop)));
    case tkFloat: return FloatToText(GetFloatProp(instance, prop), prop.PropType->FloatType);
    case tkString:
    case tkLString:
    case tkVariant: return GetStrProp(instance, prop);
    case tkWString: {
      std::wstring w = prop.GetWStr ? prop.GetWStr(instance) : std::wstring();
      std::string s;
      for (wchar_t c : w) s += c < 256 ? static_cast<char>(c) : '?';
      return s;
    }
    case tkClass: {
      auto* c = dynamic_cast<TComponent*>(GetObjectProp(instance, prop));
      return c ? c->GetName() : std::string();
    }
    case tkMethod: {
      std::any handler = GetMethodProp(instance, prop);
      auto* component = dynamic_cast<TComponent*>(instance);
      TObject* root = instance;
      if (component) {
        while (component->Owner()) component = component->Owner();
        root = component;
      }
      std::string name = root->ClassType().MethodName(handler, root);
      if (name.empty() && root != instance) name = instance->ClassType().MethodName(handler, instance);
      return name;
    }
    case tkUnknown: break;
  }
  BadKind(prop);
}

std::string GetPropValue(TObject* instance, std::string_view name) {
  return GetPropValue(instance, NeedProp(instance, name));
}

void SetPropValue(TObject* instance, const TPropInfo& prop, std::string_view value) {
  switch (prop.Kind()) {
    case tkInteger:
    case tkInt64: {
      std::int64_t v = 0;
      const TTypeInfo* t = prop.PropType;
      if (!TryStrToInt64(TrimView(value), v) && !(t->IdentToInt && t->IdentToInt(TrimView(value), v)))
        throw EPropertyConvertError(SInvalidPropertyValue);
      if (prop.Kind() == tkInteger && (v < t->MinValue || v > t->MaxValue)) {
        // Hexadecimal bit patterns of unsigned 32-bit values read as negative.
        if (t->OrdType == otULong && v < 0 && v >= INT32_MIN) v += std::int64_t{1} << 32;
        else throw EPropertyConvertError(SInvalidPropertyValue);
      }
      SetOrdProp(instance, prop, v);
      return;
    }
    case tkChar:
    case tkWChar:
      if (value.size() != 1) throw EPropertyConvertError(SInvalidPropertyValue);
      SetOrdProp(instance, prop, static_cast<unsigned char>(value[0]));
      return;
    case tkEnumeration: {
      int v = GetEnumValue(prop.PropType, TrimView(value));
      if (v < 0) throw EPropertyConvertError(SInvalidPropertyValue);
      SetOrdProp(instance, prop, v);
      return;
    }
    case tkSet: SetOrdProp(instance, prop, StringToSet(prop.PropType, value)); return;
    case tkFloat: {
      long double v = 0;
      if (!TextToFloat(value, v)) throw EPropertyConvertError(SInvalidPropertyValue);
      SetFloatProp(instance, prop, v);
      return;
    }
    case tkString:
    case tkLString:
    case tkVariant: SetStrProp(instance, prop, std::string(value)); return;
    case tkWString: {
      if (!prop.SetWStr) ReadOnly(prop);
      std::wstring w;
      for (char c : value) w += static_cast<wchar_t>(static_cast<unsigned char>(c));
      prop.SetWStr(instance, w);
      return;
    }
    default: BadKind(prop);
  }
}

void SetPropValue(TObject* instance, std::string_view name, std::string_view value) {
  SetPropValue(instance, NeedProp(instance, name), value);
}

}  // namespace classlib
