// Objects, classes and run-time type information of the class library.
//
// Every class that appears in a form resource, or whose properties are read
// and written by name, declares itself with CLASSLIB_CLASS in its body and
// describes its published properties, component fields and handler methods
// with CLASSLIB_DESCRIBE in its .cpp:
//
//   class TButton : public TWinControl {
//     CLASSLIB_CLASS(TButton, TWinControl)
//    public: ...
//   };
//
//   CLASSLIB_DESCRIBE(TButton, c) {
//     c.Property("Caption", &TButton::GetCaption, &TButton::SetCaption);
//     c.Property("ModalResult", &TButton::ModalResult).Default(0);
//     c.Property("OnClick", &TButton::OnClick);
//   }
//
// A form class also lists its component fields (c.Field("BLoad",
// &TFMain::BLoad)), which the form reader fills, and its handler methods
// (c.Method("BLoadClick", &TFMain::BLoadClick)), which event bindings name.
//
// Property kinds follow from the C++ type of the value: integers by size and
// sign, bool (an enumeration False/True), char, enumerations declared with
// CLASSLIB_ENUM, TSet<E>, float/double/long double, std::string,
// std::wstring, Variant, pointers to TObject descendants and std::function
// events. This header includes no Windows header.
#pragma once

#include <new>

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "classlib/SysUtils.h"
#include "classlib/Variants.h"

namespace classlib {

class TObject;
class TPersistent;
class TComponent;
class TCollection;
class TCollectionItem;
class TClass;
class TFiler;

// ---------------------------------------------------------------------------
// Errors of the type information

class EPropertyError : public Exception {
 public:
  using Exception::Exception;
};
class EPropertyConvertError : public Exception {
 public:
  using Exception::Exception;
};
class EClassNotFound : public EFilerError {
 public:
  using EFilerError::EFilerError;
};

inline constexpr const char* SUnknownProperty = "Property %s does not exist";
inline constexpr const char* SInvalidPropertyValue = "Invalid property value";
inline constexpr const char* SInvalidPropertyType = "Invalid property type: %s";
inline constexpr const char* SReadOnlyProperty = "Property %s is read-only";
inline constexpr const char* SClassNotFound = "Class %s not found";
inline constexpr const char* SIncompatibleHandler = "Method %s does not fit event %s";

// ---------------------------------------------------------------------------
// Types

enum TTypeKind {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass,
  tkMethod, tkWChar, tkLString, tkWString, tkVariant, tkInt64
};
enum TOrdType { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

struct TTypeInfo {
  TTypeKind Kind = tkUnknown;
  std::string Name;
  TOrdType OrdType = otSLong;            // integer, char, enumeration
  std::int64_t MinValue = 0;             // integer, char, enumeration
  std::int64_t MaxValue = 0;
  std::vector<std::string> Names;        // enumeration: the name of MinValue + i
  const TTypeInfo* (*CompType)() = nullptr;  // set: its element enumeration
  TFloatType FloatType = ftDouble;        // float
  const TClass& (*ClassType)() = nullptr;  // class: the declared class, resolved on use
  // Integer types with named values (colours, cursors): the names stand for
  // the numbers in form resources and in the text form.
  std::function<bool(std::string_view ident, std::int64_t& value)> IdentToInt;
  std::function<bool(std::int64_t value, std::string& ident)> IntToIdent;
};

// An enumeration's type information from its name and its value names
// written as one comma-separated list ("alNone, alTop, alBottom").
TTypeInfo MakeEnumTypeInfo(std::string_view name, std::string_view commaNames);
// An integer subrange (such as 1..5), for Property(...).Type().
TTypeInfo MakeSubrangeTypeInfo(std::string_view name, std::int64_t min, std::int64_t max);

// Declares an enumeration with consecutive values from 0 together with its
// type information; Boolean-like names and negative values are not supported.
#define CLASSLIB_ENUM(Name, ...)                                                         \
  enum Name : int { __VA_ARGS__ };                                                       \
  inline const ::classlib::TTypeInfo* ClasslibTypeInfo(Name*) {                          \
    static const ::classlib::TTypeInfo info = ::classlib::MakeEnumTypeInfo(#Name, #__VA_ARGS__); \
    return &info;                                                                        \
  }

// A set of up to 32 members of an enumeration (members 0 to 31).
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> members) {
    for (E e : members) bits_ |= Bit(e);
  }
  static constexpr TSet FromBits(std::uint32_t bits) {
    TSet s;
    s.bits_ = bits;
    return s;
  }
  constexpr std::uint32_t Bits() const { return bits_; }
  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TSet& Include(E e) {
    bits_ |= Bit(e);
    return *this;
  }
  constexpr TSet& Exclude(E e) {
    bits_ &= ~Bit(e);
    return *this;
  }
  constexpr TSet& operator<<(E e) { return Include(e); }
  constexpr TSet& operator>>(E e) { return Exclude(e); }
  friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.bits_ | b.bits_); }
  friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.bits_ & ~b.bits_); }
  friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.bits_ & b.bits_); }
  friend constexpr bool operator==(TSet a, TSet b) { return a.bits_ == b.bits_; }
  TSet& operator+=(TSet b) { return *this = *this + b; }
  TSet& operator-=(TSet b) { return *this = *this - b; }

 private:
  static constexpr std::uint32_t Bit(E e) {
    auto v = static_cast<std::int64_t>(e);
    return v >= 0 && v < 32 ? (std::uint32_t{1} << v) : 0;
  }
  std::uint32_t bits_ = 0;
};

