// Form resources: the text form of a component tree, its reader and writer.
//
// A form resource describes one root component and what it owns:
//
//   TFMain FMain {
//     Caption = "Hourwick"            // text, with \" \\ \r \n \t \xHH escapes
//     Width = 320                     // integer (also 0x1F, -1)
//     Ratio = 1.5                     // float
//     Align = alTop                   // enumeration, Boolean (True/False),
//                                     //   component reference, event binding
//     Images = Chest.Icons            // a component of another form or module
//     Anchors = [akLeft, akTop]       // set
//     Font { Name = "Tahoma" Size = 8 }   // nested persistent, read in place
//     Font.Style = [fsBold]           // the same, one property at a time
//     Lines = ("one" "two")           // string list
//     Columns = ({ Caption = "Name" } { Caption = "Phone" Width = 80 })  // collection
//     Glyph = resource "PIN_ON"       // image by resource name
//     Icons = <0A0B0C0D>              // binary data of a defined property
//     PopupMenu = null                // no component
//     Hint = "first line\r\n" +       // a long text split over lines
//            "second line"
//     TPanel Panel1 {                 // an owned component: class, name, body
//       TButton BLoad { Caption = "&Load" OnClick = BLoadClick }
//     }
//   }
//
// Commas between list items are optional; "//" starts a comment. The reader
// parses the whole text before it changes anything, so a damaged resource
// changes nothing. No Windows header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/Components.h"

namespace classlib {

class TStream;

class EParserError : public Exception {
 public:
  using Exception::Exception;
};

// ---------------------------------------------------------------------------
// The parsed text

struct TFormProperty;

struct TFormValue {
  enum Kind { Integer, Float, String, Ident, Set, List, Block, Binary, Resource, Null };
  Kind kind = Null;
  std::int64_t Int = 0;
  double Real = 0;
  std::string Text;                      // String, Ident, Resource name, Binary bytes
  std::vector<std::string> Names;        // Set
  std::vector<TFormValue> Items;         // List
  std::vector<TFormProperty> Properties; // Block
  int Line = 0;
};

struct TFormProperty {
  std::string Name;  // may be a dotted path ("Font.Style")
  TFormValue Value;
  int Line = 0;
};

struct TFormObject {
  std::string ClassName;
  std::string Name;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
  int Line = 0;
};

// Raises EParserError "Form resource line N: ..." for text that is not a
// form resource.
TFormObject ParseFormText(std::string_view text);
std::string FormatFormText(const TFormObject& root);

// ---------------------------------------------------------------------------
// Images named by resource

// Implemented by graphics that a form resource can name by resource
// ("Glyph = resource "PIN_ON""): they load themselves from the resource
// module and remember the name, so that writing gives the reference back.
class IFormResourceImage {
 public:
  virtual ~IFormResourceImage() = default;
  virtual void LoadFromResourceName(const std::string& Name) = 0;
  // Empty when the image does not come from a resource.
  virtual std::string ResourceName() const = 0;
};

// ---------------------------------------------------------------------------
// Filers

class TFiler {
 public:
  explicit TFiler(TComponent* Root) : root_(Root) {}
  virtual ~TFiler() = default;

  TComponent* Root() const { return root_; }
  // The object this one is written against; the writer has none, so
  // HasData tests compare with nothing.
  TPersistent* Ancestor() const { return nullptr; }

  // A property that an object reads and writes itself. `HasData` tells the
  // writer whether there is something to write.
  virtual void DefineProperty(const std::string& Name, const std::function<void(TReader&)>& ReadData,
                              const std::function<void(TWriter&)>& WriteData, bool HasData) = 0;
  // A property whose value is a block of bytes, handed over as a stream.
  virtual void DefineBinaryProperty(const std::string& Name, const std::function<void(TStream&)>& ReadData,
                                    const std::function<void(TStream&)>& WriteData, bool HasData) = 0;

 protected:
  TComponent* root_;
};

enum class TReadMode {
  Create,  // creates the components the text describes and binds their events
  Update,  // sets properties of components that exist; creates and binds nothing
};

class TReader : public TFiler {
 public:
  TReader(TComponent* Root, TReadMode Mode);

  // Reads `text` into the root: the root's own properties, then its
  // components. Loaded runs for every component read once all are read.
  void ReadRootComponent(const TFormObject& Text);
  // Reads one component into `Instance` (no children of other classes are
  // created under it in update mode).
  void ReadComponent(const TFormObject& Text, TComponent* Instance);

  TReadMode Mode() const { return mode_; }
  bool IsUpdating() const { return mode_ == TReadMode::Update; }
  // The component the one being read is placed in; null at the root.
  TComponent* Parent() const { return parent_; }
  // Reads the properties and owned components of the component whose
  // ReadState is running.
  void ReadData(TComponent* Instance);

  // Reading a defined property's value (inside its ReadData callback).
  bool ReadBoolean();
  std::int64_t ReadInteger();
  double ReadFloat();
  std::string ReadString();
  std::string ReadIdent();
  std::string ReadResourceName();
  std::vector<std::uint8_t> ReadBinary();
  // The raw value, for callbacks that accept several forms.
  const TFormValue& CurrentValue() const;

