// An owner-drawn list box whose items each show a check box (unchecked,
// checked or grayed), an optional image and their text; every item carries
// an object with its state, image, lock and a reference for the owner.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "classlib/ImgList.h"
#include "classlib/StdCtrls.h"

namespace dialora {

// Check states of an item.
enum : std::uint8_t { csUncheckedState = 0, csCheckedState = 1, csGrayedState = 2 };

class TItemObject : public classlib::TObject {
 public:
  std::uint8_t State = csUncheckedState;
  int ImageIndex = -1;
  std::uint8_t Locked = 0;
  void* Reference = nullptr;  // the owner's (the modify dialog keeps the address there)
};

// Asked before an item's state changes; setting Cancel keeps it.
using TStateChangeEvent = std::function<void(classlib::TObject* Sender, int Index, bool& Cancel)>;

class TCheckListBoxEx : public classlib::TCustomListBox {
  CLASSLIB_CLASS(TCheckListBoxEx, classlib::TCustomListBox)

 public:
  explicit TCheckListBoxEx(classlib::TComponent* AOwner);
  ~TCheckListBoxEx() override;

  bool AllowGrayed = false;
  bool QuickPaint = true;
  bool GetCheckBoxes() const { return FCheckBoxes; }
  void SetCheckBoxes(bool value);
  classlib::TCustomImageList* GetImageList() const { return FImages.Images(); }
  void SetImageList(classlib::TCustomImageList* value);
  TStateChangeEvent OnStateChange;

  int AddItem(const std::string& text, bool checked, int imageIndex);
  void SetState(int index, std::uint8_t state);
  std::uint8_t GetState(int index);
  bool GetChecked(int index) { return GetState(index) == csCheckedState; }
  void SetChecked(int index, bool checked) { SetState(index, checked ? csCheckedState : csUncheckedState); }
  int GetImageIndex(int index);
  void SetImageIndex(int index, int imageIndex);
  bool GetLock(int index);
  void SetLock(int index, bool locked);
  void SetAll(std::uint8_t state);
  void ToggleState(int index);
  // The item's object (never null for an item of the list).
  TItemObject* ItemObject(int index);
  int ObjectCount() const { return static_cast<int>(FOwned.size()); }
  void RepaintItem(int index);

  void WndProc(classlib::TMessage& message) override;

 protected:
  void DrawItem(int index, RECT rect, classlib::TOwnerDrawState state) override;
  void KeyDown(WORD& key, classlib::TShiftState shift) override;
  void MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;

 private:
  TItemObject* Owned(LRESULT data) const;
  TItemObject* Adopt();
  void Release(TItemObject* o);
  classlib::TChangeLink FImages;
  bool FCheckBoxes = true;
  // Each object with the number of the window's items that hold it.
  std::unordered_map<TItemObject*, int> FOwned;
};

void RegisterCheckListBoxClasses();

}  // namespace dialora