template <class T>
struct IsTSet : std::false_type {};
template <class E>
struct IsTSet<TSet<E>> : std::true_type {
  using Element = E;
};
template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

const TTypeInfo* BooleanTypeInfo();
const TTypeInfo* CharTypeInfo();
const TTypeInfo* WideCharTypeInfo();
const TTypeInfo* IntegerTypeInfo(TOrdType ordType);
const TTypeInfo* Int64TypeInfo();
const TTypeInfo* FloatTypeInfo(TFloatType floatType);
const TTypeInfo* StringTypeInfo();
const TTypeInfo* WideStringTypeInfo();
const TTypeInfo* VariantTypeInfo();
const TTypeInfo* MethodTypeInfo();

template <class T>
const TTypeInfo* TypeInfoOf();

namespace detail {
template <class E>
const TTypeInfo* SetTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkSet;
    t.Name = "set of " + TypeInfoOf<E>()->Name;
    t.OrdType = otULong;
    t.CompType = &TypeInfoOf<E>;
    return t;
  }();
  return &info;
}
template <class C>
const TClass& StaticClassOf() {
  return C::StaticClass();
}
template <class C>
const TTypeInfo* ClassTypeInfo() {
  static const TTypeInfo info = [] {
    TTypeInfo t;
    t.Kind = tkClass;
    t.ClassType = &StaticClassOf<C>;
    return t;
  }();
  return &info;
}
}  // namespace detail

// The type information of a C++ value type, by the rules at the top.
template <class T>
const TTypeInfo* TypeInfoOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return BooleanTypeInfo();
  } else if constexpr (std::is_same_v<T, char>) {
    return CharTypeInfo();
  } else if constexpr (std::is_same_v<T, wchar_t> || std::is_same_v<T, char16_t>) {
    return WideCharTypeInfo();
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (sizeof(T) > 4) return Int64TypeInfo();
    else if constexpr (sizeof(T) == 4) return IntegerTypeInfo(std::is_signed_v<T> ? otSLong : otULong);
    else if constexpr (sizeof(T) == 2) return IntegerTypeInfo(std::is_signed_v<T> ? otSWord : otUWord);
    else return IntegerTypeInfo(std::is_signed_v<T> ? otSByte : otUByte);
  } else if constexpr (std::is_floating_point_v<T>) {
    return FloatTypeInfo(std::is_same_v<T, float> ? ftSingle : std::is_same_v<T, double> ? ftDouble : ftExtended);
  } else if constexpr (std::is_enum_v<T>) {
    return ClasslibTypeInfo(static_cast<T*>(nullptr));
  } else if constexpr (IsTSet<T>::value) {
    return detail::SetTypeInfo<typename IsTSet<T>::Element>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return StringTypeInfo();
  } else if constexpr (std::is_same_v<T, std::wstring>) {
    return WideStringTypeInfo();
  } else if constexpr (std::is_same_v<T, Variant>) {
    return VariantTypeInfo();
  } else if constexpr (std::is_pointer_v<T>) {
    return detail::ClassTypeInfo<std::remove_cv_t<std::remove_pointer_t<T>>>();
  } else if constexpr (IsStdFunction<T>::value) {
    return MethodTypeInfo();
  } else {
    static_assert(sizeof(T) == 0, "no type information for this property type");
  }
}
// Names of an enumeration value; empty when out of range.
std::string GetEnumName(const TTypeInfo* type, std::int64_t value);
// The value whose name equals `name` without regard to case, -1 when none.
int GetEnumValue(const TTypeInfo* type, std::string_view name);
// "[a,b]" (or "a,b" without brackets) of the members present, 0 to 31.
std::string SetToString(const TTypeInfo* setType, std::uint32_t value, bool brackets = true);
// Words split at blanks, commas and square brackets, each a member name;
// an unknown name raises EPropertyConvertError.
std::uint32_t StringToSet(const TTypeInfo* setType, std::string_view text);

