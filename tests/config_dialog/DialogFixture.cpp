/*
 * Support for the configuration dialog tests. ClearConfigSettings deletes the settings the dialogs
 * write. RowNamed and RowKeyed find value-list rows, ToggleRow and PressRowButton drive them, and
 * RowsCut measures row text against the cells. WriteWindowPng captures a window. Every message
 * sent to a window is followed by Pump, so the handlers it queues run before the test checks.
 * InternetSettings writes proxy values under one registry path; its destructor leaves ProxyEnable
 * at 0 and removes ProxyServer.
 */
#include "DialogFixture.h"

#include "NFonts.h"
#include "NScreen.h"
#include "TextBytes.h"
#include "TvRegistry.h"
#include "TvSettings.h"
#include "WindowCapture.h"

namespace cfgtest {

void ClearConfigSettings() {
  namespace s = tv::setting;
  const tv::SettingDef* defs[] = {&s::TvxNoConvTo, &s::TvxNoEditTag, &s::TvxFolderBC, &s::TvxNoInfoTips,
                                  &s::TvxNoExplorerColumns, &s::TvxExpColumnLoadTv, &s::TvxNoExpProp,
                                  &s::ColumnsAllowed, &s::PopupMaxLen, &s::PopupAllowed, &s::PopupExclude,
                                  &s::NoInternetForTV, &s::CDProxy, &s::CDCDDBProxyServer, &s::CDCDDBProxyPort,
                                  &s::CDCDDBProxyUser, &s::CDCDDBProxyPass, &s::TvxProfFreqConversion, &s::Debug,
                                  &s::UnitsTime, &s::UnitsFileSize, &s::UnitsChannels, &s::UnitsBitRate,
                                  &s::UnitsFreq, &s::TvxNoCDDvdDatHelper};
  // Each definition is deleted, so a test that calls this before and after starts and ends with
  // none of these values written.
  for (const tv::SettingDef* def : defs) tv::DeleteSetting(*def);
}

int RowNamed(const NValueList& list, const std::wstring& name) {
  for (int i = 0; i < list.RowCount(); ++i) {
    if (list.Row(i)->name == name) return i;
  }
  return -1;
}

int RowKeyed(const NValueList& list, const std::wstring& key) {
  for (int i = 0; i < list.RowCount(); ++i) {
    if (list.Key(i) == key) return i;
  }
  return -1;
}

void ToggleRow(NValueList& list, int row) {
  list.SelectRow(row);
  // The Space key goes straight to the list window. Pump then runs whatever the key handling
  // posts, for example the greying rules.
  SendMessageW(list.Window(), WM_KEYDOWN, VK_SPACE, 0);
  Pump();
}

void PressRowButton(NValueList& list, int row) {
  list.SelectRow(row);
  Pump();
  // The pump after selecting lets the selection's messages run before BM_CLICK reaches the row
  // button window.
  SendMessageW(list.RowButtonWindow(), BM_CLICK, 0, 0);
  Pump();
}

bool WriteWindowPng(HWND window, const std::wstring& path) {
  return tvtest::WritePng(tvtest::CaptureWindow(window), path);
}

std::vector<std::string> RowsCut(const NValueList& list, int* checked) {
  std::vector<std::string> cut;
  // The face comes from the list's parent window, so names and values are measured in that face.
  const std::wstring face = NWindowFontFace(GetParent(list.Window()));
  *checked = 0;
  for (int i = 0; i < list.RowCount(); ++i) {
    const NValueRow& row = *list.Row(i);
    const NRowCells cells = list.RowCells(i);
    // Heading and title rows are measured bold even when row.bold is false.
    const bool bold = row.bold || row.kind == nrkHeading || row.kind == nrkTitle;
    if (!row.name.empty()) {
      // A nameFontHeight of 0 means the list's regular scaled height of 13.
      NFont font(NCreateTextFont(face, row.nameFontHeight ? row.nameFontHeight : NScale(13), bold));
      if (NTextWidth(font.Get(), row.name) > cells.name.Width()) cut.push_back(tvtest::Narrow(row.name));
      // Every non-empty name is counted, whether it fits or not; callers use the count to know the
      // list was really measured.
      ++*checked;
    }
    // Values are measured only when the value cell has width, the value is non-empty and the row
    // is not a check row. They always use the regular, non-bold font.
    if (cells.value.Width() > 0 && !row.value.empty() && row.kind != nrkCheck) {
      NFont font(NCreateTextFont(face, NScale(13), false));
      if (NTextWidth(font.Get(), row.value) > cells.value.Width())
        cut.push_back(tvtest::Narrow(row.name) + " = " + tvtest::Narrow(row.value));
    }
  }
  return cut;
}

InternetSettings::InternetSettings() {
  // Only the path is set; every read and write below goes to this location.
  where_.path = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
}

InternetSettings::~InternetSettings() {
  // Whatever the state before the fixture, it leaves no ProxyServer value and ProxyEnable at 0.
  tv::RegDeleteValueAt(where_, L"ProxyServer");
  tv::RegWriteDword(where_, L"ProxyEnable", 0);
}

void InternetSettings::Set(const std::wstring& server) {
  // The switch is written before the server name; each call overwrites both.
  tv::RegWriteDword(where_, L"ProxyEnable", 1);
  tv::RegWriteString(where_, L"ProxyServer", server);
}

}  // namespace cfgtest
