// The icons of the Codecs tab's rows: an encoder's ".ico" beside its library
// (else the shell's small icon for its extension, else the program's icon),
// the shell's small icon for an extension, or, for an extension holding
// ".IGNORE", the ".ico" beside the decoder that claims it. The icon of the
// last extension asked for is kept.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "NGdi.h"
#include "TvCodecRows.h"

namespace tv {

class clCodecIcons {
 public:
  // `decoders` in the order the decoder folder listed them (the first that
  // claims an extension owns it).
  clCodecIcons(HINSTANCE resources, std::vector<DecoderAnswer> decoders)
      : resources_(resources), decoders_(std::move(decoders)) {}
  virtual ~clCodecIcons() = default;
  // A new icon of the small size for the row (the caller destroys it), or null.
  virtual HICON For(const CodecRow& row);

 private:
  HICON ForExtension(const std::wstring& extension);
  HICON FromFile(const std::wstring& path) const;
  HICON ShellIcon(const std::wstring& extension) const;

  HINSTANCE resources_;
  std::vector<DecoderAnswer> decoders_;
  std::wstring lastExtension_;
  NIcon lastIcon_;
  bool lastAsked_ = false;
};

// The library path with ".dll" (its extension) replaced by ".ico".
std::wstring IconFileBeside(const std::wstring& libraryPath);

}  // namespace tv
