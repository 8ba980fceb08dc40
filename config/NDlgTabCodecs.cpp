/*
 * Shows the Codecs tab. Its rows are built once: plug-in answers are gathered from the program
 * folder and combined with the smart-install groups into CodecRows. Those rows become value-list
 * rows with icons, grey values and Install buttons. rows_ is kept so the clipboard text matches
 * what is shown. The three buttons reach the update check, the codec options dialog and the copy
 * through OnCommand.
 */
#include "NDlgTabCodecs.h"

#include "CodecAdvDlg.h"
#include "NShellOpen.h"
#include "TvCodecIcons.h"
#include "TvCodecSources.h"
#include "TvConfigResource.h"
#include "TvCopiedToClipboard.h"
#include "TvExtensionSources.h"
#include "TvRowFit.h"
#include "TvUpdateCheck.h"

namespace {
constexpr COLORREF kExtensionGrey = RGB(192, 192, 192);
// Icons stand before the names (the name column starts at 28).
constexpr int kIconX = 8;
constexpr int kNameColumn = 28;
constexpr int kValueColumn = 180;
}  // namespace

void NDlgTabCodecs::OnInitialise() {
  list_.Create(false, Handle(), 21, 0, 1, 327, 262, kNameColumn, kValueColumn);
  std::vector<tv::EncoderAnswer> encoders;
  std::vector<tv::DecoderAnswer> decoders;
  tv::GatherCodecAnswers(programFolder_, encoders, decoders);
  // The icon source copies the decoder answers before they are moved into BuildCodecRows below, so
  // this line must stay above that call.
  tv::clCodecIcons icons(resources_, decoders);
  rows_ = tv::BuildCodecRows(std::move(encoders), std::move(decoders),
                             tv::SmartInstallGroups(tv::ReadSmartInstallText(programFolder_)));
  std::vector<NValueRow> shown;
  for (const tv::CodecRow& codec : rows_) {
    NValueRow row;
    row.name = codec.name;
    row.value = codec.value;
    switch (codec.kind) {
      case tv::CodecRowKind::Title: row.kind = nrkTitle; break;
      case tv::CodecRowKind::Category: row.kind = nrkHeading; break;
      case tv::CodecRowKind::Plain: break;
    }
    // Grey values are drawn in light grey, RGB 192,192,192.
    if (codec.grey) row.valueColour = kExtensionGrey;
    if (!codec.installLocation.empty()) {
      row.buttonText = L"Install";
      // The location is copied into the button handler so it does not depend on the row. The
      // handler also captures this, so it is valid only while the page lives.
      const std::wstring location = codec.installLocation;
      row.onButton = [this, location](NValueList&) { OpenInstallLocation(location); };
    }
    // For returns a new icon, or null, that this page must destroy.
    row.icon = icons.For(codec);
    row.iconX = kIconX;
    shown.push_back(std::move(row));
  }
  tv::FitRowsToList(list_, shown, kNameColumn, kValueColumn);
  for (const NValueRow& row : shown) {
    list_.AddRow(row);  // keeps its own copy of the icon
    // The list keeps its own copy, so each icon is destroyed right after its row is added and no
    // handle is left in shown.
    if (row.icon) DestroyIcon(row.icon);
  }
}

void NDlgTabCodecs::OnDestroy() { list_.Clear(); }

void NDlgTabCodecs::OnCommand(int id, HWND, int notification) {
  // Only button clicks are handled; each known id runs its own action.
  if (notification != BN_CLICKED) return;
  if (id == IDC_TV_CHECK_UPDATES) CheckForUpdates();
  if (id == IDC_TV_CODEC_OPTIONS) AdvancedOptions();
  if (id == IDC_TV_COPY_CODECS) CopyVersions();
}

void NDlgTabCodecs::CheckForUpdates() {
  // The owner is the top-level window, so the update check belongs to the configuration dialog
  // rather than to the tab page.
  tv::clUpdateCheck check(GetAncestor(Handle(), GA_ROOT), programFolder_, resources_);
  check.Run();
}

void NDlgTabCodecs::AdvancedOptions() {
  CodecAdvDlg dialog(resources_, programFolder_);
  // Runs modally and saves through its own Save; this tab's rows are not rebuilt afterwards.
  dialog.Run(GetAncestor(Handle(), GA_ROOT));
}

void NDlgTabCodecs::CopyVersions() {
  tv::PutAnsiTextOnClipboard(Handle(), tv::CodecsClipboardText(rows_));
  tv::ShowCopiedTip(tip_, resources_);
}

void NDlgTabCodecs::OpenInstallLocation(const std::wstring& location) { NShellOpen(location, Handle()); }

LRESULT NDlgTabCodecs::MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  // The list sees each message first; the page's base handler gets only what the list leaves
  // unhandled.
  const LRESULT result = list_.MessageFilter(message, wParam, lParam, handled);
  if (handled) return result;
  return clWhitePage::MessageHook(window, message, wParam, lParam, handled);
}
