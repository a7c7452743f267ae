// The global buffers that the password dialogs read their texts from, loaded from the string table
// (saver/res/resource.h has its ids). The application object fills them at start-up
// (CFxApp::LoadAppStrings); before that they are zero.
#pragma once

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
