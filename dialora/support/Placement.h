// A form remembers where it was: TFormPlacement writes the form's placement
// into an INI file or the registry when it closes and reads it back when it
// shows; it can also limit the form's size and forbid resizing. Windows only.
#pragma once

#include <memory>
#include <string>

#include <classlib/Forms.h>
#include <classlib/IniFiles.h>
#include <classlib/Variants.h>

#include "WndHook.h"

namespace dialora {

class TFormPlacement;

CLASSLIB_ENUM(TPlacementOption, fpState, fpPosition, fpActiveControl)
using TPlacementOptions = classlib::TSet<TPlacementOption>;
CLASSLIB_ENUM(TPlacementRegRoot, prCurrentUser, prLocalMachine, prCurrentConfig, prClassesRoot, prUsers, prDynData)

// The eight members of the window's size-limit record that can be set.
#define DIALORA_MINMAX_FIELDS(X) \
  X(MaxPosLeft) X(MaxPosTop) X(MaxSizeHeight) X(MaxSizeWidth) X(MaxTrackHeight) X(MaxTrackWidth) X(MinTrackHeight) X(MinTrackWidth)

// Size limits applied on the window's size-limit query; 0 leaves the system's value.
class TWinMinMaxInfo : public classlib::TPersistent {
  CLASSLIB_CLASS(TWinMinMaxInfo, classlib::TPersistent)

 public:
  explicit TWinMinMaxInfo(TFormPlacement* owner = nullptr) : owner_(owner) {}
  void Assign(classlib::TPersistent* source) override;
  bool IsDefault() const;

#define DIALORA_MINMAX(Name)                 \
  int Get##Name() const { return Name##_; }  \
  void Set##Name(int value);
  DIALORA_MINMAX_FIELDS(DIALORA_MINMAX)
#undef DIALORA_MINMAX

 private:
  void Changed();
  TFormPlacement* owner_;
  int MaxPosLeft_ = 0, MaxPosTop_ = 0, MaxSizeHeight_ = 0, MaxSizeWidth_ = 0;
  int MaxTrackHeight_ = 0, MaxTrackWidth_ = 0, MinTrackHeight_ = 0, MinTrackWidth_ = 0;
};

class TFormPlacement : public classlib::TComponent {
  CLASSLIB_CLASS(TFormPlacement, classlib::TComponent)

 public:
  explicit TFormPlacement(classlib::TComponent* owner);
  ~TFormPlacement() override;

  bool Active = true;
  std::string GetIniFileName() const;
  void SetIniFileName(const std::string& value) { iniFileName_ = value; }
  std::string GetIniSection() const;
  void SetIniSection(const std::string& value) { iniSection_ = value; }
  TWinMinMaxInfo* GetMinMaxInfo() const { return minMaxInfo_.get(); }
  void SetMinMaxInfo(TWinMinMaxInfo* value) { minMaxInfo_->Assign(value); }
  TPlacementOptions Options;
  bool GetPreventResize() const { return preventResize_; }
  void SetPreventResize(bool value);
  TPlacementRegRoot RegistryRoot = prCurrentUser;
  bool UseRegistry = false;
  int Version = 0;
  classlib::TNotifyEvent OnSavePlacement;
  classlib::TNotifyEvent OnRestorePlacement;

  void SaveFormPlacement();
  void RestoreFormPlacement();
  std::string ReadString(const std::string& section, const std::string& name, const std::string& defaultValue);
  void WriteString(const std::string& section, const std::string& name, const std::string& value);
  int ReadInteger(const std::string& section, const std::string& name, int defaultValue);
  void WriteInteger(const std::string& section, const std::string& name, int value);
  std::string ReadSectionValue(const std::string& name, const std::string& defaultValue) {
    return ReadString(GetIniSection(), name, defaultValue);
  }
  void WriteSectionValue(const std::string& name, const std::string& value) { WriteString(GetIniSection(), name, value); }
  // The storage while a save or restore runs.
  classlib::TCustomIniFile* Storage() const { return storage_.get(); }
  bool Restored() const { return restored_; }

