// Resource numbers of the birthday reminder: dialog templates, controls,
// icons, system-menu items and the notification-area message.
#pragma once

#define IDD_ABOUTBOX 100
#define IDD_BIRTHDAY 102
#define IDD_OPTIONS 145

#define IDR_MAINFRAME 128
#define IDI_IN_4_TO_10 134
#define IDI_LATER 135
#define IDI_LONGER_AGO 139
#define IDI_TOMORROW 146
#define IDI_IN_2 147
#define IDI_IN_3 148
#define IDI_1_AGO 149
#define IDI_2_AGO 150
#define IDI_3_AGO 151
#define IDI_TODAY 152

#define IDM_ABOUTBOX 16
#define IDM_ALWAYSONTOP 101
#define IDM_MAGNETBORDER 102

#define IDC_HELPBUTTON 9
#define IDC_HOMEPAGE 1012
#define IDC_EVENTLIST 1013
#define IDC_EDIT 1016
#define IDC_OPENOTHER 1018
#define IDC_OPTIONS 1019
#define IDC_TITLE 1041
#define IDC_AUTHOR 1042
#define IDC_FILEPATH 1043
#define IDC_VERSION 1046
#define IDC_PROGRAMPATH 1051
#define IDC_MAILLINK 1061

#define IDC_REGALLOWED 1052
#define IDC_AUTORUN 1053
#define IDC_ASSOCIATION 1054
#define IDC_SAVETOPMAGNET 1055
#define IDC_SAVESTANDARDFILE 1056
#define IDC_SAVEPOSITION 1057
#define IDC_CLOSEONAUTORUN 1058
#define IDC_RUNONLYONCE 1059
#define IDC_OKTOTRAY 1060
#define IDC_JUSTLOOK 1070
