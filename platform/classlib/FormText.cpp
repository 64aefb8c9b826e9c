// The form-resource text: parser and formatter of the tree.
#include <charconv>
#include <cstdio>

#include "classlib/FormResource.h"

namespace classlib {

namespace {

// Deeper nesting than any form needs; it keeps hostile text from exhausting
// the stack.
constexpr int kMaxDepth = 64;

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '.'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  TFormObject Root() {
    Skip();
    TFormObject root;
    std::string cls = Ident("a class name");
    ReadObject(root, cls, 0);
    Skip();
    if (pos_ < s_.size()) Fail("text after the end of the root object");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw EParserError("Form resource line " + std::to_string(line_) + ": " + what);
  }

  void Skip() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (static_cast<unsigned char>(c) <= ' ') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  char Peek() {
    Skip();
    return pos_ < s_.size() ? s_[pos_] : '\0';
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("'") + c + "' expected");
    ++pos_;
  }

  std::string Ident(const char* what) {
    if (!IsIdentStart(Peek())) Fail(std::string(what) + " expected");
    size_t start = pos_;
    while (pos_ < s_.size() && IsIdentChar(s_[pos_])) ++pos_;
    return std::string(s_.substr(start, pos_ - start));
  }

  std::string QuotedString() {
    Expect('"');
    std::string out;
    while (true) {
      if (pos_ >= s_.size()) Fail("unterminated text");
      char c = s_[pos_++];
      if (c == '"') break;
      if (c == '\n' || c == '\r') Fail("line break inside a text");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= s_.size()) Fail("unterminated text");
      char e = s_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
          int hi = pos_ < s_.size() ? HexValue(s_[pos_]) : -1;
          int lo = pos_ + 1 < s_.size() ? HexValue(s_[pos_ + 1]) : -1;
          if (hi < 0 || lo < 0) Fail("two hexadecimal digits expected after \\x");
          out += static_cast<char>(hi * 16 + lo);
          pos_ += 2;
          break;
        }
        default: Fail(std::string("unknown escape \\") + e);
      }
    }
    return out;
  }

  // A text, possibly continued with "+" "more".
  std::string Text() {
    std::string out = QuotedString();
    while (Peek() == '+') {
      ++pos_;
      if (Peek() != '"') Fail("a text expected after '+'");
      out += QuotedString();
    }
    return out;
  }

  void Number(TFormValue& v) {
    size_t start = pos_;
    bool negative = false;
    if (s_[pos_] == '-' || s_[pos_] == '+') {
      negative = s_[pos_] == '-';
      ++pos_;
    }
    if (pos_ + 1 < s_.size() && s_[pos_] == '0' && (s_[pos_ + 1] == 'x' || s_[pos_ + 1] == 'X')) {
      pos_ += 2;
      size_t digits = pos_;
      std::uint64_t value = 0;
      while (pos_ < s_.size() && HexValue(s_[pos_]) >= 0) {
        if (pos_ - digits >= 16) Fail("number out of range");
        value = value * 16 + static_cast<unsigned>(HexValue(s_[pos_++]));
      }
      if (pos_ == digits) Fail("hexadecimal digits expected");
      if (pos_ < s_.size() && IsIdentChar(s_[pos_])) Fail("invalid number");
      v.kind = TFormValue::Integer;
      v.Int = static_cast<std::int64_t>(negative ? 0 - value : value);
      return;
    }
    bool real = false;
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (IsDigit(c)) {
        ++pos_;
      } else if (c == '.' || c == 'e' || c == 'E') {
        real = true;
        ++pos_;
        if ((c == 'e' || c == 'E') && pos_ < s_.size() && (s_[pos_] == '-' || s_[pos_] == '+')) ++pos_;
      } else {
        break;
      }
    }
    if (pos_ < s_.size() && IsIdentChar(s_[pos_])) Fail("invalid number");
    std::string_view num = s_.substr(start, pos_ - start);
    if (!num.empty() && num[0] == '+') num.remove_prefix(1);
    const char* first = num.data();
    const char* last = num.data() + num.size();
    if (real) {
      double d = 0;
      auto [end, ec] = std::from_chars(first, last, d);
      if (ec != std::errc() || end != last) Fail("invalid number");
      v.kind = TFormValue::Float;
      v.Real = d;
    } else {
      std::int64_t i = 0;
      auto [end, ec] = std::from_chars(first, last, i);
      if (ec != std::errc() || end != last) Fail("invalid number");
      v.kind = TFormValue::Integer;
      v.Int = i;
    }
  }

  void Binary(TFormValue& v) {
    Expect('<');
    v.kind = TFormValue::Binary;
    int high = -1;
    while (true) {
      if (pos_ >= s_.size()) Fail("unterminated binary data");
      char c = s_[pos_++];
      if (c == '>') break;
      if (c == '\n') ++line_;
      if (static_cast<unsigned char>(c) <= ' ') continue;
      int h = HexValue(c);
      if (h < 0) Fail("hexadecimal digit expected in binary data");
      if (high < 0) {
        high = h;
      } else {
        v.Text += static_cast<char>(high * 16 + h);
        high = -1;
      }
    }
    if (high >= 0) Fail("odd number of hexadecimal digits in binary data");
  }

  TFormValue Value(int depth) {
    if (depth > kMaxDepth) Fail("nesting too deep");
    TFormValue v;
    char c = Peek();
    v.Line = line_;
    if (c == '"') {
      v.kind = TFormValue::String;
      v.Text = Text();
    } else if (IsDigit(c) || c == '-' || c == '+') {
      Number(v);
    } else if (c == '[') {
      ++pos_;
      v.kind = TFormValue::Set;
      while (Peek() != ']') {
        v.Names.push_back(Ident("a set member"));
        if (Peek() == ',') ++pos_;
        else if (Peek() != ']') Fail("',' or ']' expected");
      }
      ++pos_;
    } else if (c == '(') {
      ++pos_;
      v.kind = TFormValue::List;
      while (Peek() != ')') {
        if (pos_ >= s_.size()) Fail("')' expected");
        v.Items.push_back(Value(depth + 1));
        if (Peek() == ',') ++pos_;
      }
      ++pos_;
    } else if (c == '{') {
      v.kind = TFormValue::Block;
      Block(v.Properties, depth + 1);
    } else if (c == '<') {
      Binary(v);
    } else if (IsIdentStart(c)) {
      std::string id = Ident("a value");
      if (id == "null") {
        v.kind = TFormValue::Null;
      } else if (id == "resource" && Peek() == '"') {
        v.kind = TFormValue::Resource;
        v.Text = QuotedString();
      } else {
        v.kind = TFormValue::Ident;
        v.Text = std::move(id);
      }
    } else {
      Fail("a value expected");
    }
    return v;
  }

  // "{" properties "}" of a nested persistent.
  void Block(std::vector<TFormProperty>& props, int depth) {
    Expect('{');
    while (Peek() != '}') {
      if (pos_ >= s_.size()) Fail("'}' expected");
      TFormProperty p;
      p.Line = line_;
      p.Name = Ident("a property name");
      if (Peek() == '{') {
        p.Value.kind = TFormValue::Block;
        p.Value.Line = line_;
        Block(p.Value.Properties, depth + 1);
      } else {
        Expect('=');
        p.Value = Value(depth + 1);
      }
      props.push_back(std::move(p));
    }
    ++pos_;
  }

  // After the class name: the name, then "{" members "}".
  void ReadObject(TFormObject& obj, std::string cls, int depth) {
    if (depth > kMaxDepth) Fail("nesting too deep");
    obj.Line = line_;
    obj.ClassName = std::move(cls);
    if (obj.ClassName.find('.') != std::string::npos) Fail("invalid class name");
    if (Peek() == '"') {
      obj.Name = QuotedString();
    } else {
      obj.Name = Ident("a component name");
      if (obj.Name.find('.') != std::string::npos) Fail("invalid component name");
    }
    Expect('{');
    while (Peek() != '}') {
      if (pos_ >= s_.size()) Fail("'}' expected");
      int line = line_;
      std::string first = Ident("a property or a component");
      char next = Peek();
      if (next == '=') {
        ++pos_;
        TFormProperty p;
        p.Line = line;
        p.Name = std::move(first);
        p.Value = Value(depth + 1);
        obj.Properties.push_back(std::move(p));
      } else if (next == '{') {
        TFormProperty p;
        p.Line = line;
        p.Name = std::move(first);
        p.Value.kind = TFormValue::Block;
        p.Value.Line = line;
        Block(p.Value.Properties, depth + 1);
        obj.Properties.push_back(std::move(p));
      } else if (next == '"' || IsIdentStart(next)) {
        TFormObject child;
        ReadObject(child, std::move(first), depth + 1);
        obj.Children.push_back(std::move(child));
      } else {
        Fail("'=', '{' or a component name expected");
      }
    }
    ++pos_;
  }

  std::string_view s_;
  size_t pos_ = 0;
  int line_ = 1;
};

