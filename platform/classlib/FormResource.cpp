// The form reader and writer over the parsed tree.
#include "classlib/FormResource.h"

#include <mutex>

#include "classlib/Classes.h"

namespace classlib {

namespace {

std::mutex& GlobalLock() {
  static std::mutex m;
  return m;
}
TFindGlobalComponent& GlobalFinder() {
  static TFindGlobalComponent f;
  return f;
}

}  // namespace

void SetFindGlobalComponent(TFindGlobalComponent Find) {
  std::lock_guard<std::mutex> guard(GlobalLock());
  GlobalFinder() = std::move(Find);
}

TComponent* FindGlobalComponent(std::string_view Name) {
  TFindGlobalComponent find;
  {
    std::lock_guard<std::mutex> guard(GlobalLock());
    find = GlobalFinder();
  }
  return find ? find(Name) : nullptr;
}

void TComponent::ReadState(TReader& Reader) {
  // An update (a language module re-reading a form) never moves a control.
  if (HasParent() && Reader.Parent() && !Reader.IsUpdating()) SetParentComponent(Reader.Parent());
  Reader.ReadData(this);
}

void TComponent::WriteState(TWriter& Writer) { Writer.WriteData(this); }

// ---------------------------------------------------------------------------
// TReader

TReader::TReader(TComponent* Root, TReadMode Mode) : TFiler(Root), mode_(Mode) {}

void TReader::Error(int line, const std::string& message) const {
  std::string where = context_.empty() ? std::string() : " (" + context_ + ")";
  throw EReadError("Form resource line " + std::to_string(line) + where + ": " + message);
}

void TReader::ReadRootComponent(const TFormObject& Text) {
  if (!SameText(Text.ClassName, root_->ClassName())) {
    bool ancestor = false;
    for (const TClass* c = root_->ClassType().Parent; c && !ancestor; c = c->Parent)
      ancestor = SameText(c->ClassName, Text.ClassName);
    if (!ancestor) Error(Text.Line, "the resource describes a " + Text.ClassName + ", not a " + root_->ClassName());
  }
  loaded_.clear();
  fixups_.clear();
  bool ok = false;
  try {
    root_->ComponentState << csLoading << csReading;
    loaded_.push_back(root_);
    if (mode_ == TReadMode::Create && !Text.Name.empty()) {
      // A second form of the same class gets its name with a number, as
      // names must stay unique among the owner's components and the forms.
      auto taken = [this](const std::string& name) {
        TComponent* global = FindGlobalComponent(name);
        TComponent* sibling = root_->Owner() ? root_->Owner()->FindComponent(name) : nullptr;
        return (global && global != root_) || (sibling && sibling != root_);
      };
      std::string name = Text.Name;
      for (int i = 1; taken(name) && i < 10000; ++i) name = Text.Name + "_" + IntToStr(i);
      root_->SetName(name);
    }
    const TFormObject* saved = current_;
    current_ = &Text;
    parent_ = nullptr;
    root_->ReadState(*this);
    current_ = saved;
    root_->ComponentState >> csReading;
    ResolveFixups();
    ok = true;
  } catch (...) {
    Finish(false);
    throw;
  }
  Finish(ok);
}

void TReader::ReadComponent(const TFormObject& Text, TComponent* Instance) {
  TComponent* savedRoot = root_;
  root_ = Instance;
  try {
    ReadRootComponent(Text);
  } catch (...) {
    root_ = savedRoot;
    throw;
  }
  root_ = savedRoot;
}

void TReader::Finish(bool ok) {
  for (TComponent* c : loaded_) c->ComponentState >> csReading;
  if (!ok) {
    for (TComponent* c : loaded_) c->ComponentState >> csLoading;
    loaded_.clear();
    return;
  }
  std::vector<TComponent*> loaded;
  loaded.swap(loaded_);
  for (TComponent* c : loaded) c->Loaded();
}

const TClass& TReader::ResolveClass(const std::string& name) const {
  if (const TClass* c = GetClass(name)) return *c;
  // The classes of the root's component fields need no registration.
  for (const TClass* c = &root_->ClassType(); c; c = c->Parent)
    for (const TFieldEntry& f : c->OwnFields) {
      const TClass& fieldClass = f.FieldClass();
      if (SameText(fieldClass.ClassName, name)) return fieldClass;
    }
  throw EClassNotFound(Format(SClassNotFound, name));
}

void TReader::ReadPrefix(const TFormObject&, bool& Inherited) { Inherited = mode_ == TReadMode::Update; }

void TReader::ReadComponentNode(const TFormObject& node, TComponent* parent) {
  TComponent* comp = nullptr;
  bool inherited = false;
  ReadPrefix(node, inherited);
  if (inherited) {
    // A component the text has and the form lacks is left out, with
    // everything inside it.
    comp = root_->FindComponent(node.Name);
    if (!comp) return;
    comp->ComponentState << csLoading << csReading;
    loaded_.push_back(comp);
  } else {
    const TClass* cls = nullptr;
    try {
      cls = &ResolveClass(node.ClassName);
    } catch (const EClassNotFound& e) {
      Error(node.Line, e.Message);
    }
    if (!cls->NewComponent) Error(node.Line, node.ClassName + " is not a component class that can be created");
    comp = cls->NewComponent(root_);
    try {
      comp->ComponentState << csLoading << csReading;
      comp->SetName(node.Name);
    } catch (const Exception& e) {
      comp->Free();
      Error(node.Line, e.Message);
    }
    loaded_.push_back(comp);
    if (!node.Name.empty())
      if (const TFieldEntry* field = root_->ClassType().FindField(node.Name))
        if (!field->Set(root_, comp)) Error(node.Line, "the field " + node.Name + " does not hold a " + node.ClassName);
  }
  const TFormObject* savedNode = current_;
  TComponent* savedParent = parent_;
  current_ = &node;
  parent_ = parent;
  comp->ReadState(*this);
  current_ = savedNode;
  parent_ = savedParent;
  comp->ComponentState >> csReading;
}

void TReader::ReadData(TComponent* Instance) {
  const TFormObject* node = current_;
  if (!node) return;
  ReadProperties(Instance, node->Properties);
  for (const TFormObject& child : node->Children) ReadComponentNode(child, Instance);
}

void TReader::ReadProperties(TPersistent* instance, const std::vector<TFormProperty>& props) {
  for (const TFormProperty& p : props) ReadProperty(instance, p);
}

void TReader::ReadProperty(TPersistent* instance, const TFormProperty& prop) {
  std::string savedContext = context_;
  auto* comp = dynamic_cast<TComponent*>(instance);
  context_ = (comp ? comp->GetName() : instance->ClassName()) + "." + prop.Name;
  // A dotted name walks nested persistents: Font.Style.
  std::string_view path = prop.Name;
  TPersistent* target = instance;
  size_t dot;
  while ((dot = path.find('.')) != std::string_view::npos) {
    std::string_view head = path.substr(0, dot);
    const TPropInfo* info = GetPropInfo(target, head);
    TPersistent* next = nullptr;
    if (info && info->Kind() == tkClass) next = dynamic_cast<TPersistent*>(GetObjectProp(target, *info));
    if (!next) {
      if (mode_ == TReadMode::Update) {
        context_ = savedContext;
        return;
      }
      Error(prop.Line, "no object property " + std::string(head));
    }
    target = next;
    path.remove_prefix(dot + 1);
  }
  std::string name(path);
  if (const TPropInfo* info = GetPropInfo(target, name)) {
    if (!(mode_ == TReadMode::Update && info->Kind() == tkMethod)) ReadPropValue(target, *info, prop.Value);
  } else if (!ReadDefined(target, name, prop.Value) && mode_ == TReadMode::Create) {
    Error(prop.Line, Format(SUnknownProperty, name));
  }
  context_ = savedContext;
}

bool TReader::ReadDefined(TPersistent* instance, const std::string& name, const TFormValue& value) {
  const std::string* savedName = definedName_;
  const TFormValue* savedValue = definedValue_;
  bool savedFound = definedFound_;
  definedName_ = &name;
  definedValue_ = &value;
  definedFound_ = false;
  try {
    instance->DefineProperties(*this);
  } catch (...) {
    definedName_ = savedName;
    definedValue_ = savedValue;
    definedFound_ = savedFound;
    throw;
  }
  bool found = definedFound_;
  definedName_ = savedName;
  definedValue_ = savedValue;
  definedFound_ = savedFound;
  return found;
}

void TReader::DefineProperty(const std::string& Name, const std::function<void(TReader&)>& ReadData,
                             const std::function<void(TWriter&)>&, bool) {
  if (!definedName_ || definedFound_ || !SameText(Name, *definedName_)) return;
  definedFound_ = true;
  if (!ReadData) return;
  const TFormValue* saved = value_;
  value_ = definedValue_;
  try {
    ReadData(*this);
  } catch (...) {
    value_ = saved;
    throw;
  }
  value_ = saved;
}

void TReader::DefineBinaryProperty(const std::string& Name, const std::function<void(TStream&)>& ReadData,
                                   const std::function<void(TStream&)>&, bool) {
  if (!definedName_ || definedFound_ || !SameText(Name, *definedName_)) return;
  definedFound_ = true;
  if (definedValue_->kind != TFormValue::Binary) Error(definedValue_->Line, "binary data expected");
  if (!ReadData) return;
  TMemoryStream stream;
  const std::string& bytes = definedValue_->Text;
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
  stream.SetPosition(0);
  ReadData(stream);
}

const TFormValue& TReader::CurrentValue() const {
  if (!value_) throw EReadError("No defined property is being read");
  return *value_;
}

const TFormValue& TReader::Expect(TFormValue::Kind kind) const {
  const TFormValue& v = CurrentValue();
  if (v.kind != kind) Error(v.Line, SInvalidPropertyValue);
  return v;
}

bool TReader::ReadBoolean() {
  const TFormValue& v = CurrentValue();
  if (v.kind == TFormValue::Ident) {
    if (SameText(v.Text, "True")) return true;
    if (SameText(v.Text, "False")) return false;
  }
  Error(v.Line, SInvalidPropertyValue);
}

std::int64_t TReader::ReadInteger() { return Expect(TFormValue::Integer).Int; }

double TReader::ReadFloat() {
  const TFormValue& v = CurrentValue();
  if (v.kind == TFormValue::Integer) return static_cast<double>(v.Int);
  return Expect(TFormValue::Float).Real;
}

std::string TReader::ReadString() { return Expect(TFormValue::String).Text; }
std::string TReader::ReadIdent() { return Expect(TFormValue::Ident).Text; }
std::string TReader::ReadResourceName() { return Expect(TFormValue::Resource).Text; }

std::vector<std::uint8_t> TReader::ReadBinary() {
  const std::string& bytes = Expect(TFormValue::Binary).Text;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void TReader::ReadPropValue(TPersistent* instance, const TPropInfo& info, const TFormValue& value) {
  if (info.Kind() != tkClass && !info.IsWritable()) Error(value.Line, Format(SReadOnlyProperty, info.Name));
  const TTypeInfo* type = info.PropType;
  auto bad = [&]() { Error(value.Line, SInvalidPropertyValue); };
  switch (info.Kind()) {
    case tkInteger:
    case tkInt64: {
      std::int64_t v = 0;
      if (value.kind == TFormValue::Integer) {
        v = value.Int;
      } else if (value.kind == TFormValue::Ident && type->IdentToInt) {
        if (!type->IdentToInt(value.Text, v)) bad();
      } else {
        bad();
      }
      if (info.Kind() == tkInteger && (v < type->MinValue || v > type->MaxValue)) {
        // Bit patterns of unsigned 32-bit values may be written negative.
        if (type->OrdType == otULong && v < 0 && v >= INT32_MIN) v += std::int64_t{1} << 32;
        else Error(value.Line, "value out of range");
      }
      SetOrdProp(instance, info, v);
      break;
    }
    case tkChar:
    case tkWChar:
      if (value.kind == TFormValue::String && value.Text.size() == 1)
        SetOrdProp(instance, info, static_cast<unsigned char>(value.Text[0]));
      else if (value.kind == TFormValue::Integer && value.Int >= type->MinValue && value.Int <= type->MaxValue)
        SetOrdProp(instance, info, value.Int);
      else
        bad();
      break;
    case tkEnumeration: {
      if (value.kind != TFormValue::Ident) bad();
      int v = GetEnumValue(type, value.Text);
      if (v < 0) bad();
      SetOrdProp(instance, info, v);
      break;
    }
    case tkSet: {
      if (value.kind != TFormValue::Set) bad();
      const TTypeInfo* comp = type->CompType ? type->CompType() : nullptr;
      std::uint32_t bits = 0;
      for (const std::string& name : value.Names) {
        int v = GetEnumValue(comp, name);
        if (v < 0 || v > 31) Error(value.Line, "unknown set member " + name);
        bits |= std::uint32_t{1} << v;
      }
      SetOrdProp(instance, info, bits);
      break;
    }
    case tkFloat:
      if (value.kind == TFormValue::Float) SetFloatProp(instance, info, value.Real);
      else if (value.kind == TFormValue::Integer) SetFloatProp(instance, info, static_cast<long double>(value.Int));
      else bad();
      break;
    case tkString:
    case tkLString:
      if (value.kind != TFormValue::String) bad();
      SetStrProp(instance, info, value.Text);
      break;
    case tkWString: {
      if (value.kind != TFormValue::String) bad();
      std::wstring w;
      for (char c : value.Text) w += static_cast<wchar_t>(static_cast<unsigned char>(c));
      info.SetWStr(instance, w);
      break;
    }
    case tkVariant:
      if (value.kind == TFormValue::String) SetVariantProp(instance, info, Variant(value.Text));
      else if (value.kind == TFormValue::Null) SetVariantProp(instance, info, Variant());
      else bad();
      break;
    case tkClass: ReadObjectValue(instance, info, value); break;
    case tkMethod: {
      if (value.kind == TFormValue::Null) {
        SetMethodProp(instance, info, std::any());
        break;
      }
      if (value.kind != TFormValue::Ident) bad();
      const TMethodEntry* method = root_->ClassType().FindMethod(value.Text);
      if (!method) Error(value.Line, "no method " + value.Text + " in " + root_->ClassName());
      try {
        SetMethodProp(instance, info, method->Bind(root_));
      } catch (const EPropertyConvertError&) {
        Error(value.Line, Format(SIncompatibleHandler, value.Text, info.Name));
      }
      break;
    }
    default: Error(value.Line, Format(SInvalidPropertyType, type ? type->Name : std::string("?")));
  }
}

void TReader::ReadObjectValue(TPersistent* instance, const TPropInfo& info, const TFormValue& value) {
  // An update changes texts and looks, not which component another uses.
  if (mode_ == TReadMode::Update && (value.kind == TFormValue::Ident || value.kind == TFormValue::Null)) return;
  switch (value.kind) {
    case TFormValue::Ident:
      // A component reference, set once every component exists.
      if (!info.SetObj) Error(value.Line, Format(SReadOnlyProperty, info.Name));
      fixups_.push_back({instance, &info, value.Text, value.Line});
      return;
    case TFormValue::Null:
      if (!info.SetObj) Error(value.Line, Format(SReadOnlyProperty, info.Name));
      SetObjectProp(instance, info, nullptr);
      return;
    default: break;
  }
  TObject* obj = GetObjectProp(instance, info);
  if (!obj) Error(value.Line, "the property " + info.Name + " holds no object");
  if (value.kind == TFormValue::Block) {
    auto* persistent = dynamic_cast<TPersistent*>(obj);
    if (!persistent) Error(value.Line, SInvalidPropertyValue);
    ReadProperties(persistent, value.Properties);
  } else if (value.kind == TFormValue::List) {
    if (auto* strings = dynamic_cast<TStrings*>(obj)) {
      for (const TFormValue& item : value.Items)
        if (item.kind != TFormValue::String) Error(item.Line, "a text expected in the list");
      strings->BeginUpdate();
      try {
        strings->Clear();
        for (const TFormValue& item : value.Items) strings->Add(item.Text);
      } catch (...) {
        strings->EndUpdate();
        throw;
      }
      strings->EndUpdate();
    } else if (auto* collection = dynamic_cast<TCollection*>(obj)) {
      ReadCollection(collection, value);
    } else {
      Error(value.Line, SInvalidPropertyValue);
    }
  } else if (value.kind == TFormValue::Resource) {
    auto* image = dynamic_cast<IFormResourceImage*>(obj);
    if (!image) Error(value.Line, "the property " + info.Name + " cannot be loaded from a resource");
    image->LoadFromResourceName(value.Text);
  } else {
    Error(value.Line, SInvalidPropertyValue);
  }
}

void TReader::ReadCollection(TCollection* collection, const TFormValue& value) {
  for (const TFormValue& item : value.Items)
    if (item.kind != TFormValue::Block) Error(item.Line, "an item block expected in the collection");
  collection->BeginUpdate();
  try {
    int count = static_cast<int>(value.Items.size());
    // References waiting for items that go now would dangle.
    int keep = mode_ == TReadMode::Create ? 0 : count;
    for (int i = keep; i < collection->Count(); ++i) {
      TObject* item = collection->GetItem(i);
      std::erase_if(fixups_, [item](const Fixup& f) { return f.Instance == item; });
    }
    if (mode_ == TReadMode::Create) {
      collection->Clear();
      for (const TFormValue& item : value.Items) ReadProperties(collection->Add(), item.Properties);
    } else {
      // The items that exist keep their identity (and their handlers).
      while (collection->Count() > count) collection->Delete(collection->Count() - 1);
      for (int i = 0; i < count; ++i) {
        TCollectionItem* target = i < collection->Count() ? collection->GetItem(i) : collection->Add();
        ReadProperties(target, value.Items[static_cast<size_t>(i)].Properties);
      }
    }
  } catch (...) {
    collection->EndUpdate();
    throw;
  }
  collection->EndUpdate();
}

void TReader::ResolveFixups() {
  std::vector<Fixup> fixups;
  fixups.swap(fixups_);
  for (const Fixup& f : fixups) {
    TComponent* target = nullptr;
    size_t dot = f.Target.find('.');
    if (dot == std::string::npos) {
      target = SameText(f.Target, root_->GetName()) ? root_ : root_->FindComponent(f.Target);
      if (!target) {
        if (mode_ == TReadMode::Update) continue;
        Error(f.Line, "no component named " + f.Target);
      }
    } else {
      // Another form's or module's component; one that is not there (yet)
      // leaves the reference empty.
      std::string rootName = f.Target.substr(0, dot);
      TComponent* other = SameText(rootName, root_->GetName()) ? root_ : FindGlobalComponent(rootName);
      if (other) target = other->FindComponent(f.Target.substr(dot + 1));
      if (!target) continue;
    }
    try {
      SetObjectProp(f.Instance, *f.Prop, target);
    } catch (const EPropertyConvertError&) {
      Error(f.Line, f.Target + " is not a fitting component for " + f.Prop->Name);
    }
  }
}

// ---------------------------------------------------------------------------
// TWriter

void TWriter::WriteRootComponent() {
  root_node_ = TFormObject();
  WriteNode(root_, root_node_);
}

void TWriter::WriteComponent(TComponent* Instance) {
  if (node_) WriteNode(Instance, node_->Children.emplace_back());
}

void TWriter::WriteNode(TComponent* instance, TFormObject& node) {
  node.ClassName = instance->ClassName();
  node.Name = instance->GetName();
  TFormObject* saved = node_;
  node_ = &node;
  instance->ComponentState << csWriting;
  try {
    instance->WriteState(*this);
  } catch (...) {
    instance->ComponentState >> csWriting;
    node_ = saved;
    throw;
  }
  instance->ComponentState >> csWriting;
  node_ = saved;
}

void TWriter::WriteData(TComponent* Instance) {
  TFormObject* node = node_;
  if (!node) return;
  WriteProperties(Instance, node->Properties);
  Instance->GetChildren([this](TComponent* child) { WriteComponent(child); }, root_);
}

void TWriter::WriteProperties(TPersistent* instance, std::vector<TFormProperty>& out) {
  for (const TPropInfo* prop : instance->ClassType().PropList()) {
    if (!prop->IsStored(instance) || !prop->IsReadable()) continue;
    TFormValue value;
    if (!MakeValue(instance, *prop, value)) continue;
    TFormProperty& p = out.emplace_back();
    p.Name = prop->Name;
    p.Value = std::move(value);
  }
  std::vector<TFormProperty>* saved = props_;
  props_ = &out;
  try {
    instance->DefineProperties(*this);
  } catch (...) {
    props_ = saved;
    throw;
  }
  props_ = saved;
}

bool TWriter::MakeValue(TPersistent* instance, const TPropInfo& prop, TFormValue& out) {
  TTypeKind kind = prop.Kind();
  // What cannot be read back is not written.
  if (kind != tkClass && !prop.IsWritable()) return false;
  const TTypeInfo* type = prop.PropType;
  switch (kind) {
    case tkInteger: {
      std::int64_t v = GetOrdProp(instance, prop);
      if (prop.HasDefault && v == prop.Default) return false;
      std::string ident;
      if (type->IntToIdent && type->IntToIdent(v, ident)) {
        out.kind = TFormValue::Ident;
        out.Text = ident;
      } else {
        out.kind = TFormValue::Integer;
        out.Int = v;
      }
      return true;
    }
    case tkChar:
    case tkWChar: {
      std::int64_t v = GetOrdProp(instance, prop);
      if (prop.HasDefault && v == prop.Default) return false;
      if (v >= ' ' && v < 256 && v != 0x7F) {
        out.kind = TFormValue::String;
        out.Text = std::string(1, static_cast<char>(v));
      } else {
        out.kind = TFormValue::Integer;
        out.Int = v;
      }
      return true;
    }
    case tkEnumeration: {
      std::int64_t v = GetOrdProp(instance, prop);
      if (prop.HasDefault && v == prop.Default) return false;
      out.kind = TFormValue::Ident;
      out.Text = GetEnumName(type, v);
      return !out.Text.empty();
    }
    case tkSet: {
      std::int64_t v = GetOrdProp(instance, prop);
      if (prop.HasDefault && v == prop.Default) return false;
      out.kind = TFormValue::Set;
      const TTypeInfo* comp = type->CompType ? type->CompType() : nullptr;
      for (int bit = 0; bit < 32; ++bit)
        if (v & (std::int64_t{1} << bit)) {
          std::string name = GetEnumName(comp, bit);
          if (!name.empty()) out.Names.push_back(name);
        }
      return true;
    }
    case tkFloat: {
      long double v = GetFloatProp(instance, prop);
      if (v == 0 || v != v) return false;
      out.kind = TFormValue::Float;
      out.Real = static_cast<double>(v);
      return true;
    }
    case tkString:
    case tkLString:
    case tkVariant: {
      if (kind == tkVariant && GetVariantProp(instance, prop).IsEmpty()) return false;
      std::string s = GetStrProp(instance, prop);
      if (s.empty()) return false;
      out.kind = TFormValue::String;
      out.Text = std::move(s);
      return true;
    }
    case tkClass: return MakeObjectValue(instance, GetObjectProp(instance, prop), out);
    case tkMethod: {
      std::any handler = GetMethodProp(instance, prop);
      if (!handler.has_value()) return false;
      std::string name = root_->ClassType().MethodName(handler, root_);
      if (name.empty()) return false;
      out.kind = TFormValue::Ident;
      out.Text = std::move(name);
      return true;
    }
    default: return false;  // wide texts and Int64 are not stored
  }
}

bool TWriter::MakeObjectValue(TPersistent* owner, TObject* value, TFormValue& out) {
  if (!value) return false;
  if (auto* comp = dynamic_cast<TComponent*>(value)) {
    // A component that the writing object owns is a part of it; any other
    // is a reference by name.
    if (comp->Owner() != owner || comp->GetName().empty()) {
      if (comp->GetName().empty()) return false;
      out.kind = TFormValue::Ident;
      if (comp == root_ || comp->Owner() == root_) out.Text = comp->GetName();
      else if (comp->Owner() && !comp->Owner()->GetName().empty())
        out.Text = comp->Owner()->GetName() + "." + comp->GetName();
      else return false;
      return true;
    }
  }
  if (auto* image = dynamic_cast<IFormResourceImage*>(value)) {
    std::string name = image->ResourceName();
    if (!name.empty()) {
      out.kind = TFormValue::Resource;
      out.Text = std::move(name);
      return true;
    }
  }
  if (auto* strings = dynamic_cast<TStrings*>(value)) {
    if (strings->Count() == 0) return false;
    out.kind = TFormValue::List;
    for (int i = 0; i < strings->Count(); ++i) {
      TFormValue& item = out.Items.emplace_back();
      item.kind = TFormValue::String;
      item.Text = strings->Get(i);
    }
    return true;
  }
  if (auto* collection = dynamic_cast<TCollection*>(value)) {
    if (collection->Count() == 0) return false;
    out.kind = TFormValue::List;
    for (int i = 0; i < collection->Count(); ++i) {
      TFormValue& item = out.Items.emplace_back();
      item.kind = TFormValue::Block;
      WriteProperties(collection->GetItem(i), item.Properties);
    }
    return true;
  }
  auto* persistent = dynamic_cast<TPersistent*>(value);
  if (!persistent) return false;
  out.kind = TFormValue::Block;
  WriteProperties(persistent, out.Properties);
  return !out.Properties.empty();
}

TFormValue& TWriter::NextValue() {
  if (!value_) throw EWriteError("No defined property is being written");
  return *value_;
}

void TWriter::WriteBoolean(bool Value) { WriteIdent(Value ? "True" : "False"); }

void TWriter::WriteInteger(std::int64_t Value) {
  TFormValue& v = NextValue();
  v.kind = TFormValue::Integer;
  v.Int = Value;
}

void TWriter::WriteFloat(double Value) {
  TFormValue& v = NextValue();
  v.kind = TFormValue::Float;
  v.Real = Value;
}

void TWriter::WriteString(const std::string& Value) {
  TFormValue& v = NextValue();
  v.kind = TFormValue::String;
  v.Text = Value;
}

void TWriter::WriteIdent(const std::string& Value) {
  TFormValue& v = NextValue();
  v.kind = TFormValue::Ident;
  v.Text = Value;
}

void TWriter::WriteResourceName(const std::string& Name) {
  TFormValue& v = NextValue();
  v.kind = TFormValue::Resource;
  v.Text = Name;
}

void TWriter::WriteBinary(const std::vector<std::uint8_t>& Data) {
  TFormValue& v = NextValue();
  v.kind = TFormValue::Binary;
  v.Text.assign(Data.begin(), Data.end());
}

void TWriter::DefineProperty(const std::string& Name, const std::function<void(TReader&)>&,
                             const std::function<void(TWriter&)>& WriteData, bool HasData) {
  if (!HasData || !WriteData || !props_) return;
  TFormProperty p;
  p.Name = Name;
  TFormValue* saved = value_;
  value_ = &p.Value;
  try {
    WriteData(*this);
  } catch (...) {
    value_ = saved;
    throw;
  }
  value_ = saved;
  props_->push_back(std::move(p));
}

void TWriter::DefineBinaryProperty(const std::string& Name, const std::function<void(TStream&)>&,
                                   const std::function<void(TStream&)>& WriteData, bool HasData) {
  if (!HasData || !WriteData || !props_) return;
  TMemoryStream stream;
  WriteData(stream);
  TFormProperty p;
  p.Name = Name;
  p.Value.kind = TFormValue::Binary;
  p.Value.Text.resize(static_cast<size_t>(stream.GetSize()));
  stream.SetPosition(0);
  if (!p.Value.Text.empty()) stream.ReadBuffer(p.Value.Text.data(), static_cast<int>(p.Value.Text.size()));
  props_->push_back(std::move(p));
}

// ---------------------------------------------------------------------------

void ReadComponentText(TComponent* Root, std::string_view Text, TReadMode Mode) {
  TFormObject tree = ParseFormText(Text);
  TReader reader(Root, Mode);
  reader.ReadRootComponent(tree);
}

std::string WriteComponentText(TComponent* Root) {
  TWriter writer(Root);
  writer.WriteRootComponent();
  return writer.Text();
}

void WriteComponentToStream(TStream& Stream, TComponent* Root) {
  std::string text = WriteComponentText(Root);
  Stream.WriteBuffer(text.data(), static_cast<int>(text.size()));
}

void ReadComponentFromStream(TStream& Stream, TComponent* Root, TReadMode Mode) {
  std::int64_t size = Stream.GetSize() - Stream.Position();
  if (size < 0 || size > 0x7FFFFFFF) throw EReadError(SReadError);
  std::string text(static_cast<size_t>(size), '\0');
  if (size > 0) Stream.ReadBuffer(text.data(), static_cast<int>(size));
  ReadComponentText(Root, text, Mode);
}

}  // namespace classlib
