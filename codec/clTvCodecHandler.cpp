/*
 * Finds the decoder plug-in for a file's extension, and loads encoder plug-ins by name from the
 * program's encoder folder. FindDecoder tries, in order, the library the wrapper already holds,
 * the path this handler remembers, the path stored in the registry's decoder cache, and finally a
 * scan of the decoder folder. A registry or scanned candidate is loaded and must list the
 * extension among its "Decodes" items. A chosen path is written back to the handler and the
 * registry, so the next file with that extension skips the scan.
 */
#include "clTvCodecHandler.h"

#include "TvDecoderFolder.h"
#include "TvFileSystem.h"
#include "TvFolder.h"
#include "TvPath.h"
#include "TvRegistry.h"
#include "TvSettingsCatalog.h"
#include "TvString.h"
#include "TvTrace.h"

namespace {

constexpr const char* kFindDecoder = "clTvCodecHandler::FindDecoder";
constexpr const char* kLoadEncoder = "clTvCodecHandler::LoadEncoder";

// Registry place for decoder paths, with one value named after each extension.
tv::RegLocation DecoderCache() { return tv::Settings(tv::kSettingsKeyDecoderCache); }

}  // namespace

clTvCodecHandler::clTvCodecHandler() = default;

clTvCodecHandler::~clTvCodecHandler() = default;

bool clTvCodecHandler::IsPlainCodecName(const std::wstring& codecName) {
  // Refuses names that could leave the encoder folder: "..", path separators, drive colons and
  // control characters. For example, "..\\x" and "c:abc" fail, while "abc" passes.
  if (codecName.empty() || codecName.find(L"..") != std::wstring::npos) return false;
  for (wchar_t c : codecName)
    if (c == L'\\' || c == L'/' || c == L':' || c < 0x20) return false;
  return true;
}

bool clTvCodecHandler::CheckDecoder(const std::wstring& libraryPath, const std::wstring& extension,
                                    clTvDecoder& decoder, const TvMessageHandles* handles) {
  tv::Trace(L"  Checking Decoder '" + libraryPath + L"' for extension '" + extension + L"'", handles);
  // ReloadForExtension drops the previous instance and library first, so each candidate is checked
  // on its own.
  if (decoder.ReloadForExtension(libraryPath.c_str(), extension) && decoder.Create(handles)) {
    // A list that never ends must not hang the search; the listing programs stop at the same number.
    for (int index = 0; index < tv::kMaxDecodesItems; ++index) {
      const tv::TvSettingTexts decodes = decoder.GetDecodes(index);
      // A zero result or a missing text ends the list. Matching ignores case, so ".WAV" matches
      // ".wav".
      if (decodes.result == 0 || !decodes.hasText) break;
      if (tv::EqualsNoCase(decodes.text, extension)) {
        tv::Trace(L"<<< Match, using decoder", handles);
        return true;
      }
    }
  }
  // A library that does not read the extension must not stay remembered for it.
  decoder.Unload();
  return false;
}

std::wstring clTvCodecHandler::ScanDecoderFolder(const std::wstring& folder, const std::wstring& extension,
                                                 clTvDecoder& decoder, const TvMessageHandles* handles) {
  tv::clFolderEnum entries(folder, L"*.dll", /*filesOnly=*/true);
  while (entries.Next()) {
    // The first library in enumeration order that claims the extension wins, and it stays loaded
    // with its instance.
    if (CheckDecoder(entries.FullPath(), extension, decoder, handles)) return entries.FullPath();
  }
  return std::wstring();
}

bool clTvCodecHandler::FindDecoder(const std::wstring& filePath, clTvDecoder& decoder,
                                   const TvMessageHandles* handles, HMODULE module) {
  clTraceScope scope(handles, kFindDecoder);
  const std::wstring extension = tv::PathExtension(filePath);
  decoder.DestroyInstance();

  // The wrapper may still hold the decoder chosen for the previous file.
  if (!decoder.HasLibrary()) decoder.Unload();
  if (decoder.HasLibrary() && tv::EqualsNoCase(extension, decoder.Extension())) {
    tv::Trace(L"Using Existing Decoder", handles);
    // The same library is reused, and only a new instance is made.
    return decoder.Create(handles);
  }

  std::wstring candidate;
  bool loaded = false;  // by the folder scan, with its instance
  if (!cachedExtension_.empty() && tv::EqualsNoCase(cachedExtension_, extension)) {
    tv::Trace(L"Using Cached Decoder: " + cachedPath_, handles);
    candidate = cachedPath_;
  } else {
    const std::wstring registered = tv::RegReadString(DecoderCache(), extension);
    // Only a full path from the registry is tried. For a registry hit `loaded` stays false, so the
    // path is loaded once more below.
    if (tv::IsFullPath(registered) && CheckDecoder(registered, extension, decoder, handles)) {
      tv::Trace(L"Using Registry Cached Decoder: " + registered, handles);
      candidate = registered;
    } else {
      // A registry entry that no longer reads the extension is not used: the
      // result must be a decoder that claims the file.
      const std::wstring folder = tv::FolderOfModule(module);
      // When the module's folder is unknown there is no scan, and candidate stays empty.
      if (!folder.empty()) candidate = ScanDecoderFolder(folder + L"decoder\\", extension, decoder, handles);
      loaded = !candidate.empty();
    }
  }

  bool result = false;
  if (!candidate.empty()) {
    // A scan hit is already loaded with an instance; any other candidate is loaded here and given
    // one.
    result = loaded || (decoder.ReloadForExtension(candidate.c_str(), extension) && decoder.Create(handles));
    cachedPath_ = candidate;
    cachedExtension_ = extension;
    // The handler and the registry both take the candidate under this extension.
    tv::RegWriteString(DecoderCache(), extension, candidate);
  }
  // A failed attempt leaves the wrapper without a library, extension or path.
  if (!result) decoder.Unload();
  return result;
}

bool clTvCodecHandler::LoadEncoder(const std::wstring& codecName, clTvEncoder& encoder,
                                   const TvMessageHandles* handles, HMODULE module) {
  clTraceScope scope(handles, kLoadEncoder);
  if (!IsPlainCodecName(codecName)) {
    tv::ReportError(L"The codec name '" + codecName +
                        L"' is not a plain file name; no encoder is loaded from outside the encoder folder",
                    handles, kLoadEncoder);
    return false;
  }
  const std::wstring folder = tv::FolderOfModule(module);
  if (folder.empty()) return false;  // never a path relative to the current folder
  // For example, codec name "abc" gives <module folder>encoder\abc.DLL.
  const std::wstring path = folder + L"encoder\\" + codecName + L".DLL";
  tv::Trace(L"Loading Encoder '" + path + L"'", handles);
  return encoder.Reload(path.c_str()) && encoder.Create(handles);
}
