#include "ab_EntryDef.h"

#include <classlib/SysUtils.h>

namespace dialora {

namespace {

struct TFactoryField {
  const char* Code;
  const char* Caption;
};

constexpr TFactoryField FactoryFields[FieldCount] = {
    {"NF", "&First name"},    {"NL", "&Last Name"},      {"NM", "&Middle name"},
    {"NI", "&Nickname"},      {"TI", "&Title"},          {"NO", "N&ote"},
    {"H1", "&Address 1"},     {"H2", "A&ddress 2"},      {"HC", "&City"},
    {"HS", "&State"},         {"HZ", "&Zip code"},       {"HY", "C&ountry"},
    {"O1", "Office &addr 1"}, {"O2", "Office a&ddr 2"},  {"OC", "Office &city"},
    {"OS", "Office &state"},  {"OZ", "Office &Zip code"}, {"OY", "Office c&ountry"},
    {"PO", "&Position"},      {"CO", "Co&mpany"},        {"HP", "&Home phone"},
    {"OP", "&Office phone"},  {"HF", "Home &fax"},       {"OF", "Office fa&x"},
    {"MO", "&Mobile"},        {"PA", "&Pager"},          {"HE", "Home &email"},
    {"OE", "Offi&ce email"},  {"UR", "&URL"},            {"IC", "IC&Q"},
    {"ME", "Memo"},           {"C0", "Custom&1"},        {"C1", "Custom&2"},
    {"C2", "Custom&3"},       {"C3", "Custom&4"},        {"C4", "Custom&5"},
    {"CA", "&Category"},      {"BI", "&Birthday"},       {"AN", "&Anniversary"},
    {"AF", "&File"},
};

std::string WithoutFirstAmpersand(std::string text) {
  if (auto at = text.find('&'); at != std::string::npos) text.erase(at, 1);
  return text;
}

// Tables are filled before any other unit's start-up code can ask for them.
struct TFieldTablesInit {
  TFieldTablesInit() { InitFieldTables(); }
};

}  // namespace

TFieldNameTable FieldCodes;
TFieldNameTable FieldCaptions;
TFieldNameTable FieldNames;
TFieldNameTable FieldKeyNames;
std::string DefaultFieldOrder;

const std::array<const char*, 9> FieldActionNames = {
    "Call Home", "Call Office", "Call Mobile phone", "Email Home", "Email Office",
    "Visit URL", "Launch file", "Other", "Nothing"};
const std::array<const char*, 8> ExtraFieldCodes = {"XQ", "XV", "XD", "XT", "XL", "XB", "XZ", "XO"};
const std::array<const char*, 3> DisplayByNames = {"By Real Name", "By Nickname", "By Company"};
const std::array<const char*, 3> EncryptMethodNames = {"None", "Blowfish", "Idea"};

const TLocTabs FactoryLocTabs = {"TabNames", "General", "Contact", "Home address",
                                 "Office address", "Other", "Memo", "Custom"};
const TLocLabels FactoryLocLabels = {"OtherLocalized", "&Display",   "&Link name",
                                     "&Address is LOCKED", "By Real Name", "By Nickname",
                                     "By Company"};
TLocTabs LocTabs = FactoryLocTabs;
TLocLabels LocLabels = FactoryLocLabels;

static TFieldTablesInit fieldTablesInit;

std::string FieldNameOfCode(const std::string& code) {
  for (int i = 0; i < FieldCount; ++i)
    if (FieldCodes[i] == code) return FieldNames[i];
  return "?";
}

int FieldIndexOfCode(const std::string& code) {
  for (int i = 0; i < FieldCount; ++i)
    if (FieldCodes[i] == code) return i;
  throw classlib::Exception("Invalid field ID: " + code);
}

int FieldIndexOfName(const std::string& name) {
  for (int i = 0; i < FieldCount; ++i)
    if (FieldNames[i] == name) return i;
  throw classlib::Exception("Invalid field ID: " + name);
}

TFieldSet StrToFieldSet(const std::string& text) {
  TFieldSet result;
  if (text.empty() || text.size() % 2 != 0) return result;
  for (std::size_t i = 0; i < text.size(); i += 2)
    if (text[i] >= 'A' && text[i] <= 'Z') result.Include(FieldIndexOfCode(text.substr(i, 2)));
  return result;
}

std::string FieldSetToStr(const TFieldSet& fields, bool withAbsent) {
  std::string result;
  for (int i = 0; i < FieldCount; ++i) {
    if (fields.Contains(i))
      result += FieldCodes[i];
    else if (withAbsent)
      result += classlib::LowerCase(FieldCodes[i]);
  }
  return result;
}

int FieldToAction(int field) {
  switch (field) {
    case fiHomePhone: return 0;
    case fiOfficePhone: return 1;
    case fiMobile: return 2;
    case fiHomeEmail: return 3;
    case fiOfficeEmail: return 4;
    case fiURL: return 5;
    case fiFile: return 6;
    default: return 8;
  }
}

void InitFieldTables() {
  DefaultFieldOrder.clear();
  for (int i = 0; i < FieldCount; ++i) {
    FieldCodes[i] = FactoryFields[i].Code;
    FieldCaptions[i] = FactoryFields[i].Caption;
    DefaultFieldOrder += i == fiMemo ? classlib::LowerCase(FieldCodes[i]) : FieldCodes[i];
  }
  FieldNames = FieldCaptions;
  StripFieldAccelerators(FieldNames);
  FieldKeyNames = FieldNames;
}

void StripFieldAccelerators(TFieldNameTable& names) {
  for (auto& name : names) name = WithoutFirstAmpersand(name);
}

}  // namespace dialora
