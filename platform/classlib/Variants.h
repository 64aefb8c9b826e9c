// The variant of the class library as its programs use it: either empty
// (unassigned) or a text.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace classlib {

class Variant {
 public:
  Variant() = default;
  Variant(std::string text) : text_(std::move(text)) {}
  Variant(const char* text) : text_(std::string(text ? text : "")) {}

  bool IsEmpty() const { return !text_.has_value(); }
  // The text form; empty for an unassigned variant.
  std::string ToString() const { return text_.value_or(std::string()); }
  void Clear() { text_.reset(); }

  friend bool operator==(const Variant& a, const Variant& b) { return a.text_ == b.text_; }

 private:
  std::optional<std::string> text_;
};

inline const Variant Unassigned;
inline bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
inline std::string VarToStr(const Variant& v) { return v.ToString(); }

}  // namespace classlib