// ---------------------------------------------------------------------------
// Formatting

class Formatter {
 public:
  std::string out;

  void Object(const TFormObject& obj, int depth) {
    Indent(depth);
    out += obj.ClassName;
    out += ' ';
    if (IsPlainName(obj.Name)) out += obj.Name;
    else Quoted(obj.Name);
    out += " {\n";
    for (const TFormProperty& p : obj.Properties) Property(p, depth + 1);
    for (const TFormObject& c : obj.Children) Object(c, depth + 1);
    Indent(depth);
    out += "}\n";
  }

 private:
  static bool IsPlainName(const std::string& s) {
    if (s.empty() || !IsIdentStart(s[0])) return false;
    for (char c : s)
      if (!IsIdentChar(c) || c == '.') return false;
    return s != "null" && s != "resource";
  }

  void Indent(int depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

  void Property(const TFormProperty& p, int depth) {
    Indent(depth);
    out += p.Name;
    if (p.Value.kind == TFormValue::Block) {
      out += ' ';
      BlockValue(p.Value, depth);
    } else {
      out += " = ";
      Value(p.Value, depth);
    }
    out += '\n';
  }

  void BlockValue(const TFormValue& v, int depth) {
    if (v.Properties.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    for (const TFormProperty& p : v.Properties) Property(p, depth + 1);
    Indent(depth);
    out += '}';
  }

  void Quoted(std::string_view s) {
    out += '"';
    for (char c : s) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
            out += buf;
          } else {
            out += c;
          }
      }
    }
    out += '"';
  }

  // Long texts with line breaks go one line of text per line of the file.
  void TextValue(const std::string& s, int depth) {
    size_t start = 0;
    bool first = true;
    while (true) {
      size_t brk = s.find('\n', start);
      if (brk == std::string::npos || brk + 1 == s.size()) {
        if (!first) {
          out += " +\n";
          Indent(depth + 2);
        }
        Quoted(std::string_view(s).substr(start));
        return;
      }
      if (!first) {
        out += " +\n";
        Indent(depth + 2);
      }
      Quoted(std::string_view(s).substr(start, brk + 1 - start));
      first = false;
      start = brk + 1;
    }
  }

  void Value(const TFormValue& v, int depth) {
    switch (v.kind) {
      case TFormValue::Integer: out += std::to_string(v.Int); break;
      case TFormValue::Float: {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v.Real);
        std::string num(buf, r.ptr);
        // Keeps the number a float when read back.
        if (num.find_first_of(".eEn") == std::string::npos) num += ".0";
        out += num;
        break;
      }
      case TFormValue::String: TextValue(v.Text, depth); break;
      case TFormValue::Ident: out += v.Text; break;
      case TFormValue::Set:
        out += '[';
        for (size_t i = 0; i < v.Names.size(); ++i) {
          if (i) out += ", ";
          out += v.Names[i];
        }
        out += ']';
        break;
      case TFormValue::List:
        if (v.Items.empty()) {
          out += "()";
          break;
        }
        out += "(\n";
        for (const TFormValue& item : v.Items) {
          Indent(depth + 1);
          if (item.kind == TFormValue::Block) BlockValue(item, depth + 1);
          else Value(item, depth + 1);
          out += '\n';
        }
        Indent(depth);
        out += ')';
        break;
      case TFormValue::Block: BlockValue(v, depth); break;
      case TFormValue::Binary: {
        static const char digits[] = "0123456789ABCDEF";
        out += '<';
        for (size_t i = 0; i < v.Text.size(); ++i) {
          if (i % 32 == 0 && v.Text.size() > 32) {
            out += '\n';
            Indent(depth + 1);
          }
          auto b = static_cast<unsigned char>(v.Text[i]);
          out += digits[b >> 4];
          out += digits[b & 15];
        }
        if (v.Text.size() > 32) {
          out += '\n';
          Indent(depth);
        }
        out += '>';
        break;
      }
      case TFormValue::Resource:
        out += "resource ";
        Quoted(v.Text);
        break;
      case TFormValue::Null: out += "null"; break;
    }
  }
};

}  // namespace

TFormObject ParseFormText(std::string_view text) { return Parser(text).Root(); }

std::string FormatFormText(const TFormObject& root) {
  Formatter f;
  f.Object(root, 0);
  return f.out;
}

}  // namespace classlib