// ---------------------------------------------------------------------------
// Properties

// One published property: its name, type, default, stored flag and the
// accessors of its kind (only the family of its kind is set).
class TPropInfo {
 public:
  std::string Name;
  const TTypeInfo* PropType = nullptr;
  int NameIndex = 0;  // declaration order within its class

  TTypeKind Kind() const { return PropType ? PropType->Kind : tkUnknown; }
  // The declared class of a class-kind property.
  const TClass* PropClass() const;

  // Ordinal default; without one the property is always written.
  bool HasDefault = false;
  std::int64_t Default = 0;

  // Stored: a constant, or a test of the instance.
  bool StoredConst = true;
  std::function<bool(TObject*)> StoredFn;
  bool IsStored(TObject* instance) const { return StoredFn ? StoredFn(instance) : StoredConst; }

  bool IsReadable() const;
  bool IsWritable() const;

  std::function<std::int64_t(TObject*)> GetOrd;
  std::function<void(TObject*, std::int64_t)> SetOrd;
  std::function<long double(TObject*)> GetFloat;
  std::function<void(TObject*, long double)> SetFloat;
  std::function<std::string(TObject*)> GetStr;
  std::function<void(TObject*, const std::string&)> SetStr;
  std::function<std::wstring(TObject*)> GetWStr;
  std::function<void(TObject*, const std::wstring&)> SetWStr;
  std::function<Variant(TObject*)> GetVar;
  std::function<void(TObject*, const Variant&)> SetVar;
  std::function<TObject*(TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  // Events travel as std::any holding exactly the event's std::function type.
  std::function<std::any(TObject*)> GetMethod;
  std::function<void(TObject*, const std::any&)> SetMethod;
};

// A handler method of a class, found by name for event bindings. `Bind`
// makes the event value (a std::function in a std::any) that calls the method
// on `instance`; `Holds` tells whether an event value calls this method on
// that instance, which is how a writer names an assigned event.
struct TMethodEntry {
  std::string Name;
  std::function<std::any(TObject* instance)> Bind;
  std::function<bool(const std::any& handler, const TObject* instance)> Holds;
};

// A published component field of a form class, set by the form reader to
// the component of the same name.
struct TFieldEntry {
  std::string Name;
  const TClass& (*FieldClass)() = nullptr;
  std::function<bool(TObject* instance, TObject* value)> Set;  // false when the class does not fit
};

// ---------------------------------------------------------------------------
// Classes

class TClass {
 public:
  // Filled in place by `init`: a class description never moves.
  template <class F>
  explicit TClass(F&& init) {
    init(*this);
  }
  TClass(const TClass&) = delete;
  TClass& operator=(const TClass&) = delete;

  std::string ClassName;
  const TClass* Parent = nullptr;
  const std::type_info* CppType = nullptr;

  // Factories; null where the class cannot be made that way.
  TObject* (*NewObject)() = nullptr;
  TComponent* (*NewComponent)(TComponent* owner) = nullptr;
  TCollectionItem* (*NewItem)(TCollection* collection) = nullptr;

