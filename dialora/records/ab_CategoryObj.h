// The program's one category list, shared by all books, and its file.
#pragma once

#include <cstdint>
#include <string>

#include <classlib/Classes.h>
#include <classlib/FormResource.h>
#include <classlib/IniFiles.h>

namespace dialora {

class TCategory : public classlib::TObject {
 public:
  TCategory() = default;
  TCategory(std::string name, std::int32_t id, std::int32_t iconIndex)
      : Name(std::move(name)), ID(id), IconIndex(iconIndex) {}
  std::string Name;
  std::int32_t ID = 0;  // 0 is "_None_"
  std::int32_t IconIndex = 0;
  bool Selected = true;
};

// The first category is always "_None_" (ID 0). Owns its categories.
class TCategoryList : public classlib::TObject {
 public:
  TCategoryList();
  ~TCategoryList() override;
  TCategoryList(const TCategoryList&) = delete;
  TCategoryList& operator=(const TCategoryList&) = delete;

  std::string IconFile;

  TCategory* FindCategory(std::int32_t id) const;
  std::string GetCategoryName(std::int32_t id) const;
  int IconIndexOfID(std::int32_t id) const;
  TCategory* CategoryAt(int index) const;
  TCategory* CategoryByName(const std::string& name) const;
  int CategoryCount() const;
  int IndexOfCategory(const TCategory* category) const;
  bool IsNewCategoryName(const std::string& name) const;
  std::int32_t NextCategoryID() const;

  int AddCategory(TCategory* category);
  int NewCategory(TCategory* category);
  void DeleteCategory(int index);
  bool RenameCategory(std::int32_t id, const std::string& name);
  void ExchangeCategories(int index1, int index2);
  void ShiftIconIndexes(int fromIndex, int delta);
  void Clear();
  void AddNoneCategory();
  void LoadDefaultCategories();

  int LoadFromFile(const std::string& fileName);
  // The categories of a categories file already open; what LoadFromFile
  // does once the file is found.
  int LoadFromIni(classlib::TCustomIniFile& ini);
  int SaveToFile(const std::string& fileName);

 private:
  classlib::TStringList FItems;  // names, each carrying its TCategory
};

extern TCategoryList* CategoryList;

// The category icon file comes from outside: its text is admitted only when
// it describes one image list and nothing inside it, so that reading it can
// never create another registered class. Raises an error of the class
// library for anything else; the image data are checked by the list that
// reads them.
classlib::TFormObject ParseCategoryImagesText(const std::string& text);

}  // namespace dialora
