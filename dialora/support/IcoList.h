// An ordered list of icons that owns its entries (an entry may be empty),
// reports every change, and keeps itself in form resources as the binary
// property "Icons". Windows only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <classlib/Graphics.h>

namespace dialora {

class TIconList : public classlib::TPersistent {
  CLASSLIB_CLASS(TIconList, classlib::TPersistent)

 public:
  TIconList();
  ~TIconList() override;

  // From a TIconList: copies of its icons; from a TIcon: that one icon;
  // from nothing: empty.
  void Assign(classlib::TPersistent* source) override;
  void DefineProperties(classlib::TFiler& filer) override;

  virtual void Changed();
  virtual classlib::TIcon* Get(int index) const;
  int Count() const { return static_cast<int>(icons_.size()); }
  // Copies into the entry; index == Count appends first.
  virtual void Put(int index, classlib::TIcon* icon);
  virtual int Add(classlib::TIcon* icon);
  virtual int AddResource(HINSTANCE module, const std::string& name);
  virtual void Clear();
  virtual void Delete(int index);
  virtual void Exchange(int index1, int index2);
  virtual int IndexOf(classlib::TIcon* icon) const;
  virtual void Insert(int index, classlib::TIcon* icon);
  virtual void InsertResource(int index, HINSTANCE module, const std::string& name);
  // A damaged stream raises and leaves the list as it was.
  virtual void LoadFromStream(classlib::TStream& stream);
  virtual void Move(int curIndex, int newIndex);
  virtual void SaveToStream(classlib::TStream& stream);

  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();

  classlib::TNotifyEvent OnChange;

 private:
  std::unique_ptr<classlib::TIcon> NewIcon(classlib::TIcon* source);
  void CheckIndex(int index, int limit) const;

  std::vector<std::unique_ptr<classlib::TIcon>> icons_;
  int updateCount_ = 0;
};

}  // namespace dialora
