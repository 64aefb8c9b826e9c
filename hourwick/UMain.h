// The time tracker's main window: shows one counter of the open project,
// counts a minute per tick, pauses, hides in the notification area, snaps to
// the work area and keeps its settings in the registry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TimeAccount.h"
#include "WeekChart.h"
#include "classlib/Buttons.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/StdCtrls.h"

#include <shellapi.h>

namespace hourwick {

class TFSettingsDlg;

// The notification-area icon's callback message.
constexpr UINT WM_TRAYNOTIFY = WM_USER + 1;

class TFMain : public classlib::TForm, public TTimeAccount {
  CLASSLIB_CLASS(TFMain, classlib::TForm)

 public:
  explicit TFMain(classlib::TComponent* AOwner);
  ~TFMain() override;

  classlib::TPanel* Panel1 = nullptr;
  classlib::TLabel* Hours = nullptr;
  classlib::TLabel* Minutes = nullptr;
  classlib::TLabel* Label4 = nullptr;
  classlib::TLabel* Label5 = nullptr;
  classlib::TSpeedButton* day = nullptr;
  classlib::TSpeedButton* week = nullptr;
  classlib::TSpeedButton* month = nullptr;
  classlib::TSpeedButton* total = nullptr;
  classlib::TSpeedButton* SpeedButton2 = nullptr;
  // The component named "break" (a C++ keyword).
  classlib::TSpeedButton* break_ = nullptr;
  classlib::TSpeedButton* BPin = nullptr;
  classlib::TSpeedButton* openproject = nullptr;
  classlib::TTimer* Timer1 = nullptr;
  classlib::TTimer* Timer2 = nullptr;
  classlib::TPopupMenu* PopupMenu1 = nullptr;
  classlib::TPopupMenu* PopupMenu2 = nullptr;

  bool AlwaysOnTop = false;
  classlib::TColor HighlightTextColor = 0;
  classlib::TColor NormalTextColor = 0;
  classlib::TColor BackColor = 0;
  std::unique_ptr<classlib::TBitmap> PauseGlyph;
  std::uint8_t Language = 0;
  std::uint16_t WeekData[7] = {};
  bool ShowBars = false;
  bool ShowLines = false;
  bool ShowGrid = false;
  bool AutoStart = false;
  std::string DataFolder;

  void FormCreate(classlib::TObject* Sender);
  void FormDestroy(classlib::TObject* Sender);
  void FormShow(classlib::TObject* Sender);
  void FormKeyUp(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void RightClick(classlib::TObject* Sender, classlib::TMouseButton Button, classlib::TShiftState Shift, int X,
                  int Y);
  void dayClick(classlib::TObject* Sender);
  void BreakClick(classlib::TObject* Sender);
  void Alwaysontop1Click(classlib::TObject* Sender);
  void openprojectClick(classlib::TObject* Sender);
  void SpeedButton2Click(classlib::TObject* Sender);
  // WeekData := week w back (0..3) of the open project's day counters.
  void GetWeekData(int w) { hourwick::GetWeekData(CurrentProject, Today(), w, WeekData); }
  void Timer1Timer(classlib::TObject* Sender);
  void Timer2Timer(classlib::TObject* Sender);
  void Settings1Click(classlib::TObject* Sender);
  void Minimize1Click(classlib::TObject* Sender);
  void Show1Click(classlib::TObject* Sender);
  void Exit1Click(classlib::TObject* Sender);

  // The data file: the data folder and the name from the string table.
  std::string DataFileName() const;
  void SaveTime();
  void MoveOldDataFile();
  void ShowTime();
  void ApplyColors();
  void DrawRunGlyph();
  void DrawPauseGlyph();
  void MinimizeToTray();
  void RestoreFromTray();
  void LoadSettings();
  void SaveSettings();
  // `starting`: from the start, before anything changed the window.
  void ApplyLanguage(bool starting = false);

  // Whether the window sits in the notification area.
  bool InTray() const { return FInTray; }
  // The open settings dialog, while there is one.
  TFSettingsDlg* SettingsDlg() const { return FSettingsDlg; }

 protected:
  void WndProc(classlib::TMessage& Message) override;
  void WMTrayNotify(classlib::TMessage& Message);
  void WMWindowPosChanging(classlib::TMessage& Message);

 private:
  // The data folder of this user, created when missing; false when it cannot be.
  bool FindDataFolder();
  void PlaceTopmost();
  void LoadPinGlyph();
  void SetModeButtonColors();
  // The mode button of the shown counter.
  classlib::TSpeedButton* ModeButton() const;
  void FillTrayIcon(NOTIFYICONDATAA& icon);
  std::string TrayTip();
  void RemoveTrayIcon();

  bool FInTray = false;
  // Settings are written back only once they were read: a start that ends
  // early must not write its zeros over the user's values.
  bool FSettingsRead = false;
  TFSettingsDlg* FSettingsDlg = nullptr;
};

}  // namespace hourwick