  std::vector<TPropInfo> OwnProps;
  std::vector<TMethodEntry> OwnMethods;
  std::vector<TFieldEntry> OwnFields;

  const TClass* ClassParent() const { return Parent; }
  bool InheritsFrom(const TClass& other) const;

  // Published properties of this class and its ancestors, ancestors first;
  // a property published again by a descendant replaces the ancestor's.
  const std::vector<const TPropInfo*>& PropList() const;
  // By name without regard to case, inherited ones included.
  const TPropInfo* FindProp(std::string_view name) const;
  const TMethodEntry* FindMethod(std::string_view name) const;
  const TFieldEntry* FindField(std::string_view name) const;
  // The name of the method of this class chain that `handler` calls on
  // `instance`, empty when it is none of them (a lambda, another object).
  std::string MethodName(const std::any& handler, const TObject* instance) const;

 private:
  mutable std::once_flag propListOnce_;
  mutable std::vector<const TPropInfo*> propList_;
};

// The class registry: classes that form resources may name.
void RegisterClass(const TClass& cls);
void RegisterClasses(std::initializer_list<const TClass*> classes);
void UnRegisterClass(const TClass& cls);
// Null when no class of that name (without regard to case) is registered.
const TClass* GetClass(std::string_view name);
// Raises EClassNotFound "Class %s not found".
const TClass& FindClass(std::string_view name);

// ---------------------------------------------------------------------------
// Objects

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClass& StaticClass();
  virtual const TClass& ClassType() const { return StaticClass(); }
  // The described class's name; for a class that does not describe itself,
  // its C++ name without namespaces.
  std::string ClassName() const;
  const TClass* ClassParent() const { return ClassType().Parent; }
  bool InheritsFrom(const TClass& cls) const { return ClassType().InheritsFrom(cls); }

  virtual void AfterConstruction() {}
  // Runs while the object is still whole, before any destructor: the place
  // for work that calls virtual functions or uses a derived class's
  // members (destroy handlers, stopping a thread). It may run more than once
  // and must do its work only the first time.
  virtual void BeforeDestruction() {}
  // The same as delete.
  void Free();

  // Every delete of an object (Free, an owner freeing what it owns,
  // unique_ptr, a failed creation's clean-up) comes here first, so that
  // BeforeDestruction runs before the most derived destructor.
  static void* operator new(std::size_t size);
  static void operator delete(TObject* obj, std::destroying_delete_t);
  // Used only where a constructor throws: the object never was whole.
  static void operator delete(void* p);
};

// The exact-class test (descendants do not count), by the C++ type.
template <class T>
bool IsExactly(const TObject* obj) {
  return obj && typeid(*obj) == typeid(T);
}

template <class T>
void FreeAndNil(T*& obj) {
  T* p = obj;
  obj = nullptr;
  if (p) p->Free();
}

class TPersistent : public TObject {
 public:
  static const TClass& StaticClass();
  const TClass& ClassType() const override { return StaticClass(); }

  // Copies from `source`; an unknown source type asks the source to copy
  // itself (AssignTo), and failing that raises "Cannot assign a %s to a %s".
  virtual void Assign(TPersistent* source);
  // Properties written besides the published ones (DefineProperty).
  virtual void DefineProperties(TFiler& filer);
  virtual TPersistent* GetOwner() { return nullptr; }
  virtual std::string GetNamePath();

 protected:
  virtual void AssignTo(TPersistent* dest);
  [[noreturn]] void AssignError(TPersistent* source);
};

// ---------------------------------------------------------------------------
// Declaring and describing classes

#define CLASSLIB_CLASS(Self, Base)                                         \
 public:                                                                   \
  using inherited = Base;                                                  \
  static const ::classlib::TClass& StaticClass();                          \
  const ::classlib::TClass& ClassType() const override { return StaticClass(); }

template <class C>
class TClassBuilder;

