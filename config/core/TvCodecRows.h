// The rows of the "Codecs" tab and the texts around them, built from what the
// plug-ins answered: encoders with their output extension, decoders with
// their description and "Decodes" items, and the install-on-demand groups.
#pragma once
#include <string>
#include <vector>

namespace tv {

// The version text of a codec: the first line of "Versions\" + X + ".txt"
// beside the program (empty when missing). These give that path and line.
std::wstring CodecStem(const std::wstring& libraryPath);         // file name without extension
std::wstring CodecDisplayName(const std::wstring& libraryPath);  // the stem in upper case (A-Z)
bool IsBuiltInCodec(const std::wstring& libraryPath, bool encoder);
// "Versions\Tvx.txt" for a built-in format, else "Versions\Compression\" or
// "Versions\Input\" + stem + ".txt", relative to the program's folder.
std::wstring CodecVersionFile(const std::wstring& libraryPath, bool encoder);
constexpr const wchar_t* kFrontEndVersionFile = L"Versions\\Tvx.txt";
// The first line of a text (up to CR, LF or CR LF).
std::wstring FirstLine(const std::wstring& text);
// The lines of a text; a last line without an ending counts, an empty tail does not.
std::vector<std::wstring> TextLines(const std::wstring& text);

// One group of "TvxSmartInstall.txt": extension (with its dot), name, location.
struct SmartInstallGroup {
  std::wstring extension;
  std::wstring name;
  std::wstring location;
};
// Groups of three lines; stops at the end, a short group or a group holding an empty line.
std::vector<SmartInstallGroup> SmartInstallGroups(const std::wstring& text);

struct EncoderAnswer {
  std::wstring path;       // library path
  std::wstring extension;  // "Extension" answer, ".IGNORE" for none
  std::wstring version;
};

struct DecoderAnswer {
  std::wstring path;
  std::wstring description;            // "Decoder Description"
  std::wstring version;
  std::vector<std::wstring> decodes;   // every "Decodes" item, in order
};

enum class CodecRowKind { Title, Category, Plain };

// Where a row's icon comes from: none, an ".ico" file (falling back to the
// shell's icon for `iconExtension`, then for encoders the program's icon), or
// the shell's icon for `iconExtension` (an extension holding ".IGNORE" takes
// the ".ico" beside the decoder that claims it).
enum class CodecIcon { None, EncoderFile, Extension };

struct CodecRow {
  CodecRowKind kind = CodecRowKind::Plain;
  std::wstring name;
  std::wstring value;
  bool grey = false;                // RGB(192,192,192)
  CodecIcon icon = CodecIcon::None;
  std::wstring iconFile;            // EncoderFile: library path with ".ico"
  std::wstring iconExtension;
  std::wstring installLocation;     // non-empty: the row carries an "Install" button
};

// The tab's rows: encoders sorted by path (A-Z folded), decoders sorted by
// description (stable, A-Z folded), then the groups whose extension no codec
// handles. Decoders are given in the order the file system listed them.
std::vector<CodecRow> BuildCodecRows(std::vector<EncoderAnswer> encoders, std::vector<DecoderAnswer> decoders,
                                     const std::vector<SmartInstallGroup>& groups);

// "Copy Versions to Clipboard" on the Codecs tab: a category is framed by
// CR LF CR LF before and CR LF after; any other row with a name or value
// gives name, two spaces, value, CR LF.
std::wstring CodecsClipboardText(const std::vector<CodecRow>& rows);

// Compares A-Z folded, as paths and descriptions are sorted.
bool LessNoCase(const std::wstring& a, const std::wstring& b);

}  // namespace tv
