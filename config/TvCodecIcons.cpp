/*
 * Makes the small icons for the Codecs tab's rows. For picks a source from the row's icon kind. An
 * encoder file falls back to the shell icon for its extension and then to the program's icon. An
 * extension asks the shell, or, when it holds the ignore mark, uses the icon file beside the first
 * decoder claiming it. The icon of the last extension asked for is kept in lastIcon_, and callers
 * always get their own copy.
 */
#include "TvCodecIcons.h"

#include <shellapi.h>

#include "NScreen.h"
#include "TvConfigResource.h"
#include "TvExtensionList.h"
#include "TvString.h"

namespace tv {

// "C:\\a\\lame.dll" gives "C:\\a\\lame.ico". In "C:\\a.b\\codec" the only dot comes before the
// last slash, so the result is "C:\\a.b\\codec.ico".
std::wstring IconFileBeside(const std::wstring& libraryPath) {
  const size_t dot = libraryPath.find_last_of(L'.');
  const size_t slash = libraryPath.find_last_of(L"\\/");
  const bool hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
  return (hasExtension ? libraryPath.substr(0, dot) : libraryPath) + L".ico";
}

HICON clCodecIcons::FromFile(const std::wstring& path) const {
  // A missing file gives null without calling LoadImageW.
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  const int size = NScale(16);
  return static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
}

HICON clCodecIcons::ShellIcon(const std::wstring& extension) const {
  if (extension.empty()) return nullptr;
  SHFILEINFOW info = {};
  // Files of that extension in general: nothing is looked up on disk.
  if (!SHGetFileInfoW(extension.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                      SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES))
    return nullptr;
  // The handle in info belongs to the caller.
  return info.hIcon;
}

HICON clCodecIcons::ForExtension(const std::wstring& extension) {
  // Asking for the same extension again reuses the kept icon. lastAsked_ makes the very first call
  // compute the icon even for an empty extension.
  if (!lastAsked_ || extension != lastExtension_) {
    HICON icon = nullptr;
    if (extension.find(kDecodesIgnoreMark) != std::wstring::npos) {
      for (const DecoderAnswer& decoder : decoders_) {
        bool claims = false;
        // Names are compared without case, and decoders are checked in list order. The first
        // decoder that claims the extension decides, even if it has no icon file; the loop does
        // not go on to the next decoder.
        for (const std::wstring& item : decoder.decodes) claims = claims || EqualsNoCase(item, extension);
        if (!claims) continue;
        icon = FromFile(IconFileBeside(decoder.path));
        break;
      }
    } else {
      icon = ShellIcon(extension);
    }
    // The kept icon is replaced by a copy, and the original is destroyed.
    lastIcon_.Reset();
    lastIcon_.CopyFrom(icon);
    if (icon) DestroyIcon(icon);
    lastExtension_ = extension;
    lastAsked_ = true;
  }
  // Each call returns a fresh copy, so destroying it leaves the kept icon intact.
  return lastIcon_.Get() ? CopyIcon(lastIcon_.Get()) : nullptr;
}

HICON clCodecIcons::For(const CodecRow& row) {
  switch (row.icon) {
    case CodecIcon::None: return nullptr;
    case CodecIcon::Extension: return ForExtension(row.iconExtension);
    case CodecIcon::EncoderFile: {
      // Tries the encoder's icon file, then the shell icon for its extension, then the program's
      // icon.
      if (HICON icon = FromFile(row.iconFile)) return icon;
      if (HICON icon = ShellIcon(row.iconExtension)) return icon;
      const int size = NScale(16);
      return static_cast<HICON>(
          LoadImageW(resources_, MAKEINTRESOURCEW(IDI_TV_CONFIG), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    }
  }
  // Reached only for icon kinds not named in the switch.
  return nullptr;
}

}  // namespace tv
