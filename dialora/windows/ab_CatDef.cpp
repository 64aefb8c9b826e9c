#include "ab_CatDef.h"

#include <classlib/SysUtils.h>
#include <classlib/TypInfo.h>

#include "ab_Chest.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

namespace {

constexpr const char* sNoSelection = "Could not obtain selected category.";
constexpr int IconFilter = 2, BitmapFilter = 3, ProgramFilter = 4;

BOOL CALLBACK FirstGroupIcon(HMODULE, LPCSTR, LPSTR name, LONG_PTR found) {
  auto* result = reinterpret_cast<std::string*>(found);
  *result = IS_INTRESOURCE(name) ? "#" + IntToStr(static_cast<int>(reinterpret_cast<ULONG_PTR>(name))) : name;
  return FALSE;
}

struct TDataModule {
  HMODULE Handle;
  ~TDataModule() {
    if (Handle) FreeLibrary(Handle);
  }
};

}  // namespace

void ExtractFirstIcon(const std::string& fileName, TIcon* icon) {
  // Mapped as data only: the file's start-up code never runs, whatever the
  // file is.
  TDataModule module{LoadLibraryExA(fileName.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)};
  if (!module.Handle) module.Handle = LoadLibraryExA(fileName.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module.Handle) RaiseLastOSError();
  std::string group;
  EnumResourceNamesA(module.Handle, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */, FirstGroupIcon,
                     reinterpret_cast<LONG_PTR>(&group));
  if (group.empty()) throw Exception("No icon found in " + fileName);
  HRSRC directory = FindResourceA(module.Handle, group.c_str(), MAKEINTRESOURCEA(14));
  HGLOBAL directoryData = directory ? LoadResource(module.Handle, directory) : nullptr;
  auto* bytes = directoryData ? static_cast<BYTE*>(LockResource(directoryData)) : nullptr;
  const int size = Chest && Chest->IMG_Categories ? Chest->IMG_Categories->GetWidth() : 16;
  const int id = bytes ? LookupIconIdFromDirectoryEx(bytes, TRUE, size, size, LR_DEFAULTCOLOR) : 0;
  HRSRC image = id ? FindResourceA(module.Handle, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3) /* RT_ICON */) : nullptr;
  HGLOBAL imageData = image ? LoadResource(module.Handle, image) : nullptr;
  auto* imageBytes = imageData ? static_cast<BYTE*>(LockResource(imageData)) : nullptr;
  HICON handle = imageBytes ? CreateIconFromResourceEx(imageBytes, SizeofResource(module.Handle, image), TRUE,
                                                       0x00030000, size, size, LR_DEFAULTCOLOR)
                            : nullptr;
  if (!handle) throw Exception("No icon found in " + fileName);
  icon->SetHandle(handle);
}

TForm_CatDef::TForm_CatDef(TComponent* AOwner) : TOKDialog(AOwner), FCategories(std::make_unique<TCategoryList>()) {}

TForm_CatDef::~TForm_CatDef() {
  if (ImageListBox) ImageListBox->SetImages(nullptr);
}

void TForm_CatDef::FormCreate(TObject*) {
  Modified = CancelledAfterChanges = false;
  OKPressed = false;
  FImages = new TImageList(this);
  if (Chest && Chest->IMG_Categories) {
    FImages->SetWidth(Chest->IMG_Categories->GetWidth());
    FImages->SetHeight(Chest->IMG_Categories->GetHeight());
    FImages->Assign(Chest->IMG_Categories);
  }
  ImageListBox->SetImages(FImages);
  ImageListBox->OnGetImageIndex = [this](TObject*, int index, int& image) {
    auto* category = dynamic_cast<TCategory*>(ImageListBox->Items()->Objects(index));
    image = category ? category->IconIndex + CategoryImageOffset : -1;
  };
}

void TForm_CatDef::FillList() {
  TStrings* items = ImageListBox->Items();
  items->BeginUpdate();
  items->Clear();
  for (int i = 1; i < FCategories->CategoryCount(); ++i)
    items->AddObject(FCategories->CategoryAt(i)->Name, FCategories->CategoryAt(i));
  items->EndUpdate();
}

void TForm_CatDef::LockIcons() {
  for (TControl* c : std::initializer_list<TControl*>{Button_Change, Button_ICNAdd, Button_ICNDelete, Button_ICNReset, Label_ICN})
    c->SetEnabled(false);
}