#define CLASSLIB_DESCRIBE(Self, builder)                                                              \
  static void ClasslibDescribe_##Self([[maybe_unused]] ::classlib::TClassBuilder<Self>& builder);      \
  const ::classlib::TClass& Self::StaticClass() {                                                     \
    static const ::classlib::TClass info([](::classlib::TClass& cls) {                                  \
      ::classlib::TClassBuilder<Self>::Make(cls, #Self, &Self::inherited::StaticClass(), &ClasslibDescribe_##Self); \
    });                                                                                               \
    return info;                                                                                      \
  }                                                                                                   \
  static void ClasslibDescribe_##Self([[maybe_unused]] ::classlib::TClassBuilder<Self>& builder)

// Sets the options of one property while a class is described.
class TPropBuilder {
 public:
  explicit TPropBuilder(TPropInfo& p) : p_(p) {}
  template <class V>
  TPropBuilder& Default(V value) {
    p_.HasDefault = true;
    if constexpr (IsTSet<V>::value) p_.Default = value.Bits();
    else p_.Default = static_cast<std::int64_t>(value);
    return *this;
  }
  TPropBuilder& NoDefault() {
    p_.HasDefault = false;
    return *this;
  }
  TPropBuilder& Stored(bool stored) {
    p_.StoredConst = stored;
    p_.StoredFn = nullptr;
    return *this;
  }
  template <class F>
    requires std::is_invocable_r_v<bool, F, TObject*>
  TPropBuilder& Stored(F test) {
    p_.StoredFn = std::move(test);
    return *this;
  }
  // Another type of the same kind: a subrange, or a float type such as ftCurr.
  TPropBuilder& Type(const TTypeInfo* type) {
    p_.PropType = type;
    return *this;
  }

 private:
  TPropInfo& p_;
};

namespace detail {
template <class T>
std::int64_t ToOrd(const T& v) {
  if constexpr (IsTSet<T>::value) return v.Bits();
  else if constexpr (std::is_same_v<T, char>) return static_cast<unsigned char>(v);
  else return static_cast<std::int64_t>(v);
}
template <class T>
T FromOrd(std::int64_t v) {
  if constexpr (IsTSet<T>::value) return T::FromBits(static_cast<std::uint32_t>(v));
  else if constexpr (std::is_same_v<T, bool>) return v != 0;
  else return static_cast<T>(v);
}
template <class R, class... A>
struct MethodBinding {
  using Fn = std::function<R(A...)>;
};
}  // namespace detail

template <class C>
class TClassBuilder {
 public:
  explicit TClassBuilder(TClass& cls) : cls_(cls) {}

  static void Make(TClass& cls, const char* name, const TClass* parent, void (*describe)(TClassBuilder<C>&));

  // A property read through `get` (a getter, a field, or a callable taking C*)
  // and written through `set` (a setter or a callable taking C* and the value);
  // without `set` a field is written directly and a getter is read-only.
  template <class G, class S = std::nullptr_t>
  TPropBuilder Property(const char* name, G get, S set = nullptr) {
    using Raw = std::invoke_result_t<G, C*>;
    using T = std::remove_cvref_t<Raw>;
    TPropInfo& p = cls_.OwnProps.emplace_back();
    p.Name = name;
    p.NameIndex = static_cast<int>(cls_.OwnProps.size()) - 1;
    p.PropType = TypeInfoOf<T>();
    auto getter = [get](TObject* o) -> T { return std::invoke(get, static_cast<C*>(o)); };
    std::function<void(TObject*, const T&)> setter;
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      setter = [set](TObject* o, const T& v) { std::invoke(set, static_cast<C*>(o), v); };
    } else if constexpr (std::is_member_object_pointer_v<G> && !std::is_const_v<std::remove_reference_t<Raw>>) {
      setter = [get](TObject* o, const T& v) { std::invoke(get, static_cast<C*>(o)) = v; };
    }
    Bind<T>(p, getter, setter);
    return TPropBuilder(p);
  }

  // A component field of a form class: `BLoad` is set to the component of
  // that name when the form is read.
  template <class F>
  void Field(const char* name, F* C::*field) {
    TFieldEntry& f = cls_.OwnFields.emplace_back();
    f.Name = name;
    f.FieldClass = &detail::StaticClassOf<F>;
    f.Set = [field](TObject* instance, TObject* value) {
      F* typed = dynamic_cast<F*>(value);
      if (value && !typed) return false;
      static_cast<C*>(instance)->*field = typed;
      return true;
    };
  }

  // A handler method that event bindings may name.
  template <class B, class R, class... A>
  void Method(const char* name, R (B::*method)(A...)) {
    static_assert(std::is_base_of_v<B, C>);
    using Fn = std::function<R(A...)>;
    struct Call {
      B* self;
      R (B::*code)(A...);
      R operator()(A... args) const { return (self->*code)(std::forward<A>(args)...); }
    };
    TMethodEntry& m = cls_.OwnMethods.emplace_back();
    m.Name = name;
    m.Bind = [method](TObject* instance) -> std::any {
      return Fn(Call{static_cast<B*>(static_cast<C*>(instance)), method});
    };
    m.Holds = [method](const std::any& handler, const TObject* instance) {
      const Fn* fn = std::any_cast<Fn>(&handler);
      const Call* call = fn ? fn->template target<Call>() : nullptr;
      return call && call->code == method &&
             call->self == static_cast<const B*>(static_cast<const C*>(instance));
    };
  }

 private:
  template <class T>
  void Bind(TPropInfo& p, std::function<T(TObject*)> get, std::function<void(TObject*, const T&)> set) {
    constexpr bool ordinal = std::is_integral_v<T> || std::is_enum_v<T> || IsTSet<T>::value;
    if constexpr (ordinal && sizeof(T) <= 4 && !std::is_same_v<T, wchar_t>) {
      p.GetOrd = [get](TObject* o) { return detail::ToOrd(get(o)); };
      if (set) p.SetOrd = [set](TObject* o, std::int64_t v) { set(o, detail::FromOrd<T>(v)); };
    } else if constexpr (std::is_integral_v<T> && sizeof(T) > 4) {
      p.GetOrd = [get](TObject* o) { return static_cast<std::int64_t>(get(o)); };
      if (set) p.SetOrd = [set](TObject* o, std::int64_t v) { set(o, static_cast<T>(v)); };
    } else if constexpr (std::is_same_v<T, wchar_t> || std::is_same_v<T, char16_t>) {
      p.GetOrd = [get](TObject* o) { return static_cast<std::int64_t>(get(o)); };
      if (set) p.SetOrd = [set](TObject* o, std::int64_t v) { set(o, static_cast<T>(v)); };
    } else if constexpr (std::is_floating_point_v<T>) {
      p.GetFloat = [get](TObject* o) { return static_cast<long double>(get(o)); };
      if (set) p.SetFloat = [set](TObject* o, long double v) { set(o, static_cast<T>(v)); };
    } else if constexpr (std::is_same_v<T, std::string>) {
      p.GetStr = get;
      if (set) p.SetStr = set;
    } else if constexpr (std::is_same_v<T, std::wstring>) {
      p.GetWStr = get;
      if (set) p.SetWStr = set;
    } else if constexpr (std::is_same_v<T, Variant>) {
      p.GetVar = get;
      if (set) p.SetVar = set;
    } else if constexpr (std::is_pointer_v<T>) {
      using Obj = std::remove_cv_t<std::remove_pointer_t<T>>;
      p.GetObj = [get](TObject* o) -> TObject* { return const_cast<Obj*>(get(o)); };
      if (set)
        p.SetObj = [set, name = p.Name](TObject* o, TObject* v) {
          Obj* typed = dynamic_cast<Obj*>(v);
          if (v && !typed) throw EPropertyConvertError(SInvalidPropertyValue);
          set(o, typed);
        };
    } else if constexpr (IsStdFunction<T>::value) {
      p.GetMethod = [get](TObject* o) -> std::any {
        T fn = get(o);
        if (!fn) return std::any();
        return std::any(std::move(fn));
      };
      if (set)
        p.SetMethod = [set, name = p.Name](TObject* o, const std::any& v) {
          if (!v.has_value()) {
            set(o, T());
            return;
          }
          const T* fn = std::any_cast<T>(&v);
          if (!fn) throw EPropertyConvertError(SInvalidPropertyValue);
          set(o, *fn);
        };
    }
  }

  TClass& cls_;
};

