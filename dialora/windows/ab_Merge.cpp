#include "ab_Merge.h"

#include <unordered_map>

#include <classlib/SysUtils.h>

#include "ab_Info.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

namespace {
void ShowError(const std::string& text) { ShowRecordsMessage(text, TMessageKind::Error, TMessageButtons::OK); }
constexpr int LogHeaderLines = 3;
}  // namespace

std::string TBookMerge::CheckFileName(const std::string& fileName, const std::string& bookName) {
  if (!FileExists(fileName)) return "File does not exist: " + fileName;
  if (AnsiCompareText(ExpandFileName(fileName), ExpandFileName(bookName)) == 0)
    return "Cannot merge file with itself";
  return "";
}

void TBookMerge::AddCopy(const TEntry* incoming) {
  auto* entry = new TEntry;
  entry->Assign(incoming);
  entry->LinkName = incoming->LinkName;
  entry->Locked = incoming->Locked;
  Book.AddEntry(entry);
  if (OnEntryAdded) OnEntryAdded(entry);
  ++Count;
}

// The dates are taken with their flags, not through their text: an empty
// date reads back as a real one, and the text depends on the user's format.
void TBookMerge::ReplaceFrom(TEntry* target, const TEntry* incoming) {
  for (int field = 0; field <= fiCategory; ++field) target->SetField(field, incoming->GetField(field));
  target->HasBirthday = incoming->HasBirthday;
  target->Birthday = incoming->Birthday;
  target->HasAnniversary = incoming->HasAnniversary;
  target->Anniversary = incoming->Anniversary;
  target->LinkedFile = incoming->LinkedFile;
  target->SetLinkName(incoming->LinkName);
  target->SetDisplayBy(incoming->DisplayBy);
  target->Locked = incoming->Locked;
  target->Bold = incoming->Bold;
}

void TBookMerge::FillFrom(TEntry* target, const TEntry* incoming) {
  for (int field = 0; field < fiCategory; ++field)
    if (Trim(target->GetField(field)).empty()) target->SetField(field, incoming->GetField(field));
  if (!target->HasBirthday && incoming->HasBirthday) {
    target->HasBirthday = true;
    target->Birthday = incoming->Birthday;
  }
  if (!target->HasAnniversary && incoming->HasAnniversary) {
    target->HasAnniversary = true;
    target->Anniversary = incoming->Anniversary;
  }
  if (Trim(target->LinkedFile.View()).empty()) target->LinkedFile = incoming->LinkedFile;
  if (target->LinkName.empty()) target->SetLinkName(incoming->LinkName);
  target->Locked = incoming->Locked;
  target->Bold = incoming->Bold;
}

void TBookMerge::Merge(const std::string& fileName) {
  Count = 0;
  Log.Clear();
  Log.Add("Results of merging duplicate addresses from file: " + fileName);
  Log.Add("S = skipped; A = added, R = replaced; F = filled in");
  Log.Add(std::string(53, '-'));

  // Built once: addresses the merge adds are not duplicates of later ones.
  // Keyed by the name in capitals, the first address of a name kept: one
  // look-up per incoming address, however large both books are.
  std::unordered_map<std::string, TEntry*> index;
  index.reserve(static_cast<std::size_t>(Book.Count()));
  for (int i = 0; i < Book.Count(); ++i)
    index.emplace(AnsiUpperCase(Book.GetEntry(i)->GetRealName()), Book.GetEntry(i));

  TEntryList other;
  try {
    other.LoadFromFile(fileName);
    if (other.Count() == 0) {
      ShowError("No addresses found in " + fileName);
    } else {
      for (int i = 0; i < other.Count(); ++i) {
        if (ProcessMessages) ProcessMessages();
        const TEntry* incoming = other.GetEntry(i);
        const std::string key = incoming->GetRealName();
        const auto found = index.find(AnsiUpperCase(key));
        TEntry* existing = found != index.end() ? found->second : nullptr;
        if (!existing) {
          AddCopy(incoming);
          continue;
        }
        switch (Action) {
          case maSkip:
            Log.Add("S: " + key);
            break;
          case maAdd:
            Log.Add("A: " + key);
            AddCopy(incoming);
            break;
          case maReplace:
          case maUpdate:
            if (existing->Locked && !UpdateLocked) {
              AddCopy(incoming);
              break;
            }
            if (Action == maReplace) {
              ReplaceFrom(existing, incoming);
              Log.Add("R: " + key);
            } else {
              FillFrom(existing, incoming);
              Log.Add("F: " + key);
            }
            ++Count;
            break;
          default:
            break;
        }
      }
    }
  } catch (const Exception& e) {
    ShowError("Fatal error while merging: " + e.Message);
  } catch (const std::exception& e) {
    ShowError(std::string("Fatal error while merging: ") + e.what());
  }
  WriteLogs(other);
  if (Count > 0) Book.SetModified(true);
}

void TBookMerge::WriteLogs(TEntryList& other) {
  if (other.Warnings.Count() > 0) {
    try {
      other.Warnings.SaveToFile(LogFolder + "warnings.txt");
    } catch (const std::exception&) {
      // The warnings were shown while reading; a log that cannot be written is not reported again.
    }
    Book.Warnings.Clear();
  }
  if (Log.Count() <= LogHeaderLines) return;
  try {
    Log.SaveToFile(LogFolder + "mergelog.txt");
  } catch (const std::exception&) {
  }
  const std::uint8_t action = Action < MergeActionNames.size() ? Action : maSkip;
  ShowRecordsMessage(Format("%d duplicate addresses were found. See file \"mergelog.txt\" for information.",
                            {Log.Count() - LogHeaderLines}) +
                         "\r\rMerge action was: " + MergeActionNames[action],
                     TMessageKind::Information, TMessageButtons::OK);
}

std::string TBookMerge::StatusText() const { return Format("Finished merging %d addresses.", {Count}); }

}  // namespace dialora
