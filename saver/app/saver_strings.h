// The string table's ids and the global buffers that the password dialogs read their texts from. The
// application object fills the buffers at start-up (CFxApp::LoadAppStrings); before that they are zero.
#pragma once

inline constexpr unsigned IDS_PWPROTECTED_KEY = 1000;
inline constexpr unsigned IDS_INI_FILE = 1001;
inline constexpr unsigned IDS_PASSWORD_SECTION = 1002;
inline constexpr unsigned IDS_PASSWORD_KEY = 1003;
inline constexpr unsigned IDS_MISMATCH_TEXT = 1004;
inline constexpr unsigned IDS_CHANGE_PASSWORD_CAPTION = 1005;
inline constexpr unsigned IDS_OLD_PASSWORD_TEXT = 1006;
inline constexpr unsigned IDS_SAVER_SECTION = 1007;
inline constexpr unsigned IDS_HELP_MEMORY_TEXT = 1008;
inline constexpr unsigned IDS_HELP_FILE = 1009;

extern char szIniFile[13];
extern char szPasswordSection[22];
extern char szPasswordKey[16];
extern char szMismatchText[255];
extern char szChangePasswordCaption[30];
extern char szOldPasswordText[255];
extern char szHelpFile[13];
extern char szHelpMemoryText[255];

// The title of the password prompt, its notice and the help-failure box. The classic program left it
// empty; here it holds the saver's name, so that the user sees which saver asks.
extern char szScreenSaverName[40];