// Filled when first shown: a dialog on a busy desktop may show without
// being activated.
void TForm_CatDef::FormShow(TObject*) {
  if (!FFirstShow) return;
  FFirstShow = false;
  IconFolder = ExcludeTrailingBackslash(IconFolder);
  try {
    FCategories->LoadFromFile(CategoriesFile);
    if (FCategories->CategoryCount() < 2) FCategories->LoadDefaultCategories();
    IconDlg->InitialDir = IconFolder;
    FillList();
    SelectItem(0);
  } catch (const Exception& e) {
    MessageDlg("Error while initializing categories: " + e.Message, mtError, {mbOK});
    IconsLocked = true;
  }
  if (IconsLocked) LockIcons();
  if (ImageListBox->CanFocus()) FocusControl(ImageListBox);
}

TCategory* TForm_CatDef::SelectedCategory() {
  const int index = ImageListBox->GetItemIndex();
  return index >= 0 ? dynamic_cast<TCategory*>(ImageListBox->Items()->Objects(index)) : nullptr;
}

void TForm_CatDef::SelectItem(int index) {
  if (index >= ImageListBox->Items()->Count()) index = ImageListBox->Items()->Count() - 1;
  ImageListBox->SetItemIndex(index);
  UpdateSelection();
}

void TForm_CatDef::UpdateSelection() {
  const int index = ImageListBox->GetItemIndex();
  const int count = ImageListBox->Items()->Count();
  if (const TCategory* category = SelectedCategory()) Edit_CatName->SetText(category->Name);
  Button_Up->SetEnabled(index > 0);
  Button_Down->SetEnabled(index >= 0 && index < count - 1);
  Label_ICN->SetCaption(count == 0 ? "(no categories)" : Format("Category %d of %d", {index + 1, count}));
}

void TForm_CatDef::ImageListBoxClick(TObject*) { UpdateSelection(); }

void TForm_CatDef::Edit_CatNameEnter(TObject*) {
  Button_OK->SetDefault(false);
  Button_Rename->SetDefault(true);
}

void TForm_CatDef::Edit_CatNameExit(TObject*) {
  Button_Rename->SetDefault(false);
  Button_OK->SetDefault(true);
}

void TForm_CatDef::Button_RenameClick(TObject*) {
  TCategory* category = SelectedCategory();
  if (!category) {
    MessageDlg(sNoSelection, mtError, {mbOK});
    return;
  }
  const std::string name = Trim(Edit_CatName->GetText());
  if (name.empty()) {
    MessageDlg("Category names cannot be blank.", mtError, {mbOK});
    FocusControl(Edit_CatName);
    return;
  }
  if (!FCategories->IsNewCategoryName(name)) {
    MessageDlg(Format("Category named \"%s\" already exists. Choose a different name.", {name}), mtError, {mbOK});
    FocusControl(Edit_CatName);
    return;
  }
  const int index = ImageListBox->GetItemIndex();
  try {
    if (FCategories->RenameCategory(category->ID, name))
      ImageListBox->Items()->Put(index, name);
    else
      MessageDlg("Failed to rename category.", mtError, {mbOK});
  } catch (const Exception& e) {
    MessageDlg(Format("Failed to rename category %d to \"%s\": %s", {index + 1, name, e.Message}), mtError, {mbOK});
  }
  Modified = true;
  SelectItem(index);
  FocusControl(ImageListBox);
}

void TForm_CatDef::Button_ICNAddClick(TObject*) { AddOrChangeIcon(true); }

void TForm_CatDef::Button_ChangeClick(TObject*) { AddOrChangeIcon(false); }

void TForm_CatDef::AddOrChangeIcon(bool add) {
  TCategory* category = SelectedCategory();
  if (!add && !category) {
    MessageDlg(sNoSelection, mtError, {mbOK});
    return;
  }
  if (!IconDlg->Execute()) return;
  const std::string file = CleanFileName(IconDlg->FileName);
  IconFolder = ExcludeTrailingBackslash(ExtractFilePath(file));
  IconDlg->InitialDir = IconFolder;

  std::string name = Trim(Edit_CatName->GetText());
  if (add && !FCategories->IsNewCategoryName(name))
    for (int n = 1;; ++n)
      if (FCategories->IsNewCategoryName(name = Format("New category %d", {n}))) break;

  // The kinds go by their extension exactly as written.
  const std::string ext = ExtractFileExt(file);
  const bool isBitmap = ext == ".bmp";
  int filter = 0;
  if (ext == ".ico")
    filter = IconFilter;
  else if (isBitmap)
    filter = BitmapFilter;
  else if (ext == ".exe" || ext == ".dll")
    filter = ProgramFilter;
  if (!filter) {
    MessageDlg(Format("Cannot extract icon from a file of this type (%s)", {ext}), mtError, {mbOK});
    return;
  }
  const int selected = ImageListBox->GetItemIndex();
  try {
    TIcon icon;
    TBitmap bitmap;
    if (isBitmap)
      bitmap.LoadFromFile(file);
    else if (filter == IconFilter)
      icon.LoadFromFile(file);
    else
      ExtractFirstIcon(file, &icon);
    if (add) {
      const int image = isBitmap ? FImages->AddMasked(&bitmap, bitmap.Canvas()->Pixels(0, bitmap.GetHeight() - 1))
                                 : FImages->AddIcon(&icon);
      auto* added = new TCategory(name, 0, image - CategoryImageOffset);
      FCategories->NewCategory(added);
      ImageListBox->Items()->AddObject(name, added);
    } else {
      const int image = category->IconIndex + CategoryImageOffset;
      if (isBitmap)
        FImages->Replace(image, &bitmap, nullptr);
      else
        FImages->ReplaceIcon(image, &icon);
    }
  } catch (const Exception& e) {
    Modified = true;
    MessageDlg((isBitmap ? "Failed to update bitmap from " : "Failed to update icon from ") + file + "\r" + e.Message,
               mtError, {mbOK});
    return;
  }
  IconDlg->FilterIndex = filter;
  Modified = true;
  SelectItem(add ? ImageListBox->Items()->Count() - 1 : selected);
  ImageListBox->Invalidate();
  FocusControl(Edit_CatName);
}

