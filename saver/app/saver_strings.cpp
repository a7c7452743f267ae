// The global text buffers of the password dialogs.
#include "saver/app/saver_strings.h"

char szIniFile[13];
char szPasswordSection[22];
char szPasswordKey[16];
char szMismatchText[255];
char szChangePasswordCaption[30];
char szOldPasswordText[255];
char szHelpFile[13];
char szHelpMemoryText[255];
char szScreenSaverName[40] = "Larko";
