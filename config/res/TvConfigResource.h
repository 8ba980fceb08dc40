// Resource ids of TvConfig (dialog templates, icons, controls).
#pragma once

#define IDD_TV_CONFIG 101
#define IDD_TV_POPUP_ADVANCED 102
#define IDD_TV_COLUMNS_ADVANCED 103
#define IDD_TV_PAGE_VERSIONS 106
#define IDD_TV_PAGE_CODECS 107
#define IDD_TV_PAGE_OPTIONS 108

// Icon ids may reuse dialog numbers (102 is both IDD_TV_POPUP_ADVANCED and IDI_TV_CONFIG), because
// Windows keeps each resource type's ids apart.
#define IDI_TV_CONFIG 102
#define IDI_TV_CLOCK 110
#define IDI_TV_DOCUMENT 111
#define IDI_TV_CHANNELS 112
#define IDI_TV_WAVE 113
#define IDI_TV_SINE 114
#define IDI_TV_INFORMATION 115

#define IDC_TV_CONFIG_TABS 1001
