/*
 * Builds the rows of the installed-codecs view and the helpers for codec library names and version
 * files. BuildCodecRows sorts encoders by path and decoders by description. Each codec gets a name
 * and version row followed by a grey row of extensions, and every extension shown is recorded.
 * Install-on-demand groups are then listed only for extensions not recorded. CodecsClipboardText
 * flattens the same rows into CR LF text.
 */
#include "TvCodecRows.h"

#include <algorithm>

#include "TvExtensionList.h"
#include "TvString.h"

namespace tv {
namespace {

// Only the ASCII letters a to z are raised; every other character is kept as it is.
wchar_t UpperAZ(wchar_t c) { return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c; }

std::wstring FileName(const std::wstring& path) {
  // Both backslash and slash count as separators.
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring JoinSorted(std::vector<std::wstring> items) {
  // stable_sort keeps the given order of items that compare equal when ASCII case is ignored.
  std::stable_sort(items.begin(), items.end(), LessNoCase);
  std::wstring joined;
  for (const std::wstring& item : items) {
    if (!joined.empty()) joined += L", ";
    joined += item;
  }
  return joined;
}

CodecRow Plain(const std::wstring& name, const std::wstring& value) {
  CodecRow row;
  row.name = name;
  row.value = value;
  return row;
}

CodecRow Grey(const std::wstring& value) {
  CodecRow row = Plain(L"", value);
  row.grey = true;
  return row;
}

CodecRow Heading(CodecRowKind kind, const std::wstring& name) {
  CodecRow row = Plain(name, L"");
  row.kind = kind;
  return row;
}

}  // namespace

bool LessNoCase(const std::wstring& a, const std::wstring& b) {
  return AsciiLower(a) < AsciiLower(b);
}

std::wstring CodecStem(const std::wstring& libraryPath) {
  std::wstring name = FileName(libraryPath);
  const size_t dot = name.find_last_of(L'.');
  // Only the last dot is cut: "a.b.dll" gives "a.b", and a name without a dot stays whole.
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring CodecDisplayName(const std::wstring& libraryPath) {
  std::wstring name = CodecStem(libraryPath);
  for (wchar_t& c : name) c = UpperAZ(c);
  return name;
}

bool IsBuiltInCodec(const std::wstring& libraryPath, bool encoder) {
  const std::wstring name = CodecDisplayName(libraryPath);
  // WAVE and CDA are built in as both encoder and decoder, but MP3 only as a decoder, so an MP3
  // encoder library gets its own version file.
  return name == L"WAVE" || name == L"CDA" || (!encoder && name == L"MP3");
}

std::wstring CodecVersionFile(const std::wstring& libraryPath, bool encoder) {
  // Built-in codecs share the front end's version file. Others use their stem, so an encoder x.dll
  // maps to Versions\Compression\x.txt and a decoder to Versions\Input\x.txt.
  if (IsBuiltInCodec(libraryPath, encoder)) return kFrontEndVersionFile;
  return std::wstring(L"Versions\\") + (encoder ? L"Compression\\" : L"Input\\") + CodecStem(libraryPath) + L".txt";
}

std::vector<std::wstring> TextLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    while (end < text.size() && text[end] != L'\r' && text[end] != L'\n') ++end;
    lines.push_back(text.substr(start, end - start));
    // A CR LF pair counts as one break while a lone CR or LF ends a line on its own. So "a\r\n\nb"
    // gives "a", "", "b", and a final break adds no empty line.
    if (end + 1 < text.size() && text[end] == L'\r' && text[end + 1] == L'\n') ++end;
    start = end + 1;
  }
  return lines;
}

std::wstring FirstLine(const std::wstring& text) {
  const size_t end = text.find_first_of(L"\r\n");
  return end == std::wstring::npos ? text : text.substr(0, end);
}

std::vector<SmartInstallGroup> SmartInstallGroups(const std::wstring& text) {
  const std::vector<std::wstring> lines = TextLines(text);
  std::vector<SmartInstallGroup> groups;
  // Lines are taken three at a time. An empty line in a group, or a trailing incomplete group,
  // ends the list, so seven filled lines give two groups.
  for (size_t i = 0; i + 3 <= lines.size(); i += 3) {
    if (lines[i].empty() || lines[i + 1].empty() || lines[i + 2].empty()) break;
    groups.push_back({lines[i], lines[i + 1], lines[i + 2]});
  }
  return groups;
}

std::vector<CodecRow> BuildCodecRows(std::vector<EncoderAnswer> encoders, std::vector<DecoderAnswer> decoders,
                                     const std::vector<SmartInstallGroup>& groups) {
  std::vector<CodecRow> rows;
  std::vector<std::wstring> installed;
  // A linear search ignoring case over every extension shown so far.
  auto isInstalled = [&installed](const std::wstring& extension) {
    for (const std::wstring& item : installed)
      if (EqualsNoCase(item, extension)) return true;
    return false;
  };

  rows.push_back(Heading(CodecRowKind::Title, L"Codecs Installed"));
  rows.push_back(Heading(CodecRowKind::Category, L"Encoders (write)"));
  std::stable_sort(encoders.begin(), encoders.end(),
                   [](const EncoderAnswer& a, const EncoderAnswer& b) { return LessNoCase(a.path, b.path); });
  for (const EncoderAnswer& encoder : encoders) {
    CodecRow row = Plain(CodecDisplayName(encoder.path), encoder.version);
    row.icon = CodecIcon::EncoderFile;
    const size_t dot = encoder.path.find_last_of(L'.');
    const size_t slash = encoder.path.find_last_of(L"\\/");
    // A dot counts only after the last separator, so "C:\a.b\enc" gets "C:\a.b\enc.ico" while
    // "C:\x\enc.dll" gets "C:\x\enc.ico".
    const bool hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
    row.iconFile = (hasExtension ? encoder.path.substr(0, dot) : encoder.path) + L".ico";
    row.iconExtension = encoder.extension;
    rows.push_back(row);
    // An encoder whose extension is the ignore mark gets a blank row instead of a grey one, and
    // its mark is not recorded as installed.
    if (encoder.extension == kDecodesIgnoreMark) {
      rows.push_back(Plain(L"", L""));
    } else {
      installed.push_back(encoder.extension);
      rows.push_back(Grey(encoder.extension));
    }
  }

  rows.push_back(Plain(L"", L""));
  rows.push_back(Heading(CodecRowKind::Category, L"Decoders (read)"));
  std::stable_sort(decoders.begin(), decoders.end(), [](const DecoderAnswer& a, const DecoderAnswer& b) {
    return LessNoCase(a.description, b.description);
  });
  for (const DecoderAnswer& decoder : decoders) {
    std::vector<std::wstring> extensions;
    for (const std::wstring& item : decoder.decodes) {
      // Any decoder item that contains the mark, anywhere in it, is neither listed nor recorded.
      if (item.find(kDecodesIgnoreMark) != std::wstring::npos) continue;
      extensions.push_back(item);
      installed.push_back(item);
    }
    CodecRow row = Plain(decoder.description, decoder.version);
    if (!decoder.decodes.empty()) {
      row.icon = CodecIcon::Extension;
      row.iconExtension = decoder.decodes.front();
    }
    rows.push_back(row);
    rows.push_back(extensions.empty() ? Plain(L"", L"") : Grey(JoinSorted(extensions)));
  }

  bool headed = false;
  for (const SmartInstallGroup& group : groups) {
    // Groups whose extension an encoder or decoder already showed are left out. The category
    // heading comes only before the first remaining group, so it is absent when every group is
    // installed.
    if (isInstalled(group.extension)) continue;
    if (!headed) {
      rows.push_back(Plain(L"", L""));
      rows.push_back(Heading(CodecRowKind::Category, L"Install on Demand"));
      headed = true;
    }
    CodecRow row = Plain(group.name, group.extension);
    row.icon = CodecIcon::Extension;
    row.iconExtension = group.extension;
    row.installLocation = group.location;
    rows.push_back(row);
  }
  return rows;
}

std::wstring CodecsClipboardText(const std::vector<CodecRow>& rows) {
  std::wstring text;
  for (const CodecRow& row : rows) {
    // Category rows are set off by two blank lines. Rows with both name and value empty (the
    // spacers) are skipped, and the rest become "name  value", so a grey extension row gives "
    // ext".
    if (row.kind == CodecRowKind::Category) {
      text += L"\r\n\r\n" + row.name + L"\r\n";
    } else if (!row.name.empty() || !row.value.empty()) {
      text += row.name + L"  " + row.value + L"\r\n";
    }
  }
  return text;
}

}  // namespace tv
