#include "PropStore.h"

#include <classlib/SysUtils.h>

namespace dialora {

using namespace classlib;

// --- entries of the stored list -------------------------------------------------------

bool SplitStoredEntry(const std::string& entry, std::string& component, std::string& property) {
  const std::size_t dot = entry.find('.');
  if (dot == std::string::npos) return false;
  component = Trim(entry.substr(0, dot));
  property = Trim(entry.substr(dot + 1));
  return !component.empty() && !property.empty();
}

std::string JoinStoredEntry(const std::string& component, const std::string& property) {
  return component + "." + property;
}

void SyncStoredList(TComponent* form, TStrings& list, bool fromForm) {
  for (int i = list.Count() - 1; i >= 0; --i) {
    std::string component, property;
    if (!SplitStoredEntry(list[i], component, property)) {
      list.Delete(i);
      continue;
    }
    if (fromForm) {
      TComponent* found = form ? form->FindComponent(component) : nullptr;
      if (found)
        list.PutObject(i, found);
      else
        list.Delete(i);
    } else if (auto* paired = dynamic_cast<TComponent*>(list.Objects(i))) {
      list.Put(i, JoinStoredEntry(paired->GetName(), property));
    } else {
      list.Delete(i);
    }
  }
}

TComponent* FindFormOrModule(const std::string& name) {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (SameText(Screen->Forms(i)->GetName(), name)) return Screen->Forms(i);
  for (int i = 0; i < Screen->DataModuleCount(); ++i)
    if (SameText(Screen->DataModules(i)->GetName(), name)) return Screen->DataModules(i);
  return nullptr;
}

// --- TPropsStorage -----------------------------------------------------------------------

std::string TPropsStorage::ReadString(const std::string& section, const std::string& name,
                                      const std::string& defaultValue) {
  return OnReadString ? OnReadString(section, name, defaultValue) : std::string();
}

void TPropsStorage::WriteString(const std::string& section, const std::string& name, const std::string& value) {
  if (OnWriteString) OnWriteString(section, name, value);
}

void TPropsStorage::EraseSection(const std::string& section) {
  if (OnEraseSection) OnEraseSection(section);
}

std::unique_ptr<TPropsStorage> TPropsStorage::Worker(TObject* object, const std::string& prefix,
                                                     const std::string& section) const {
  std::unique_ptr<TPropsStorage> worker = CreateWorker();
  worker->Object = object;
  worker->Owner = Owner;
  worker->Prefix = prefix;
  worker->Section = section;
  worker->OnReadString = OnReadString;
  worker->OnWriteString = OnWriteString;
  worker->OnEraseSection = OnEraseSection;
  return worker;
}

namespace {

bool Stored(const TPropInfo& prop) {
  switch (prop.Kind()) {
    case tkMethod:
    case tkUnknown:
    case tkWString:
    case tkInt64: return false;
    default: return prop.IsReadable() && prop.IsWritable();
  }
}

// A property whose declared class is a component class holds a reference.
bool IsReference(const TPropInfo& prop, TObject* value) {
  if (auto* component = dynamic_cast<TComponent*>(value)) return component != nullptr;
  const TClass* cls = prop.PropClass();
  return cls && cls->InheritsFrom(TComponent::StaticClass());
}

}  // namespace

std::string TPropsStorage::StoreText(const TPropInfo& prop) {
  switch (prop.Kind()) {
    case tkInteger: return IntToStr(GetOrdProp(Object, prop));
    case tkChar:
    case tkWChar: return std::string(1, char(GetOrdProp(Object, prop)));
    case tkEnumeration: return GetEnumName(prop.PropType, GetOrdProp(Object, prop));
    case tkFloat: return FloatToText(GetFloatProp(Object, prop), prop.PropType->FloatType);
    case tkString:
    case tkLString: return GetStrProp(Object, prop);
    case tkSet: return SetToString(prop.PropType, std::uint32_t(GetOrdProp(Object, prop)), true);
    case tkVariant: return VarToStr(GetVariantProp(Object, prop));
    default: return {};
  }
}

void TPropsStorage::LoadText(const TPropInfo& prop, const std::string& text) {
  switch (prop.Kind()) {
    case tkInteger: SetOrdProp(Object, prop, StrToIntDef(text, 0)); break;
    case tkChar:
    case tkWChar:
      if (!text.empty()) SetOrdProp(Object, prop, static_cast<unsigned char>(text[0]));
      break;
    case tkEnumeration: {
      const int value = GetEnumValue(prop.PropType, text);
      if (value >= 0) SetOrdProp(Object, prop, value);
      break;
    }
    case tkFloat: {
      long double value = 0;
      if (TextToFloat(text, value)) SetFloatProp(Object, prop, value);
      break;
    }
    case tkString:
    case tkLString: SetStrProp(Object, prop, text); break;
    case tkSet: {
      // Known member names only; the set becomes exactly those members.
      std::uint32_t bits = 0;
      const TTypeInfo* element = prop.PropType->CompType ? prop.PropType->CompType() : nullptr;
      std::string word;
      auto take = [&] {
        if (word.empty() || !element) return;
        const int member = GetEnumValue(element, word);
        if (member >= 0 && member < 32) bits |= std::uint32_t(1) << member;
        word.clear();
      };
      for (char c : text) {
        if (c == ' ' || c == ',' || c == '[' || c == ']')
          take();
        else
          word += c;
      }
      take();
      SetOrdProp(Object, prop, bits);
      break;
    }
    case tkVariant: SetVariantProp(Object, prop, Variant(text)); break;
    default: break;
  }
}

void TPropsStorage::StoreObject(TObject* object) {
  for (const TPropInfo* prop : object->ClassType().PropList())
    if (Stored(*prop) || prop->Kind() == tkClass) StoreProperty(*prop);
}

void TPropsStorage::LoadObject(TObject* object) {
  for (const TPropInfo* prop : object->ClassType().PropList())
    if (Stored(*prop) || prop->Kind() == tkClass) LoadProperty(*prop);
}

void TPropsStorage::StoreProperty(const TPropInfo& prop) {
  if (prop.Kind() != tkClass) {
    if (!Stored(prop)) return;
    const std::string text = Trim(StoreText(prop));
    const bool textKind = prop.Kind() == tkString || prop.Kind() == tkLString || prop.Kind() == tkWChar;
    if (!text.empty() || textKind) WriteString(Section, GetItemName(prop.Name), text);
    return;
  }
  TObject* value = GetObjectProp(Object, prop);
  const std::string name = GetItemName(prop.Name);
  if (auto* strings = dynamic_cast<TStrings*>(value)) {
    const std::string sub = Section + "." + name;
    EraseSection(sub);
    if (strings->Count() > 0) {
      WriteString(sub, "Count", IntToStr(strings->Count()));
      for (int i = 0; i < strings->Count(); ++i) WriteString(sub, "Item" + IntToStr(i), (*strings)[i]);
    }
  } else if (auto* collection = dynamic_cast<TCollection*>(value)) {
    const std::string sub = Section + "." + name;
    EraseSection(sub);
    WriteString(Section, name + ".Count", IntToStr(collection->Count()));
    for (int i = 0; i < collection->Count(); ++i)
      Worker(collection->Items(i), "Item" + IntToStr(i) + StoredPropSeparator, sub)->StoreObject(collection->Items(i));
  } else if (IsReference(prop, value)) {
    auto* component = dynamic_cast<TComponent*>(value);
    std::string text = "(null)";
    if (component) {
      text = component->GetName();
      TComponent* owner = component->Owner();
      if (owner && owner != Owner) {
        std::string ownerName = owner->GetName();
        if (ownerName.empty()) {
          ownerName = owner->ClassName();
          if (!ownerName.empty() && ownerName[0] == 'T') ownerName.erase(0, 1);
        }
        text = ownerName + "." + text;
      }
    }
    WriteString(Section, name, text);
  } else if (value) {
    Worker(value, name, Section)->StoreObject(value);
  }
}

void TPropsStorage::LoadProperty(const TPropInfo& prop) {
  try {
    if (prop.Kind() != tkClass) {
      if (!Stored(prop)) return;
      const std::string defaultText = StoreText(prop);
      const bool textKind = prop.Kind() == tkString || prop.Kind() == tkLString || prop.Kind() == tkWChar;
      // An empty variant (a collection item just made) is read as well: its
      // stored text would be lost otherwise.
      const bool readEmpty = textKind || prop.Kind() == tkVariant;
      std::string text;
      if (!defaultText.empty() || readEmpty) text = Trim(ReadString(Section, GetItemName(prop.Name), defaultText));
      if (text.empty() && !textKind) return;
      LoadText(prop, text);
      return;
    }
    TObject* value = GetObjectProp(Object, prop);
    const std::string name = GetItemName(prop.Name);
    if (auto* strings = dynamic_cast<TStrings*>(value)) {
      const std::string sub = Section + "." + name;
      const int count = StrToIntDef(ReadString(sub, "Count", "0"), 0);
      if (count <= 0) return;
      TStringList lines;
      for (int i = 0; i < count; ++i) lines.Add(ReadString(sub, "Item" + IntToStr(i), ""));
      strings->Assign(&lines);
    } else if (auto* collection = dynamic_cast<TCollection*>(value)) {
      const std::string sub = Section + "." + name;
      const int count = StrToIntDef(ReadString(Section, name + ".Count", IntToStr(collection->Count())), collection->Count());
      collection->BeginUpdate();
      try {
        if (count != collection->Count()) {
          collection->Clear();
          for (int i = 0; i < count; ++i) collection->Add();
        }
        for (int i = 0; i < collection->Count(); ++i)
          Worker(collection->Items(i), "Item" + IntToStr(i) + StoredPropSeparator, sub)->LoadObject(collection->Items(i));
      } catch (...) {
        collection->EndUpdate();
        throw;
      }
      collection->EndUpdate();
    } else if (IsReference(prop, value)) {
      const std::string text = Trim(ReadString(Section, name, ""));
      if (text.empty()) return;
      if (text == "(null)") {
        SetObjectProp(Object, prop, nullptr);
        return;
      }
      const std::size_t dot = text.find('.');
      TComponent* owner = dot == std::string::npos ? Owner : FindFormOrModule(text.substr(0, dot));
      if (!owner) return;
      SetObjectProp(Object, prop, owner->FindComponent(dot == std::string::npos ? text : text.substr(dot + 1)));
    } else if (value) {
      Worker(value, name, Section)->LoadObject(value);
    }
  } catch (const Exception&) {
    // A value that cannot be read or set leaves its property as it was.
  }
}

// Runs `apply` for each entry's property, with the entry's component as the
// current object and its name as the prefix.
template <class Apply>
void ForEachStoredProp(TPropsStorage& storage, TComponent* owner, TStrings& list, Apply apply) {
  SyncStoredList(owner, list, true);
  storage.Owner = owner;
  for (int i = 0; i < list.Count(); ++i) {
    std::string component, property;
    auto* target = dynamic_cast<TComponent*>(list.Objects(i));
    if (!target || !SplitStoredEntry(list[i], component, property)) continue;
    const TPropInfo* prop = target->ClassType().FindProp(property);
    if (!prop) continue;
    storage.Object = target;
    storage.Prefix = target->GetName() + StoredPropSeparator;
    apply(*prop);
  }
}

void TPropsStorage::StoreObjectsProps(TComponent* owner, TStrings& list) {
  ForEachStoredProp(*this, owner, list, [this](const TPropInfo& prop) { StoreProperty(prop); });
}

void TPropsStorage::LoadObjectsProps(TComponent* owner, TStrings& list) {
  ForEachStoredProp(*this, owner, list, [this](const TPropInfo& prop) { LoadProperty(prop); });
}

}  // namespace dialora
