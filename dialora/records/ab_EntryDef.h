// The forty fields of an address-book entry: their codes, captions and
// display names, the field sets built from code strings, and the small label
// tables a language file may replace.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dialora {

constexpr int FieldCount = 40;

// Field indexes used by name in the code.
enum : int {
  fiFirstName = 0, fiLastName = 1, fiMiddleName = 2, fiNickname = 3, fiTitle = 4,
  fiNote = 5, fiHomeAddr1 = 6, fiHomeAddr2 = 7, fiHomeCity = 8, fiHomeState = 9,
  fiHomeZip = 10, fiHomeCountry = 11, fiOfficeAddr1 = 12, fiOfficeAddr2 = 13,
  fiOfficeCity = 14, fiOfficeState = 15, fiOfficeZip = 16, fiOfficeCountry = 17,
  fiPosition = 18, fiCompany = 19, fiHomePhone = 20, fiOfficePhone = 21,
  fiHomeFax = 22, fiOfficeFax = 23, fiMobile = 24, fiPager = 25, fiHomeEmail = 26,
  fiOfficeEmail = 27, fiURL = 28, fiICQ = 29, fiMemo = 30, fiCustom1 = 31,
  fiCustom5 = 35, fiCategory = 36, fiBirthday = 37, fiAnniversary = 38, fiFile = 39,
  TextFieldCount = 30, CustomFieldCount = 5
};

using TFieldNameTable = std::array<std::string, FieldCount>;

// A set of field indexes 0..39 in five bytes, bit n for field n.
struct TFieldSet {
  std::array<std::uint8_t, 5> Bits{};

  bool Contains(int field) const {
    return field >= 0 && field < FieldCount && (Bits[field >> 3] >> (field & 7)) & 1;
  }
  void Include(int field) {
    if (field >= 0 && field < FieldCount) Bits[field >> 3] |= std::uint8_t(1u << (field & 7));
  }
  void Exclude(int field) {
    if (field >= 0 && field < FieldCount) Bits[field >> 3] &= std::uint8_t(~(1u << (field & 7)));
  }
  bool Empty() const { return Bits == std::array<std::uint8_t, 5>{}; }
  bool operator==(const TFieldSet&) const = default;
};

// Section name and the seven tab captions of the tabbed view and the editor.
struct TLocTabs {
  std::string Section, General, Contact, HomeAddress, OfficeAddress, Other, Memo, Custom;
};

// Section name and the other labels a language file may translate.
struct TLocLabels {
  std::string Section, Display, LinkName, AddressLocked, ByRealName, ByNickname, ByCompany;
};

extern TFieldNameTable FieldCodes;     // never changed
extern TFieldNameTable FieldCaptions;  // with accelerators; language file, custom names
extern TFieldNameTable FieldNames;     // captions without their accelerator
extern TFieldNameTable FieldKeyNames;  // factory display names: keys of a language file
extern std::string DefaultFieldOrder;

extern const std::array<const char*, 9> FieldActionNames;
extern const std::array<const char*, 8> ExtraFieldCodes;
extern const std::array<const char*, 3> DisplayByNames;
extern const std::array<const char*, 3> EncryptMethodNames;

extern const TLocTabs FactoryLocTabs;
extern const TLocLabels FactoryLocLabels;
extern TLocTabs LocTabs;
extern TLocLabels LocLabels;

std::string FieldNameOfCode(const std::string& code);
int FieldIndexOfCode(const std::string& code);
int FieldIndexOfName(const std::string& name);
TFieldSet StrToFieldSet(const std::string& text);
std::string FieldSetToStr(const TFieldSet& fields, bool withAbsent);
int FieldToAction(int field);
void InitFieldTables();
void StripFieldAccelerators(TFieldNameTable& names);

}  // namespace dialora
