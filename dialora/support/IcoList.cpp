#include <classlib/WinApi.h>
#include "IcoList.h"

#include <cstdint>

#include <classlib/FormResource.h>
#include <classlib/SysUtils.h>

namespace dialora {

using namespace classlib;

TIconList::TIconList() = default;

TIconList::~TIconList() {
  OnChange = nullptr;
  for (auto& icon : icons_) icon->OnChange = nullptr;
}

std::unique_ptr<TIcon> TIconList::NewIcon(TIcon* source) {
  auto icon = std::make_unique<TIcon>();
  if (source && !source->Empty()) icon->Assign(source);
  icon->OnChange = [this](TObject*) { Changed(); };
  return icon;
}

void TIconList::CheckIndex(int index, int limit) const {
  if (index < 0 || index >= limit) throw EListError(Format("List index out of bounds (%d)", {index}));
}

void TIconList::Assign(TPersistent* source) {
  if (!source) {
    Clear();
    return;
  }
  if (auto* list = dynamic_cast<TIconList*>(source)) {
    if (list == this) return;
    BeginUpdate();
    try {
      Clear();
      for (auto& icon : list->icons_) Add(icon.get());
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
    return;
  }
  if (auto* icon = dynamic_cast<TIcon*>(source)) {
    BeginUpdate();
    try {
      Clear();
      Add(icon);
    } catch (...) {
      EndUpdate();
      throw;
    }
    EndUpdate();
    return;
  }
  inherited::Assign(source);
}

void TIconList::DefineProperties(TFiler& filer) {
  inherited::DefineProperties(filer);
  // The writer compares with no ancestor, so a list is written whenever it
  // holds something.
  filer.DefineBinaryProperty(
      "Icons", [this](TStream& s) { LoadFromStream(s); }, [this](TStream& s) { SaveToStream(s); }, Count() > 0);
}

void TIconList::Changed() {
  if (updateCount_ == 0 && OnChange) OnChange(this);
}

void TIconList::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

TIcon* TIconList::Get(int index) const {
  CheckIndex(index, Count());
  return icons_[index].get();
}

void TIconList::Put(int index, TIcon* icon) {
  if (index == Count()) {
    Add(icon);
    return;
  }
  CheckIndex(index, Count());
  icons_[index] = NewIcon(icon);
  Changed();
}

int TIconList::Add(TIcon* icon) {
  icons_.push_back(NewIcon(icon));
  Changed();
  return Count() - 1;
}

int TIconList::AddResource(HINSTANCE module, const std::string& name) {
  int index = Count();
  InsertResource(index, module, name);
  return index;
}

void TIconList::Clear() {
  BeginUpdate();
  try {
    for (int i = Count() - 1; i >= 0; --i) Delete(i);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TIconList::Delete(int index) {
  CheckIndex(index, Count());
  icons_.erase(icons_.begin() + index);
  Changed();
}

void TIconList::Exchange(int index1, int index2) {
  CheckIndex(index1, Count());
  CheckIndex(index2, Count());
  std::swap(icons_[index1], icons_[index2]);
  Changed();
}

int TIconList::IndexOf(TIcon* icon) const {
  for (int i = 0; i < Count(); ++i)
    if (icons_[i].get() == icon) return i;
  return -1;
}

void TIconList::Insert(int index, TIcon* icon) {
  CheckIndex(index, Count() + 1);
  icons_.insert(icons_.begin() + index, NewIcon(icon));
  Changed();
}

void TIconList::InsertResource(int index, HINSTANCE module, const std::string& name) {
  CheckIndex(index, Count() + 1);
  auto icon = NewIcon(nullptr);
  icon->OnChange = nullptr;
  icon->LoadFromResourceName(module, name);
  icon->OnChange = [this](TObject*) { Changed(); };
  icons_.insert(icons_.begin() + index, std::move(icon));
  Changed();
}

void TIconList::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(curIndex, Count());
  CheckIndex(newIndex, Count());
  auto icon = std::move(icons_[curIndex]);
  icons_.erase(icons_.begin() + curIndex);
  icons_.insert(icons_.begin() + newIndex, std::move(icon));
  Changed();
}

void TIconList::LoadFromStream(TStream& stream) {
  std::int32_t count = 0;
  stream.ReadBuffer(&count, sizeof count);
  // Built aside, so a stream that breaks off leaves the list untouched.
  std::vector<std::unique_ptr<TIcon>> read;
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t size = 0;
    stream.ReadBuffer(&size, sizeof size);
    auto icon = std::make_unique<TIcon>();
    if (size > 0) {
      if (size > stream.Size() - stream.Position()) throw EReadError("Stream read error");
      TMemoryStream data;
      data.SetSize(size);
      stream.ReadBuffer(data.Memory(), size);
      data.SetPosition(0);
      icon->LoadFromStream(&data);
    }
    icon->OnChange = [this](TObject*) { Changed(); };
    read.push_back(std::move(icon));
  }
  for (auto& icon : icons_) icon->OnChange = nullptr;
  icons_.swap(read);
  Changed();
}

void TIconList::SaveToStream(TStream& stream) {
  std::int32_t count = Count();
  stream.WriteBuffer(&count, sizeof count);
  for (auto& icon : icons_) {
    TMemoryStream data;
    if (!icon->Empty()) icon->SaveToStream(&data);
    std::int32_t size = static_cast<std::int32_t>(data.Size());
    stream.WriteBuffer(&size, sizeof size);
    if (size > 0) stream.WriteBuffer(data.Memory(), size);
  }
}

CLASSLIB_DESCRIBE(TIconList, c) { (void)c; }

}  // namespace dialora
