#include "ab_FieldActions.h"

#include <algorithm>
#include <cctype>

#include <classlib/SysUtils.h>

#include "ab_EntryDef.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

const char* const DialerDisabledText =
    "Cannot dial: Dialer is disabled.\r\rTo enable the dialer, close this dialog box, and then press F5 to open the "
    "Options dialog box. Click the \"Modem\" tab, and make sure the \"Enable modem functions\" box is checked. Then "
    "close and restart the program.";

namespace {
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool SafeWebAddress(const std::string& target) {
  return std::none_of(target.begin(), target.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`';
  });
}

TLaunchTarget Refuse(const std::string& error) { return {TLaunchTarget::Refused, "", error}; }
}  // namespace

std::string EncodeMailAddress(const std::string& address) {
  static const char hex[] = "0123456789ABCDEF";
  std::string result;
  for (char c : address) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) && u < 0x80) {
      result += c;
    } else if (c == '@' || c == '-' || c == '.' || c == '_' || c == '~') {
      result += c;
    } else {
      result += '%';
      result += hex[u >> 4];
      result += hex[u & 15];
    }
  }
  return result;
}

bool RunsCode(const std::string& fileName) {
  const std::string name = Trim(fileName);
  // A share may hand over anything, whatever the name says.
  if (StartsWith(name, "\\\\") || StartsWith(name, "//")) return true;
  static const char* const kinds[] = {".exe", ".com", ".bat", ".cmd", ".pif", ".scr", ".lnk", ".hta", ".js",  ".jse",
                                      ".vbs", ".vbe", ".wsf", ".wsh", ".cpl", ".msi", ".msp", ".reg", ".ps1", ".jar",
                                      ".url", ".inf", ".scf", ".msc", ".application"};
  const std::string extension = LowerCase(ExtractFileExt(name));
  if (extension.empty()) return true;  // the shell may look for a program of that name
  return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* kind) { return extension == kind; });
}

TLaunchTarget LaunchTarget(int field, const std::string& text) {
  const std::string target = Trim(text);
  if (target.empty()) return Refuse("Cannot launch URL or send email: no URL data.");
  const std::string lower = LowerCase(target);
  if (field == fiFile) return {RunsCode(target) ? TLaunchTarget::AskFirst : TLaunchTarget::Open, target, ""};
  const bool slash = target.find('/') != std::string::npos;
  std::string web;
  if (StartsWith(lower, "http://") || StartsWith(lower, "https://") || StartsWith(lower, "ftp://"))
    web = target;
  else if (StartsWith(lower, "www.") && slash)
    web = "http://" + target;
  if (!web.empty()) {
    if (!SafeWebAddress(web)) return Refuse("Don't know how to handle URL:" + target);
    return {TLaunchTarget::Open, web, ""};
  }
  if (target.find('@') != std::string::npos && !slash)
    return {TLaunchTarget::Open, "mailto:" + EncodeMailAddress(target), ""};
  return Refuse("Don't know how to handle URL:" + target);
}

std::string ConfirmActionText(int code, const std::string& text) {
  const int action = code >= 0 && code < static_cast<int>(FieldActionNames.size()) ? code : 8;
  return "OK to perform the following action?\r" + std::string(FieldActionNames[action]) + ": " + text;
}

std::string LaunchErrorText(int code) {
  return Format("Error %d executing URL or opening file: \"%s\"", {code, ShellErrorText(code)});
}

int HotLabelAction(int tag, const std::string& labelName) {
  switch (tag) {
    case 2:
      if (labelName == "Label_HPhone") return 0;
      if (labelName == "Label_OPhone") return 1;
      if (labelName == "Label_Mobile") return 2;
      return 7;
    case 4:
      if (labelName == "Label_HEmail") return 3;
      if (labelName == "Label_OEmail") return 4;
      return 8;
    case 5: return 5;
    case 7: return 6;
    default: return 8;
  }
}

std::vector<int> QuickListOffers(const TEntry& entry, TQuickKind kind) {
  static const int dial[] = {fiHomePhone, fiOfficePhone, fiMobile, fiPager};
  static const int email[] = {fiHomeEmail, fiOfficeEmail};
  std::vector<int> offers;
  auto offer = [&](int field) {
    if (!Trim(entry.GetField(field)).empty() && !entry.QuickFields.Contains(field)) offers.push_back(field);
  };
  if (kind == TQuickKind::Dial)
    for (int field : dial) offer(field);
  else
    for (int field : email) offer(field);
  return offers;
}

std::string QuickListFullText(const TEntry& entry) {
  return entry.GetDisplayName(true) +
         ":\r\rEither all information in this entry has already been added to QuickList, or this entry has no "
         "information that can be added to QuickList.";
}

std::string QuickMenuCaption(int index, const TQuickItem& item) {
  const int field = item.Field < FieldCount ? item.Field : fiHomePhone;
  return "&" + std::to_string(index) + " " + (item.Entry ? item.Entry->GetDisplayName(true) : std::string()) + ": " +
         FieldNames[field];
}

std::string QuickMenuHint(const TQuickItem& item, TQuickKind kind) {
  return std::string(kind == TQuickKind::Dial ? "Dial: " : "Email: ") +
         (item.Entry ? item.Entry->GetField(item.Field) : std::string());
}

int QuickMenuNumber(const std::string& caption) {
  if (caption.size() < 2 || caption[0] != '&' || !std::isdigit(static_cast<unsigned char>(caption[1]))) return -1;
  return caption[1] - '0';
}

bool AddQuickItem(TEntryList& book, TQuickItemList& list, TEntry* entry, std::uint8_t field) {
  if (!entry || list.Count() >= list.MaxCount) return false;
  // Appended, not sorted in: the list keeps the order the user built.
  list.AddItem(new TQuickItem(entry, field));
  entry->QuickFields.Include(field);
  book.SetModified(true);
  return true;
}

void RemoveQuickItem(TEntryList& book, TQuickItemList& list, int index) {
  const TQuickItem* item = index >= 0 && index < list.Count() ? list.GetItem(index) : nullptr;
  if (!item) return;
  if (item->Entry) item->Entry->QuickFields.Exclude(item->Field);
  list.DeleteItem(index);
  book.SetModified(true);
}

}  // namespace dialora
