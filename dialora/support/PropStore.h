// Published properties of a form's components as texts and back, written
// through callbacks so that the storage (an INI file or the registry) stays
// unknown here. Windows only.
#pragma once

#include <functional>
#include <string>

#include <classlib/Classes.h>
#include <classlib/Forms.h>

namespace dialora {

inline constexpr char StoredPropSeparator[] = "_";

class TPropsStorage {
 public:
  TPropsStorage() = default;
  virtual ~TPropsStorage() = default;

  // For each "Component.Property" of the list: the component's property in
  // the section under "Component_Property" (entries whose component or
  // property does not exist are skipped).
  void StoreObjectsProps(classlib::TComponent* owner, classlib::TStrings& list);
  void LoadObjectsProps(classlib::TComponent* owner, classlib::TStrings& list);
  void StoreProperty(const classlib::TPropInfo& prop);
  // Never fails: what cannot be read or converted leaves the property.
  void LoadProperty(const classlib::TPropInfo& prop);

  virtual std::string ReadString(const std::string& section, const std::string& name, const std::string& defaultValue);
  virtual void WriteString(const std::string& section, const std::string& name, const std::string& value);
  virtual void EraseSection(const std::string& section);
  virtual std::string GetItemName(const std::string& propName) const { return Prefix + propName; }
  virtual std::unique_ptr<TPropsStorage> CreateWorker() const { return std::make_unique<TPropsStorage>(); }

  classlib::TObject* Object = nullptr;
  // The form whose components references name without an owner prefix.
  classlib::TComponent* Owner = nullptr;
  std::string Prefix;
  std::string Section;
  std::function<std::string(const std::string& section, const std::string& name, const std::string& def)> OnReadString;
  std::function<void(const std::string& section, const std::string& name, const std::string& value)> OnWriteString;
  std::function<void(const std::string& section)> OnEraseSection;

 private:
  std::string StoreText(const classlib::TPropInfo& prop);
  void LoadText(const classlib::TPropInfo& prop, const std::string& text);
  std::unique_ptr<TPropsStorage> Worker(classlib::TObject* object, const std::string& prefix,
                                        const std::string& section) const;
  void StoreObject(classlib::TObject* object);
  void LoadObject(classlib::TObject* object);
};

// Splits "Component.Property" at its first point, both parts trimmed; false
// unless both are non-empty.
bool SplitStoredEntry(const std::string& entry, std::string& component, std::string& property);
std::string JoinStoredEntry(const std::string& component, const std::string& property);
// From the form: pairs each entry with its component by name (entries
// without one go). To the form: rewrites each paired entry from the
// component's current name (unpaired ones go).
void SyncStoredList(classlib::TComponent* form, classlib::TStrings& list, bool fromForm);
// The first form of the screen of that name (without regard to case).
classlib::TComponent* FindFormOrModule(const std::string& name);

}  // namespace dialora
