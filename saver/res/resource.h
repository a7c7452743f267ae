// Every resource id of the saver: dialog templates and their controls, strings, bitmaps and icons. Included
// by the resource scripts and by the C++, so it holds plain #defines of numbers and nothing else.
#pragma once

// Dialog templates.
#define IDD_SETTING 600
#define IDD_ABOUT 700
#define IDD_CHANGE_PASSWORD 2000
#define IDD_GET_PASSWORD 2001
#define IDD_INVALID_PASSWORD 2002

// Controls that the code never asks for.
#define IDC_STATIC (-1)

// The settings dialog's controls (besides IDOK and IDCANCEL).
#define IDC_DELAY_BAR 101
#define IDC_DISTANCE_BAR 102
#define IDC_ABOUT_BUTTON 103
#define IDC_DELAY_FIELD 104
#define IDC_DISTANCE_FIELD 105
#define IDC_PASSWORD_CHECK 108
#define IDC_SET_PASSWORD_BUTTON 109

// The change-password dialog's controls (besides IDOK and IDCANCEL).
#define IDC_NEW_LABEL 101
#define IDC_RETYPE_LABEL 102
#define IDC_OLD_FIELD 104
#define IDC_NEW_FIELD 105
#define IDC_RETYPE_FIELD 106
#define IDC_OLD_LABEL 108
#define IDC_HELP_BUTTON 109

// The password prompt's controls (besides IDOK and IDCANCEL).
#define IDC_PASSWORD_LABEL 103
#define IDC_PASSWORD_FIELD 107

// Strings.
#define IDS_PWPROTECTED_KEY 1000
#define IDS_INI_FILE 1001
#define IDS_PASSWORD_SECTION 1002
#define IDS_PASSWORD_KEY 1003
#define IDS_MISMATCH_TEXT 1004
#define IDS_CHANGE_PASSWORD_CAPTION 1005
#define IDS_OLD_PASSWORD_TEXT 1006
#define IDS_SAVER_SECTION 1007
#define IDS_HELP_MEMORY_TEXT 1008
#define IDS_HELP_FILE 1009

// The pursuer's sprites, two poses per heading, in the pursuit model's heading order: the model's frame
// index is the sprite's id minus IDB_SPRITE_FIRST.
#define IDB_SPRITE_UP_1 1001
#define IDB_SPRITE_UP_2 1002
#define IDB_SPRITE_DOWN_1 1003
#define IDB_SPRITE_DOWN_2 1004
#define IDB_SPRITE_LEFT_1 1005
#define IDB_SPRITE_LEFT_2 1006
#define IDB_SPRITE_RIGHT_1 1007
#define IDB_SPRITE_RIGHT_2 1008
#define IDB_SPRITE_UP_LEFT_1 1009
#define IDB_SPRITE_UP_LEFT_2 1010
#define IDB_SPRITE_UP_RIGHT_1 1011
#define IDB_SPRITE_UP_RIGHT_2 1012
#define IDB_SPRITE_DOWN_LEFT_1 1013
#define IDB_SPRITE_DOWN_LEFT_2 1014
#define IDB_SPRITE_DOWN_RIGHT_1 1015
#define IDB_SPRITE_DOWN_RIGHT_2 1016
#define IDB_SPRITE_FIRST IDB_SPRITE_UP_1

// Icons. The dialogs' icon controls take their icon's id as their own.
#define IDI_LARKO 100
#define IDI_ABOUT 205
#define IDI_TARGET 206
#define IDI_CAUGHT 207