template <class C>
void TClassBuilder<C>::Make(TClass& cls, const char* name, const TClass* parent, void (*describe)(TClassBuilder<C>&)) {
  cls.ClassName = name;
  cls.Parent = parent;
  cls.CppType = &typeid(C);
  if constexpr (!std::is_abstract_v<C>) {
    if constexpr (std::is_base_of_v<TComponent, C> && std::is_constructible_v<C, TComponent*>)
      cls.NewComponent = [](TComponent* owner) -> TComponent* { return new C(owner); };
    if constexpr (std::is_base_of_v<TCollectionItem, C> && std::is_constructible_v<C, TCollection*>)
      cls.NewItem = [](TCollection* collection) -> TCollectionItem* { return new C(collection); };
    if constexpr (std::is_default_constructible_v<C>) cls.NewObject = []() -> TObject* { return new C(); };
  }
  TClassBuilder<C> builder(cls);
  describe(builder);
}

// ---------------------------------------------------------------------------
// Reading and writing properties by name
//
// The ...Prop functions raise EPropertyError "Property %s does not exist"
// for an unknown name and EPropertyConvertError for a value of another kind.

const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name);
const TPropInfo* GetPropInfo(const TClass& cls, std::string_view name);
bool IsPublishedProp(const TObject* instance, std::string_view name);
TTypeKind PropType(const TObject* instance, std::string_view name);
bool IsStoredProp(TObject* instance, const TPropInfo& prop);

