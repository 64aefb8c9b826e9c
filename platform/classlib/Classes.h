// Objects, lists, string lists and streams of the class library.
#pragma once

#include <string>

#include "classlib/SysUtils.h"

namespace classlib {

// The root of the class library's objects. Destruction through a base
// pointer is always allowed.
class TObject {
 public:
  virtual ~TObject() = default;
  // The class's own name without namespaces ("TStringList").
  std::string ClassName() const;
};

// An object that can copy another one's state (Assign). A class that knows
// how to take a source's state overrides Assign; one that knows how to give
// its state to other classes overrides AssignTo. What neither knows raises
// EConvertError "Cannot assign a <source> to a <destination>".
class TPersistent : public TObject {
 public:
  virtual void Assign(TPersistent* source);
  // The object that owns this one, for names and streaming; none by default.
  virtual TPersistent* GetOwner() { return nullptr; }

 protected:
  virtual void AssignTo(TPersistent* dest);
};

}  // namespace classlib
