// The language switch: loads a language module (a resource-only file beside
// the program) as the program's resource module and re-reads the open forms
// from it, updating the components they have instead of creating new ones.
#pragma once

#include <string>

#include "classlib/FormResource.h"
#include "classlib/Forms.h"

namespace hourwick {

// A form reader that takes every component of the text as one the form
// already has: captions, hints, sizes and item lists change; components,
// their event handlers and everything the text does not name stay.
class TAsInheritedReader : public classlib::TReader {
 public:
  // Reads the text of `Stream` (from its position to its end) through a
  // buffer of `BufSize` bytes.
  TAsInheritedReader(classlib::TStream& Stream, int BufSize);
  // Reads the text into `Root`, which must be of the class the text
  // describes or a class derived from it.
  void ReadRootComponent(classlib::TComponent* Root);

 protected:
  void ReadPrefix(const classlib::TFormObject& Node, bool& Inherited) override;

 private:
  std::string text_;
};

// Loads the module of the locale (the program's path with its extension
// replaced by the locale's three-letter language abbreviation, then by its
// first two letters) as a data file and makes it the resource module. Null,
// and nothing changed, when the program's path has no extension, the locale
// has no abbreviation, or neither file loads.
HINSTANCE LoadLanguageModule(LCID Locale);

// Makes `Module` the program's resource module; the one it replaces is freed
// unless it is the program itself.
void SetResourceModule(HINSTANCE Module);

// Re-reads the form resource `ClassName` of `Module` (the program when null)
// into `Form`; false when the module has no such resource. A resource that
// cannot be read raises, and what was read before the fault stays.
bool ReloadFormResource(const std::string& ClassName, HINSTANCE Module, classlib::TComponent* Form);

// Re-reads `Form` for its class and its ancestors below the class library's
// form class, ancestors first, each from the resource module of the program;
// true when any resource was found.
bool ReloadInherited(const classlib::TClass& Class, classlib::TCustomForm* Form);

// ReloadInherited for every form of the screen, in the screen's order. A
// form whose resource in the module cannot be read is read again from the
// program's own resources, so that it never stays half translated.
// With `readFromProgram` (forms read from the program's own resources and
// changed by nothing since), a form that the module describes with the same
// text, naming the same pictures, is left as it is: reading it again would
// give it back unchanged.
void ReloadAllForms(bool readFromProgram = false);

}  // namespace hourwick