std::int64_t GetOrdProp(TObject* instance, const TPropInfo& prop);
void SetOrdProp(TObject* instance, const TPropInfo& prop, std::int64_t value);
std::int64_t GetOrdProp(TObject* instance, std::string_view name);
void SetOrdProp(TObject* instance, std::string_view name, std::int64_t value);

std::string GetEnumProp(TObject* instance, std::string_view name);
void SetEnumProp(TObject* instance, std::string_view name, std::string_view value);
std::string GetSetProp(TObject* instance, std::string_view name, bool brackets = true);
void SetSetProp(TObject* instance, std::string_view name, std::string_view value);

long double GetFloatProp(TObject* instance, const TPropInfo& prop);
void SetFloatProp(TObject* instance, const TPropInfo& prop, long double value);
long double GetFloatProp(TObject* instance, std::string_view name);
void SetFloatProp(TObject* instance, std::string_view name, long double value);

std::string GetStrProp(TObject* instance, const TPropInfo& prop);
void SetStrProp(TObject* instance, const TPropInfo& prop, const std::string& value);
std::string GetStrProp(TObject* instance, std::string_view name);
void SetStrProp(TObject* instance, std::string_view name, const std::string& value);

Variant GetVariantProp(TObject* instance, const TPropInfo& prop);
void SetVariantProp(TObject* instance, const TPropInfo& prop, const Variant& value);

TObject* GetObjectProp(TObject* instance, const TPropInfo& prop);
void SetObjectProp(TObject* instance, const TPropInfo& prop, TObject* value);
TObject* GetObjectProp(TObject* instance, std::string_view name);
void SetObjectProp(TObject* instance, std::string_view name, TObject* value);

std::any GetMethodProp(TObject* instance, const TPropInfo& prop);
void SetMethodProp(TObject* instance, const TPropInfo& prop, const std::any& value);
std::any GetMethodProp(TObject* instance, std::string_view name);
void SetMethodProp(TObject* instance, std::string_view name, const std::any& value);

// The value as text: integers in decimal, characters as themselves,
// enumerations by name, sets as "[a,b]", floats in general format with the
// type's precision and "." as separator, texts as they are, objects by the
// component's name (empty for none or a non-component), events by the name
// of the method they call on the instance's root (empty when unknown).
std::string GetPropValue(TObject* instance, const TPropInfo& prop);
std::string GetPropValue(TObject* instance, std::string_view name);
// The reverse of GetPropValue for the ordinal, float, text and variant kinds;
// raises EPropertyConvertError for text that does not convert.
void SetPropValue(TObject* instance, const TPropInfo& prop, std::string_view value);
void SetPropValue(TObject* instance, std::string_view name, std::string_view value);

// Text forms used by the form format and by GetPropValue.
std::string FloatToText(long double value, TFloatType type);
bool TextToFloat(std::string_view text, long double& value);

}  // namespace classlib
