// Resource ids of the shell extension's pages, album-art dialogs and pictures.
// Bitmaps drawn for 144 dpi carry the id + kTvHighDpiResource.
#pragma once

#define IDI_TV_AUDIOPROP_PAGE 213
#define IDD_TV_AUDIOPROP_PAGE 206
#define IDD_TV_ASK_ART_DESCRIPT 237
#define IDC_TV_ART_KIND 216
#define IDB_TV_FIRST 215
#define IDB_TV_PREVIOUS 216
#define IDB_TV_VIEW_SINGLE 217
#define IDB_TV_LAST 218
#define IDB_TV_NEXT 219
#define IDB_TV_OPTIONS 220
#define IDB_TV_RATING 221
#define IDM_TV_PROP_OPTIONS 222
#define IDI_TV_COPIED 223
#define IDI_TV_MORE 224
#define IDI_TV_PICTURE_PREVIOUS 226
#define IDI_TV_PICTURE_NEXT 227
#define IDB_TV_ART_FRAME 236
#define ID_TV_COPY_TO_CLIPBOARD 32768

// The ID-Tag page and the stand-alone tag window.
#define IDD_TV_IDTAG_PAGE 205
#define IDD_TV_IDTAG_WINDOW 147
#define IDC_TV_TAG_GRIP 215
#define IDB_TV_EDIT_SINGLE 228
#define IDB_TV_REMOVE 229
#define IDB_TV_ADD 230
#define IDB_TV_CLEAR 231
#define IDI_TV_TAG_SMALL 212
#define IDI_TV_TAG_GRIP 234
#define IDI_TV_TAG_LARGE 235

#define kTvHighDpiResource 1000
