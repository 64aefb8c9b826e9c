// The address book's main window: the tree of letters and addresses on the
// left, the selected address's fields and memo on the right, the status bar
// below. The tree is made at start, in code. Menu shortcuts are the class
// library's values: Shift 0x2000, Ctrl 0x4000, Alt 0x8000 plus the key.
TForm_Main Form_Main {
  Left = 120
  Top = 80
  Width = 705
  Height = 402
  Caption = "Dialora 1.2"
  KeyPreview = True
  Menu = MainMenu
  OnCreate = FormCreate
  OnActivate = FormActivate
  OnCloseQuery = FormCloseQuery
  OnClose = FormClose
  OnDestroy = FormDestroy
  OnKeyDown = FormKeyDown
  TMainMenu MainMenu {
    TMenuItem MMFile { Caption = "&File"
      TMenuItem MMNew { Caption = "&New" ShortCut = 16462 OnClick = MMNewClick }
      TMenuItem MMOpen { Caption = "&Open" ShortCut = 16463 OnClick = MMOpenClick }
      TMenuItem MMSave { Caption = "&Save" ShortCut = 16467 OnClick = MMSaveClick }
      TMenuItem MMSaveas { Caption = "Save &As..." ShortCut = 24659 OnClick = MMSaveasClick }
      TMenuItem MMClose { Caption = "&Close" ShortCut = 16465 OnClick = MMCloseClick }
      TMenuItem MMSepMRU { Caption = "-" }
      TMenuItem MMAutoSave { Caption = "&Auto Save" OnClick = MMAutoSaveClick }
      TMenuItem MMProperties { Caption = "&Properties" ShortCut = 32781 OnClick = MMPropertiesClick }
      TMenuItem MMCopyto { Caption = "Cop&y to..." Hint = "Make a quick backup of current Dialora file" OnClick = MMCopytoClick }
      TMenuItem MMMerge { Caption = "&Merge with File..." Hint = "Add addresses from another Dialora file" OnClick = MMMergeClick }
      TMenuItem MMSepExit { Caption = "-" }
      TMenuItem MMExit { Caption = "E&xit" OnClick = MMExitClick }
    }
    TMenuItem MMAddress { Caption = "&Address"
      TMenuItem MMAddentry { Caption = "&Add Address" ShortCut = 45 OnClick = MMAddentryClick }
      TMenuItem MMEditEntry { Caption = "&Edit Address" ShortCut = 113 OnClick = MMEditEntryClick }
      TMenuItem MMDeleteentry { Caption = "&Delete Address" ShortCut = 16430 OnClick = MMDeleteentryClick }
      TMenuItem MMSepA1 { Caption = "-" }
      TMenuItem MMClone { Caption = "&Clone..." ShortCut = 8305 OnClick = MMCloneClick }
      TMenuItem MMModify { Caption = "&Modify Addresses..." ShortCut = 119 Hint = "Modify more than 1 address" OnClick = MMModifyClick }
      TMenuItem MMLockAddress { Caption = "&Lock Address" ShortCut = 16460 OnClick = MMLockAddressClick }
      TMenuItem MMBoldflag { Caption = "&Bold flag" ShortCut = 16450 OnClick = MMBoldflagClick }
      TMenuItem MMTagstate { Caption = "&Tag state"
        TMenuItem MMTagged { Caption = "&Tagged" ShortCut = 16468 OnClick = MMTaggedClick }
        TMenuItem MMTagAll { Caption = "Tag &All" OnClick = MMTagAllClick }
        TMenuItem MMUntagAll { Caption = "&Untag All" OnClick = MMUntagAllClick }
        TMenuItem MMInvertTags { Caption = "&Invert tags" OnClick = MMInvertTagsClick }
      }
      TMenuItem MMSepA2 { Caption = "-" }
      TMenuItem MMShortcutlink { Caption = "Add &Shortcut Link..." ShortCut = 16457 OnClick = MMShortcutlinkClick }
      TMenuItem MMQuickList { Caption = "&Quick List"
        TMenuItem MMAddToQD { Caption = "&Add to QuickDial list" OnClick = AddToQuickDialClick }
        TMenuItem MMAddToQE { Caption = "Add to Quick&Email List" OnClick = AddToQuickEmailClick }
        TMenuItem MMRemoveQD { Caption = "&Remove from QuickDial" OnClick = RemoveQuickDialClick }
        TMenuItem MMRemoveQE { Caption = "Remo&ve from QuickEmail" OnClick = RemoveQuickEmailClick }
      }
    }
    TMenuItem MMNavigate { Caption = "&Navigate"
      TMenuItem MMFind { Caption = "&Find..." ShortCut = 16454 OnClick = MMFindClick }
      TMenuItem MMFindAgain { Caption = "Find &Again" ShortCut = 114 OnClick = MMFindAgainClick }
      TMenuItem MMSepN1 { Caption = "-" }
      TMenuItem MMFirst { Caption = "Go to &First Address" ShortCut = 16417 OnClick = MMFirstClick }
      TMenuItem MMPrevious { Caption = "Go to &Previous Address" ShortCut = 219 OnClick = MMPreviousClick }
      TMenuItem MMNext { Caption = "Go to &Next Address" ShortCut = 221 OnClick = MMNextClick }
      TMenuItem MMLast { Caption = "Go to &Last Address" ShortCut = 16418 OnClick = MMLastClick }
      TMenuItem MMSwitchto { Caption = "&Switch to"
        TMenuItem MMFocusTree { Tag = 1 Caption = "&Address Tree" ShortCut = 16433 OnClick = MMFocusCategoryselectorClick }
        TMenuItem MMFocusList { Tag = 2 Caption = "&List Panel" ShortCut = 16434 OnClick = MMFocusCategoryselectorClick }
        TMenuItem MMFocusMemo { Tag = 3 Caption = "&Memo Panel" ShortCut = 16435 OnClick = MMFocusCategoryselectorClick }
        TMenuItem MMFocusTabs { Tag = 4 Caption = "&Tabbed Panel" ShortCut = 16436 OnClick = MMFocusCategoryselectorClick }
        TMenuItem MMFocusCategory { Tag = 5 Caption = "&Category Selector" ShortCut = 16437 OnClick = MMFocusCategoryselectorClick }
      }
      TMenuItem MMJumptoLink { Caption = "&Jump to Link" ShortCut = 16458 OnClick = MMJumptoLinkClick }
    }
    TMenuItem MMAction { Caption = "A&ction"
      TMenuItem MMSelect { Caption = "&Select..." ShortCut = 120 OnClick = DialClick }
      TMenuItem MMQuickDial { Caption = "Quick &Dial" ShortCut = 16452 OnClick = QuickDialClick }
      TMenuItem MMQuickEmail { Caption = "Quick &Email" ShortCut = 16453 OnClick = QuickEmailClick }
      TMenuItem MMCopy { Caption = "&Copy" ShortCut = 8237 OnClick = MMCopyClick }
      TMenuItem MMRedial { Caption = "&Redial Last Number" ShortCut = 8312 Enabled = False Hint = "Redial inactive" OnClick = MMRedialClick }
    }
    TMenuItem MMView { Caption = "&View"
      TMenuItem MMTabbedview { Caption = "&Tabbed View" ShortCut = 123 OnClick = MMTabbedviewClick }
      TMenuItem MMHideemptyfields { Caption = "&Hide Empty Fields" ShortCut = 122 OnClick = MMHideemptyfieldsClick }
      TMenuItem MMIgnorefieldselection { Caption = "&Ignore Field Selection" OnClick = MMIgnorefieldselectionClick }
      TMenuItem MMSelectfields { Caption = "&Select and Order Fields..." OnClick = MMSelectfieldsClick }
      TMenuItem MMSepV1 { Caption = "-" }
      TMenuItem MMShowMaintoolbar { Caption = "Show &Main Toolbar" OnClick = MMShowMaintoolbarClick }
      TMenuItem MMAlphabetindexbuttons { Caption = "Show I&ndex Toolbar" OnClick = MMAlphabetindexbuttonsClick }
      TMenuItem MMSepV2 { Caption = "-" }
      TMenuItem MMExpandall { Caption = "&Expand All" OnClick = MMExpandallClick }
      TMenuItem MMCollapseall { Caption = "C&ollapse All" OnClick = MMCollapseallClick }
      TMenuItem MMSepV3 { Caption = "-" }
      TMenuItem MMGivenNameFirst { Caption = "&Given Name First" ShortCut = 117 OnClick = MMGivenNameFirstClick }
      TMenuItem MMShowCheckboxes { Caption = "Show &Checkboxes in Tree" ShortCut = 118 OnClick = MMShowCheckboxesintreeClick }
      TMenuItem MMShowIcons { Caption = "Show Icons in T&ree" ShortCut = 8310 OnClick = MMShowIconsClick }
    }
    TMenuItem MMTools { Caption = "&Tools"
      TMenuItem MMOptions { Caption = "&Options" ShortCut = 116 OnClick = MMOptionsClick }
      TMenuItem MMCategories { Caption = "&Categories and Icons" ShortCut = 8308 OnClick = MMCategoriesClick }
      TMenuItem MMImport { Caption = "&Import..." ShortCut = 16504 OnClick = MMImportClick }
      TMenuItem MMExport { Caption = "&Export..." OnClick = MMExportClick }
      TMenuItem MMSelectLanguage { Caption = "Select &Language..." OnClick = MMSelectLanguageClick }
    }
    TMenuItem MMHelp { Caption = "&Help"
      TMenuItem MMTipoftheDay { Caption = "&Tip of the Day" OnClick = MMTipoftheDayClick }
      TMenuItem MMHelpContents { Caption = "&Help Contents" OnClick = MMHelpContentsClick }
      TMenuItem MMGeneralhelp { Caption = "&General help" OnClick = MMGeneralhelpClick }
      TMenuItem MMKeyboard { Caption = "&Keyboard Reference" OnClick = MMKeyboardClick }
      TMenuItem MMAbout { Caption = "&About" OnClick = MMAboutClick }
    }
  }
  TPopupMenu PopupMenu_TV {
    TMenuItem TMDial { Caption = "&Dial..." OnClick = DialClick }
    TMenuItem TMCopy { Caption = "&Copy" OnClick = MMCopyClick }
    TMenuItem TMSep1 { Caption = "-" }
    TMenuItem TMAddAddress { Caption = "&Add Address" OnClick = MMAddentryClick }
    TMenuItem TMEditAddress { Caption = "&Edit Address" OnClick = MMEditEntryClick }
    TMenuItem TMDeleteAddress { Caption = "D&elete Address" OnClick = MMDeleteentryClick }
    TMenuItem TMSep2 { Caption = "-" }
    TMenuItem TMLocked { Caption = "&Locked" OnClick = MMLockAddressClick }
    TMenuItem TMBold { Caption = "&Bold flag" OnClick = MMBoldflagClick }
    TMenuItem TMTagged { Caption = "&Tagged" OnClick = MMTaggedClick }
    TMenuItem TMQuickList { Caption = "&Quick List"
      TMenuItem TMAddToQD { Caption = "&Add to QuickDial" OnClick = AddToQuickDialClick }
      TMenuItem TMAddToQE { Caption = "Add to Quick&Email" OnClick = AddToQuickEmailClick }
    }
  }
  TPopupMenu PopupMenu_LV {
    TMenuItem LMDial { Caption = "&Dial..." OnClick = DialClick }
    TMenuItem LMActivate { Caption = "Acti&vate" OnClick = LMActivateClick }
    TMenuItem LMCopy { Caption = "&Copy" OnClick = MMCopyClick }
    TMenuItem LMSep1 { Caption = "-" }
    TMenuItem LMAddAddress { Caption = "&Add Address" OnClick = MMAddentryClick }
    TMenuItem LMEditAddress { Caption = "&Edit Address" OnClick = MMEditEntryClick }
    TMenuItem LMDeleteAddress { Caption = "D&elete Address" OnClick = MMDeleteentryClick }
  }
  TPopupMenu TrayMenu {
    TMenuItem TMRestore { Caption = "&Restore" Enabled = False Default = True OnClick = TMRestoreClick }
    TMenuItem TMTrayDial { Caption = "&Dial..." OnClick = DialClick }
    TMenuItem TMTraySep { Caption = "-" }
    TMenuItem TMTrayExit { Caption = "E&xit" OnClick = MMExitClick }
  }
  // The drop-downs of the Open, Quick Dial and Quick Email buttons; the
  // recent files and the quick lists fill them.
  TPopupMenu PopupMenu_MRU { }
  TPopupMenu QDMenu {
    TMenuItem QDMenuTitle { Caption = "Quick Dial Items" Default = True OnClick = QuickDialClick }
    TMenuItem QDMenuSep { Caption = "-" }
  }
  TPopupMenu QEMenu {
    TMenuItem QEMenuTitle { Caption = "Quick Email Items" Default = True OnClick = QuickEmailClick }
    TMenuItem QEMenuSep { Caption = "-" }
  }
  TOpenDialog OpenDlg { }
  TSaveDialog SaveDlg { }
  TStatusBar StatusBar {
    Panels = ( { Width = 150 } { Width = 80 } { Width = 50 } { Width = 50 } { Width = 50 } )
  }
  TDock Dock_Main {
    TToolbar ToolBar_Main { Caption = "Main" DockRow = 0 DockPos = 0 HideWhenInactive = False OnVisibleChanged = ToolBar_MainVisibleChanged
      TToolbarButton TB_New { Left = 0 Width = 23 Height = 22 Glyph = resource "TB_NEW" Hint = "Creates a new addressbook file" OnClick = MMNewClick }
      TToolbarButton TB_Open { Left = 23 Width = 34 Height = 22 Glyph = resource "TB_OPEN" DropdownMenu = PopupMenu_MRU DropdownCombo = True Hint = "Opens an existing addressbook file" OnClick = MMOpenClick OnDropdown = TB_OpenDropdown }
      TToolbarButton TB_Save { Left = 57 Width = 23 Height = 22 Glyph = resource "TB_SAVE" Hint = "Saves current addressbook file" OnClick = MMSaveClick }
      TToolbarButton TB_Properties { Left = 80 Width = 23 Height = 22 Glyph = resource "TB_PROPERTIES" Hint = "Opens the File properties dialog box" OnClick = MMPropertiesClick }
      TToolbarSep TB_Sep1 { Left = 103 }
      TToolbarButton TB_EntryAdd { Left = 109 Width = 23 Height = 22 Glyph = resource "TB_ENTRYADD" Hint = "Creates a new address" OnClick = MMAddentryClick }
      TToolbarButton TB_EntryEdit { Left = 132 Width = 23 Height = 22 Glyph = resource "TB_ENTRYEDIT" Hint = "Edits current address" OnClick = MMEditEntryClick }
      TToolbarButton TB_EntryDelete { Left = 155 Width = 23 Height = 22 Glyph = resource "TB_ENTRYDELETE" Hint = "Removes current address" OnClick = MMDeleteentryClick }
      TToolbarSep TB_Sep2 { Left = 178 }
      TToolbarButton TB_Dial { Left = 184 Width = 23 Height = 22 Glyph = resource "TB_DIAL" Hint = "Opens the Action dialog box (dial a phone number, send email...)" OnClick = DialClick }
      TToolbarButton TB_Redial { Left = 207 Width = 23 Height = 22 Glyph = resource "TB_REDIAL" Hint = "Redials last number dialed" OnClick = MMRedialClick }
      TToolbarButton TB_QuickDial { Left = 230 Width = 55 Height = 22 Glyph = resource "TB_QUICKDIAL" Caption = "QD" DropdownMenu = QDMenu DropdownCombo = True Hint = "Open Quick Dial box or click arrow to select item" OnClick = QuickDialClick }
      TToolbarButton TB_QuickEmail { Left = 285 Width = 55 Height = 22 Glyph = resource "TB_QUICKEMAIL" Caption = "QE" DropdownMenu = QEMenu DropdownCombo = True Hint = "Open Quick Email box or click arrow to select item" OnClick = QuickEmailClick }
      TToolbarSep TB_Sep3 { Left = 340 }
      TToolbarButton TB_Find { Left = 346 Width = 23 Height = 22 Glyph = resource "TB_FIND" Hint = "Searches for text in address entries" OnClick = MMFindClick }
      TToolbarButton TB_FindNext { Left = 369 Width = 23 Height = 22 Glyph = resource "TB_FINDNEXT" Hint = "Repeats last Search command" OnClick = MMFindAgainClick }
      TToolbarSep TB_Sep4 { Left = 392 }
      TToolbarButton TB_Options { Left = 398 Width = 23 Height = 22 Glyph = resource "TB_OPTIONS" Hint = "Opens the Options dialog box to adjust program configuration" OnClick = MMOptionsClick }
      TToolbarButton TB_Exit { Left = 421 Width = 23 Height = 22 Glyph = resource "TB_EXIT" Hint = "Exits the program" OnClick = MMExitClick }
      TToolbarSep TB_Sep5 { Left = 444 }
      TToolbarButton TB_Copy { Left = 450 Width = 23 Height = 22 Glyph = resource "TB_COPY" Hint = "Copy account info to clipboard" OnClick = MMCopyClick }
    }
  }
  TDock Dock_Left { Position = dpLeft }
  TPanel Panel_TV {
    Left = 0 Top = 0 Width = 185 Height = 330
    Align = alLeft
    BevelOuter = bvNone
    Caption = ""
    // The tree, made at start, fills the rest.
    TPanel Panel_Combo {
      Left = 0 Top = 0 Width = 185 Height = 24
      Align = alTop
      BevelOuter = bvNone
      Caption = ""
      // Its width follows the splitter (Splitter_MainMoved), not the panel.
      TComboBoxImg Combo_Category {
        Left = 0 Top = 1 Width = 180 Height = 22
        Hint = "Click to select a category filter"
        ShowImages = True
      }
    }
  }
  TSplitter Splitter_Main {
    Left = 185 Top = 0 Width = 3 Height = 330
    Align = alLeft
    Hint = "Click and drag to resize panels"
    OnMoved = Splitter_MainMoved
  }
  TPanel Panel_Main {
    Left = 188 Top = 0 Width = 509 Height = 330
    Align = alClient
    BevelOuter = bvNone
    BorderWidth = 3
    Caption = ""
    TDock Dock_IDX {
      TToolbar ToolBar_IDX { Caption = "Index" DockRow = 0 DockPos = 0 HideWhenInactive = False OnVisibleChanged = ToolBar_IDXVisibleChanged
        TToolbarButton IdxBtn_A { Left = 0 Width = 17 Height = 20 Caption = "A" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_B { Left = 17 Width = 17 Height = 20 Caption = "B" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_C { Left = 34 Width = 17 Height = 20 Caption = "C" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_D { Left = 51 Width = 17 Height = 20 Caption = "D" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_E { Left = 68 Width = 17 Height = 20 Caption = "E" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_F { Left = 85 Width = 17 Height = 20 Caption = "F" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_G { Left = 102 Width = 17 Height = 20 Caption = "G" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_H { Left = 119 Width = 17 Height = 20 Caption = "H" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_I { Left = 136 Width = 17 Height = 20 Caption = "I" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_J { Left = 153 Width = 17 Height = 20 Caption = "J" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_K { Left = 170 Width = 17 Height = 20 Caption = "K" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_L { Left = 187 Width = 17 Height = 20 Caption = "L" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_M { Left = 204 Width = 17 Height = 20 Caption = "M" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_N { Left = 221 Width = 17 Height = 20 Caption = "N" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_O { Left = 238 Width = 17 Height = 20 Caption = "O" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_P { Left = 255 Width = 17 Height = 20 Caption = "P" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_Q { Left = 272 Width = 17 Height = 20 Caption = "Q" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_R { Left = 289 Width = 17 Height = 20 Caption = "R" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_S { Left = 306 Width = 17 Height = 20 Caption = "S" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_T { Left = 323 Width = 17 Height = 20 Caption = "T" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_U { Left = 340 Width = 17 Height = 20 Caption = "U" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_V { Left = 357 Width = 17 Height = 20 Caption = "V" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_W { Left = 374 Width = 17 Height = 20 Caption = "W" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_X { Left = 391 Width = 17 Height = 20 Caption = "X" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_Y { Left = 408 Width = 17 Height = 20 Caption = "Y" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_Z { Left = 425 Width = 17 Height = 20 Caption = "Z" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_0 { Left = 442 Width = 17 Height = 20 Caption = "@" OnClick = IdxBtn_0Click }
        TToolbarButton IdxBtn_Prev { Left = 459 Width = 22 Height = 20 Caption = "<<" Hint = "Go to previous address" OnClick = MMPreviousClick }
        TToolbarButton IdxBtn_Next { Left = 481 Width = 22 Height = 20 Caption = ">>" Hint = "Go to next address" OnClick = MMNextClick }
        TToolbarButton IdxBtn_Expand { Left = 503 Width = 22 Height = 20 Caption = "+" Hint = "Fully expand tree" OnClick = MMExpandallClick }
        TToolbarButton IdxBtn_Collapse { Left = 525 Width = 22 Height = 20 Caption = "-" Hint = "Fully collapse tree" OnClick = MMCollapseallClick }
      }
    }
    TNotebook Notebook {
      Align = alClient
      TPage PAGELV {
        Caption = "PAGELV"
        TMemo Memo_LV {
          Left = 3 Top = 274 Width = 503 Height = 53
          Align = alBottom
          ReadOnly = True
          ScrollBars = ssVertical
        }
        TSplitter Splitter_LV {
          Left = 3 Top = 271 Width = 503 Height = 3
          Align = alBottom
        }
        TExtListView LV {
          Left = 3 Top = 3 Width = 503 Height = 268
          Align = alClient
          ViewStyle = vsReport
          ReadOnly = True
          HideSelection = False
          PopupMenu = PopupMenu_LV
          OnKeyDown = LVKeyDown
          OnDblClick = LVDblClick
          Columns = ( { Caption = "Item" Width = 125 } { Caption = "Data" Width = 250 } )
        }
      }
      TPage PAGETABS {
        Caption = "PAGETABS"
        // Its seven pages and their labels are made at start, in code.
        TPageExControl Pages {
          Align = alClient
          AllowTabShifting = True
        }
      }
    }
  }
}