  void DefineProperty(const std::string& Name, const std::function<void(TReader&)>& ReadData,
                      const std::function<void(TWriter&)>& WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, const std::function<void(TStream&)>& ReadData,
                            const std::function<void(TStream&)>& WriteData, bool HasData) override;

 protected:
  // The prefix step of each owned component the text describes, before it
  // is read: `Inherited` tells that the root already has the component, so
  // that it is found by name and its properties are set, instead of being
  // created. It starts as the mode says (set in update mode).
  virtual void ReadPrefix(const TFormObject& Node, bool& Inherited);

 private:
  struct Fixup {
    TObject* Instance;
    const TPropInfo* Prop;
    std::string Target;
    int Line;
  };
  void ReadComponentNode(const TFormObject& node, TComponent* parent);
  void ReadProperties(TPersistent* instance, const std::vector<TFormProperty>& props);
  void ReadProperty(TPersistent* instance, const TFormProperty& prop);
  void ReadPropValue(TPersistent* instance, const TPropInfo& info, const TFormValue& value);
  void ReadObjectValue(TPersistent* instance, const TPropInfo& info, const TFormValue& value);
  void ReadCollection(TCollection* collection, const TFormValue& value);
  bool ReadDefined(TPersistent* instance, const std::string& name, const TFormValue& value);
  const TClass& ResolveClass(const std::string& name) const;
  void ResolveFixups();
  void Finish(bool ok);
  [[noreturn]] void Error(int line, const std::string& message) const;
  const TFormValue& Expect(TFormValue::Kind kind) const;

  TReadMode mode_;
  TComponent* parent_ = nullptr;
  const TFormObject* current_ = nullptr;
  std::vector<TComponent*> loaded_;
  std::vector<Fixup> fixups_;
  // The defined property being looked for while DefineProperties runs.
  const std::string* definedName_ = nullptr;
  const TFormValue* definedValue_ = nullptr;
  bool definedFound_ = false;
  const TFormValue* value_ = nullptr;
  std::string context_;  // "Component.Property" of the value being read
};

class TWriter : public TFiler {
 public:
  explicit TWriter(TComponent* Root) : TFiler(Root) {}

  void WriteRootComponent();
  // Writes `Instance` as an owned component of the one being written.
  void WriteComponent(TComponent* Instance);
  // Properties, defined properties and children of the component whose
  // WriteState is running.
  void WriteData(TComponent* Instance);
  const TFormObject& Tree() const { return root_node_; }
  std::string Text() const { return FormatFormText(root_node_); }

  // Writing a defined property's value (inside its WriteData callback).
  void WriteBoolean(bool Value);
  void WriteInteger(std::int64_t Value);
  void WriteFloat(double Value);
  void WriteString(const std::string& Value);
  void WriteIdent(const std::string& Value);
  void WriteResourceName(const std::string& Name);
  void WriteBinary(const std::vector<std::uint8_t>& Data);

  void DefineProperty(const std::string& Name, const std::function<void(TReader&)>& ReadData,
                      const std::function<void(TWriter&)>& WriteData, bool HasData) override;
  void DefineBinaryProperty(const std::string& Name, const std::function<void(TStream&)>& ReadData,
                            const std::function<void(TStream&)>& WriteData, bool HasData) override;

 private:
  void WriteNode(TComponent* instance, TFormObject& node);
  void WriteProperties(TPersistent* instance, std::vector<TFormProperty>& out);
  bool MakeValue(TPersistent* instance, const TPropInfo& prop, TFormValue& out);
  bool MakeObjectValue(TPersistent* owner, TObject* value, TFormValue& out);
  TFormValue& NextValue();

  TFormObject root_node_;
  TFormObject* node_ = nullptr;
  std::vector<TFormProperty>* props_ = nullptr;
  TFormValue* value_ = nullptr;  // the defined property being written
};

// ---------------------------------------------------------------------------
// Whole components

// Finds a component of another root ("Chest" in "Chest.Icons"): the screen's
// forms and data modules, once the visual layer installs its lookup.
using TFindGlobalComponent = std::function<TComponent*(std::string_view Name)>;
void SetFindGlobalComponent(TFindGlobalComponent Find);
TComponent* FindGlobalComponent(std::string_view Name);

// Parses `text` and reads it into `Root` (the reader of a form's resource).
void ReadComponentText(TComponent* Root, std::string_view Text, TReadMode Mode = TReadMode::Create);
// The text of `Root` and what it owns.
std::string WriteComponentText(TComponent* Root);
// The same through a stream (a file of one component, such as an icon
// store): the writer writes at the position, the reader reads from the
// position to the end.
void WriteComponentToStream(TStream& Stream, TComponent* Root);
void ReadComponentFromStream(TStream& Stream, TComponent* Root, TReadMode Mode = TReadMode::Create);

}  // namespace classlib
