// Resource ids of TVXFileSelector (dialog templates, icon, menu, bitmaps, controls).
#pragma once

// Dialog templates and the icon.
#define IDD_TV_BATCH 101
#define IDI_TV_BATCH 102
#define IDM_TV_BATCH_LIST 111
#define IDD_TV_FILTER 114
#define IDB_TV_CONVERT 115
#define IDB_TV_REFRESH 116
#define IDB_TV_RESET 117
#define IDB_TV_FILTER 118
#define IDB_TV_HELP 119
// IDB_TV_MARKS is the folder mark strip, IDB_TV_SORT the header triangles, and IDB_TV_RED_TICK and
// IDB_TV_EMPTY_BOX the menu images.
#define IDB_TV_MARKS 120
#define IDB_TV_RED_TICK 121
#define IDB_TV_EMPTY_BOX 122
#define IDB_TV_SORT 123

// Child control ids.
#define IDC_TV_TREE 1001
#define IDC_TV_LIST 1002
#define IDC_TV_EXCLUDE_ALL 1004
#define IDC_TV_INCLUDE_ALL 1005
#define IDC_TV_CONVERT 1010
#define IDC_TV_REFRESH 1011
#define IDC_TV_RESET 1012
#define IDC_TV_FILTER_BUTTON 1013
#define IDC_TV_HELP 1014

// Commands of the file list's context menu, the only three that ListCommand acts on.
#define IDM_TV_CHECK_ALL 40001
#define IDM_TV_UNCHECK_ALL 40002
#define IDM_TV_INVERT 40003