  void Loaded() override;
  void MinMaxInfoChanged();

 protected:
  virtual void SavePlacement();
  virtual void RestorePlacement();
  classlib::TCustomForm* Form() const;

 private:
  void OpenStorage();
  void CloseStorage() { storage_.reset(); }
  void AdjustMaximizedPosition();
  void ApplyPreventResize();
  void UpdateWindowHook();
  void HookFormEvents();
  void UnhookFormEvents();
  void WndMessage(classlib::TObject* sender, classlib::TMessage& msg, bool& handled);

  std::string iniFileName_, iniSection_;
  std::unique_ptr<TWinMinMaxInfo> minMaxInfo_;
  std::unique_ptr<classlib::TCustomIniFile> storage_;
  TWindowHook* hook_;
  bool preventResize_ = false;
  bool restored_ = false, saved_ = false, destroying_ = false;
  bool hadMaximize_ = true;
  bool formHooked_ = false;
  classlib::TNotifyEvent formOnShow_, formOnDestroy_;
  classlib::TCloseQueryEvent formOnCloseQuery_;
};

// --- stored properties and values ---------------------------------------------------

class TStoredValue;
class TFormStorage;
using TStoredValueEvent = std::function<void(classlib::TObject* Sender, classlib::Variant& Value)>;

// A named value of a form storage; with a key it is stored XOR-encoded as hex.
class TStoredValue : public classlib::TCollectionItem {
  CLASSLIB_CLASS(TStoredValue, classlib::TCollectionItem)

 public:
  explicit TStoredValue(classlib::TCollection* collection) : classlib::TCollectionItem(collection) {}

  const std::string& GetName() const { return name_; }
  // Raises EStringListError when another value of the collection has the name.
  void SetName(const std::string& value);
  std::string GetDisplayName() override;
  classlib::Variant Value;
  std::string KeyString;
  TStoredValueEvent OnSave;
  TStoredValueEvent OnRestore;

  void Save();
  void Restore();

 private:
  TFormPlacement* Storage() const;
  std::string name_;
};

class TStoredValues : public classlib::TCollection {
  CLASSLIB_CLASS(TStoredValues, classlib::TCollection)

 public:
  explicit TStoredValues(TFormPlacement* storage = nullptr)
      : classlib::TCollection(TStoredValue::StaticClass()), storage_(storage) {}
  TFormPlacement* Storage() const { return storage_; }
  int IndexOf(const std::string& name) const;
  TStoredValue* Value(int index) const { return static_cast<TStoredValue*>(Items(index)); }
  TStoredValue* AddValue(const std::string& name);
  virtual void SaveValues();
  virtual void RestoreValues();

 private:
  TFormPlacement* storage_;
};

// A form placement that also keeps chosen properties of the form's
// components ("Component.Property") and a collection of named values.
class TFormStorage : public TFormPlacement {
  CLASSLIB_CLASS(TFormStorage, TFormPlacement)

 public:
  explicit TFormStorage(classlib::TComponent* owner);
  ~TFormStorage() override;

  classlib::TStringList* GetStoredProps() const { return storedProps_.get(); }
  void SetStoredProps(classlib::TStringList* value);
  TStoredValues* GetStoredValues() const { return storedValues_.get(); }
  void SetStoredValues(TStoredValues* value) { storedValues_->Assign(value); }

  virtual void SaveProperties();
  virtual void RestoreProperties();
  void Loaded() override;
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;
  void WriteState(classlib::TWriter& writer) override;

 protected:
  void SavePlacement() override;
  void RestorePlacement() override;

 private:
  std::unique_ptr<classlib::TStringList> storedProps_;
  std::unique_ptr<TStoredValues> storedValues_;
};

}  // namespace dialora
