// Ids of the sample dialogs, shared with resource_test.rc through #include.
#pragma once

#define IDD_SAMPLE 600
#define IDD_PLAIN (IDD_SAMPLE - 100)
#define IDI_TINY 77
#define IDC_DELAY 0x65L
