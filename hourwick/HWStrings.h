// Numbers of the time tracker's string table (Strings.rc).
#pragma once

namespace hourwick {

enum THWString : unsigned {
  sDataFileName = 65280,
  sProjectStartedOn = 65281,
  sProjectLastUsedOn = 65282,
  sTotalTime = 65283,
  sTimeThisWeek = 65284,
  sTimeThisMonth = 65285,
  sPrintedOn = 65286,
  sStatisticsFor = 65287,
  sTrayTip = 65288,
  sAppTitle = 65289,
  sHoursMinutes = 65290,
  sHoursMinutesPerDay = 65291,
  sWeekFromTo = 65292,
  sFr = 65296,
  sSa = 65297,
  sSunday = 65298,
  sSaturday = 65304,
  sDefaultProjectName = 65305,
  sErrorDeletingProject = 65306,
  sCantDeleteProjectFile = 65307,
  sCaption = 65308,
  sNone = 65309,
  sOverviewLast4Weeks = 65310,
  sCurrentPrinter = 65311,
  sWeekday = 65319,
  sDate = 65320,
  sWorkingTime = 65321,
  sOldDataFileQuestion = 65322,
  sSu = 65323,
  sTh = 65327,
};

}  // namespace hourwick