void TForm_CatDef::Button_ICNDeleteClick(TObject*) {
  TCategory* category = SelectedCategory();
  if (!category) {
    MessageDlg(sNoSelection, mtError, {mbOK});
    return;
  }
  if (ImageListBox->Items()->Count() == 1) {
    MessageDlg("Cannot delete this category: At least 1 category must be defined.", mtError, {mbOK});
    return;
  }
  if (MessageDlg(Format("Are you sure you wish to delete the category \"%s\" with its associated icon?", {category->Name}),
                 mtConfirmation, {mbYes, mbNo}) != mrYes)
    return;
  const int index = ImageListBox->GetItemIndex();
  const int image = category->IconIndex + CategoryImageOffset;
  try {
    if (image >= 0 && image < FImages->Count()) {
      FImages->Delete(image);
      ImageListBox->Items()->Delete(index);
      FCategories->DeleteCategory(FCategories->IndexOfCategory(category));
      SelectItem(std::max(0, index - 1));
    } else {
      MessageDlg(Format("Could not delete category %d: Invalid index.", {image}), mtError, {mbOK});
    }
  } catch (const Exception& e) {
    Modified = true;
    MessageDlg("Failed to delete category: \r\r" + e.Message, mtError, {mbOK});
    return;
  }
  Modified = true;
  ImageListBox->Invalidate();
}

void TForm_CatDef::MoveSelected(int delta) {
  const int index = ImageListBox->GetItemIndex();
  const int other = index + delta;
  if (index < 0 || other < 0 || other >= ImageListBox->Items()->Count()) return;
  ImageListBox->Items()->Exchange(index, other);
  // The list shows the categories after "_None_", one place further on.
  FCategories->ExchangeCategories(index + 1, other + 1);
  Modified = true;
  SelectItem(other);
}

void TForm_CatDef::Button_UpClick(TObject*) { MoveSelected(-1); }

void TForm_CatDef::Button_DownClick(TObject*) { MoveSelected(1); }

void TForm_CatDef::Button_ICNResetClick(TObject*) {
  if (Application->MessageBox("This will reset all category names and icons to factory defaults. If you do so, some or "
                              "all addresses will lose their icons. Are you sure you want to proceed?",
                              "Warning: Categories will be reset", MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK)
    return;
  LoadStockCategoryImages(FImages);
  FCategories->LoadDefaultCategories();
  FillList();
  MessageDlg("All category names and icons have been reset to factory defaults. To restore your custom categories, "
             "close this dialog box and then click Cancel.",
             mtInformation, {mbOK});
  Modified = true;
  SelectItem(0);
}

void TForm_CatDef::SaveIconToFile() {
  const int index = ImageListBox->GetItemIndex();
  const TCategory* category = SelectedCategory();
  if (!category || index >= FImages->Count()) return;
  try {
    TIcon icon;
    FImages->GetIcon(category->IconIndex + CategoryImageOffset, &icon);
    const std::string name = CleanFileName(ExtractFilePath(ParamStr(0)) + "icon" + IntToStr(index) + ".ico");
    icon.SaveToFile(name);
    MessageDlg(Format("Icon saved to file as \"%s\"", {name}), mtInformation, {mbOK});
  } catch (const Exception& e) {
    MessageDlg("Failed to save icon as file: " + e.Message, mtError, {mbOK});
  }
}

void TForm_CatDef::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  TOKDialog::FormKeyDown(Sender, Key, Shift);
  const bool inList = GetActiveControl() == ImageListBox;
  if (Key == VK_RETURN && Shift.Empty()) {
    Key = 0;
    if (GetActiveControl() == Edit_CatName) {
      Button_RenameClick(Sender);
    } else {
      OKPressed = true;
      ModalResult = mrOk;
    }
  } else if (Key == VK_F2 && Shift.Empty()) {
    Key = 0;
    SaveIconToFile();
  } else if (inList && Shift.Empty() && (Key == VK_INSERT || Key == VK_SPACE || Key == VK_DELETE)) {
    const WORD key = Key;
    Key = 0;
    if (IconsLocked) return;
    if (key == VK_INSERT) AddOrChangeIcon(true);
    if (key == VK_SPACE) AddOrChangeIcon(false);
    if (key == VK_DELETE) Button_ICNDeleteClick(Sender);
  } else if (inList && Shift == TShiftState{ssShift} && (Key == VK_UP || Key == VK_DOWN)) {
    TButton* button = Key == VK_UP ? Button_Up : Button_Down;
    Key = 0;
    if (button->GetEnabled()) MoveSelected(button == Button_Up ? -1 : 1);
  }
}

