// The category icon store: one image list of 16 x 16 pictures, filled at
// start from the icon file or the stock strip.
TChest Chest {
  OnCreate = ChestCreate
  TImageList IMG_Categories {
    Width = 16
    Height = 16
  }
}
