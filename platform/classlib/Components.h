// The component model: components with an owner, a name and free
// notification, and collections of persistent items. No Windows header.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/Classes.h"
#include "classlib/TypInfo.h"

namespace classlib {

class TReader;
class TWriter;

class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr const char* SDuplicateName = "A component named %s already exists";
inline constexpr const char* SInvalidName = "'%s' is not a valid component name";

enum TOperation { opInsert, opRemove };

CLASSLIB_ENUM(TComponentStateFlag, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
              csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance)
using TComponentState = TSet<TComponentStateFlag>;

using TGetChildProc = std::function<void(TComponent* Child)>;

// An owner frees what it owns, last inserted first, in ~TComponent: after
// the owner's own destructors have run. A descendant whose owned components
// still use it while they go calls DestroyComponents in its own destructor.
class TComponent : public TPersistent {
  CLASSLIB_CLASS(TComponent, TPersistent)

 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  void BeforeDestruction() override;

  // The name keeps its exact case; it must be a valid identifier (or empty)
  // and unique among the owner's components without regard to case.
  const std::string& GetName() const { return name_; }
  virtual void SetName(const std::string& NewName);
  int Tag = 0;

  TComponent* Owner() const { return owner_; }
  TComponent* GetOwner() override { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  // Owned components in the order they were inserted (resource order).
  TComponent* Components(int Index) const;
  int ComponentIndex() const;
  void SetComponentIndex(int Index);
  // Without regard to case; null when there is none.
  TComponent* FindComponent(std::string_view AName) const;
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  void DestroyComponents();

  TComponentState ComponentState;

  // Asks `AComponent` to tell this component (Notification opRemove) when it
  // is freed, and the other way round.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Marks this component and those it owns as being destroyed.
  virtual void Destroying();

  // Streaming hooks of the form reader and writer.
  virtual void ReadState(TReader& Reader);
  virtual void WriteState(TWriter& Writer);
  // The components written as children of this one; at the root, the owned
  // components without a parent.
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
  virtual void SetChildOrder(TComponent* Child, int Order);
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* Value);
  // Runs once the whole resource is read; clears csLoading.
  virtual void Loaded();

  std::string GetNamePath() override { return name_; }

  // Called by the owner and by components asked for free notification.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

 protected:
  virtual void ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName);

 private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);
  void RemoveNotification(TComponent* AComponent);

  std::string name_;
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
};

// ---------------------------------------------------------------------------
// Collections

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent {
  CLASSLIB_CLASS(TCollectionItem, TPersistent)

 public:
  explicit TCollectionItem(TCollection* Collection);
  ~TCollectionItem() override;

  TCollection* GetCollection() const { return collection_; }
  virtual void SetCollection(TCollection* Value);
  int GetIndex() const;
  virtual void SetIndex(int Value);
  int ID() const { return id_; }
  // The text shown for the item; the class name when the item has none.
  virtual std::string GetDisplayName();
  virtual void SetDisplayName(const std::string& Value);
  std::string DisplayName() { return GetDisplayName(); }

  TPersistent* GetOwner() override;
  std::string GetNamePath() override;

 protected:
  void Changed(bool AllItems);

 private:
  friend class TCollection;
  TCollection* collection_ = nullptr;
  int id_ = 0;
};

class TCollection : public TPersistent {
  CLASSLIB_CLASS(TCollection, TPersistent)

 public:
  explicit TCollection(const TClass& ItemClass);
  ~TCollection() override;

  TCollectionItem* Add();
  TCollectionItem* Insert(int Index);
  void Delete(int Index);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  TCollectionItem* GetItem(int Index) const;
  TCollectionItem* Items(int Index) const { return GetItem(Index); }
  // Copies `Value` into the item at Index.
  void SetItem(int Index, TCollectionItem* Value);
  TCollectionItem* FindItemID(int ID) const;
  const TClass& ItemClass() const { return *itemClass_; }

  virtual void BeginUpdate();
  virtual void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  // With items of a class that can Assign: the same number of items, each a copy.
  void Assign(TPersistent* Source) override;
  std::string GetNamePath() override;

  template <class T>
  T* AddItem() {
    return static_cast<T*>(Add());
  }
  template <class T>
  T* ItemAs(int Index) const {
    return static_cast<T*>(GetItem(Index));
  }

 protected:
  // Runs after a change of one item (Item), or of several (null), when no
  // update is pending.
  virtual void Update(TCollectionItem* Item);
  virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
  void Changed();

 private:
  friend class TCollectionItem;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  void MoveItem(int From, int To);

  const TClass* itemClass_;
  std::vector<TCollectionItem*> items_;
  int nextId_ = 0;
  int updateCount_ = 0;
};

// A collection that knows its owner (for names and streaming).
class TOwnedCollection : public TCollection {
  CLASSLIB_CLASS(TOwnedCollection, TCollection)

 public:
  TOwnedCollection(TPersistent* AOwner, const TClass& ItemClass) : TCollection(ItemClass), owner_(AOwner) {}
  TPersistent* GetOwner() override { return owner_; }

 private:
  TPersistent* owner_;
};

}  // namespace classlib