void TForm_CatDef::Button_CancelClick(TObject* Sender) {
  TOKDialog::Button_CancelClick(Sender);
  CancelledAfterChanges = Modified;
}

void TForm_CatDef::FormClose(TObject*, TCloseAction&) {
  if (OKPressed && Modified && !CancelledAfterChanges) {
    if (Chest && Chest->IMG_Categories) Chest->IMG_Categories->Assign(FImages);
    FCategories->SaveToFile(CategoriesFile);
  }
  OKPressed = false;
}

CLASSLIB_DESCRIBE(TForm_CatDef, c) {
  c.Field("ImageListBox", &TForm_CatDef::ImageListBox);
  c.Field("Label_List", &TForm_CatDef::Label_List);
  c.Field("Label_Name", &TForm_CatDef::Label_Name);
  c.Field("Edit_CatName", &TForm_CatDef::Edit_CatName);
  c.Field("Label_ICN", &TForm_CatDef::Label_ICN);
  c.Field("Button_OK", &TForm_CatDef::Button_OK);
  c.Field("Button_Cancel", &TForm_CatDef::Button_Cancel);
  c.Field("Button_Rename", &TForm_CatDef::Button_Rename);
  c.Field("Button_ICNAdd", &TForm_CatDef::Button_ICNAdd);
  c.Field("Button_ICNDelete", &TForm_CatDef::Button_ICNDelete);
  c.Field("Button_ICNReset", &TForm_CatDef::Button_ICNReset);
  c.Field("Button_Change", &TForm_CatDef::Button_Change);
  c.Field("Button_Up", &TForm_CatDef::Button_Up);
  c.Field("Button_Down", &TForm_CatDef::Button_Down);
  c.Field("Button_Help", &TForm_CatDef::Button_Help);
  c.Field("IconDlg", &TForm_CatDef::IconDlg);
  c.Method("FormCreate", &TForm_CatDef::FormCreate);
  c.Method("FormShow", &TForm_CatDef::FormShow);
  c.Method("FormClose", &TForm_CatDef::FormClose);
  c.Method("FormKeyDown", &TForm_CatDef::FormKeyDown);
  c.Method("ImageListBoxClick", &TForm_CatDef::ImageListBoxClick);
  c.Method("Edit_CatNameEnter", &TForm_CatDef::Edit_CatNameEnter);
  c.Method("Edit_CatNameExit", &TForm_CatDef::Edit_CatNameExit);
  c.Method("Button_RenameClick", &TForm_CatDef::Button_RenameClick);
  c.Method("Button_ICNAddClick", &TForm_CatDef::Button_ICNAddClick);
  c.Method("Button_ChangeClick", &TForm_CatDef::Button_ChangeClick);
  c.Method("Button_ICNDeleteClick", &TForm_CatDef::Button_ICNDeleteClick);
  c.Method("Button_ICNResetClick", &TForm_CatDef::Button_ICNResetClick);
  c.Method("Button_UpClick", &TForm_CatDef::Button_UpClick);
  c.Method("Button_DownClick", &TForm_CatDef::Button_DownClick);
  c.Method("Button_CancelClick", &TForm_CatDef::Button_CancelClick);
}

namespace {
struct TCatDefRegistration {
  TCatDefRegistration() {
    RegisterImageListBoxClasses();
    RegisterClasses({&TForm_CatDef::StaticClass()});
  }
} registration;
}  // namespace

}  // namespace dialora
