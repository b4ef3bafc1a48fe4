#pragma once

#define IDR_MENU_FRAME 401
#define IDB_MENU_STRIP 402

#define ID_MENU_NEW 0xE100
#define ID_MENU_OPEN 0xE101
#define ID_MENU_SAVE 0xE103
#define ID_MENU_SETUP 0x8201
#define ID_MENU_METRIC 0x8202
#define ID_MENU_LOCKED 0x8203
#define ID_MENU_SPLIT 0x8204
#define ID_MENU_PASCAL 0x8205
#define ID_MENU_BAR 0x8206

// A property page beside the Toolbars page of a customise sheet.
#define IDD_MENU_OTHER_PAGE 410
