// The codec options dialog's rows: what decoders ("ID Tag Options",
// "Options") and encoders ("Options") describe about themselves, and where
// each chosen entry index is stored.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tv {

// Option and entry numbers asked run from 0 to this, inclusive.
constexpr int kMaxCodecOptionNumber = 999;

// One described option: label and link from entry 0, every entry text.
struct CodecOption {
  std::wstring label;
  std::wstring link;
  std::vector<std::wstring> entries;
};

// Asks one (option, entry) pair; false when the plug-in gave no answer or
// any of text, text2, text3 is missing.
using CodecOptionQuery =
    std::function<bool(int option, int entry, std::wstring& text, std::wstring& text2, std::wstring& text3)>;

// Asks options 0..999 (gaps allowed), entries of each until the first
// missing one; an option without entries is skipped.
std::vector<CodecOption> CollectCodecOptions(const CodecOptionQuery& query);

// "FLAC Decoder" -> "FLAC ID Tagging": cut before the first " Decoder".
std::wstring IdTaggingHeading(const std::wstring& description);

// Where a link stores its index: the subkey of the settings root is the
// link's folder part (the text before its last "\", empty for the root
// itself) and the value name its last part.
struct CodecOptionPlace {
  std::wstring subKey;
  std::wstring valueName;
};
CodecOptionPlace CodecOptionPlaceOf(const std::wstring& link);

enum class CodecOptionRowKind { Title, Category, Empty, SubHeading, DropList };

struct CodecOptionRow {
  CodecOptionRowKind kind = CodecOptionRowKind::Empty;
  std::wstring name;                  // title, category, bold sub-heading or label
  std::wstring link;
  std::vector<std::wstring> entries;
  uint32_t selected = 0;
};

// Builds the rows section by section, in the dialog's order: every
// decoder's tagging options, every decoder's options, every encoder's.
// `stored` reads a link's stored index (missing: 0).
class clCodecOptionRows {
 public:
  explicit clCodecOptionRows(std::function<uint32_t(const std::wstring& link)> stored);
  virtual ~clCodecOptionRows() = default;

  virtual void AddIdTagOptions(const std::wstring& description, const std::vector<CodecOption>& options);
  virtual void AddDecoderOptions(const std::wstring& description, const std::vector<CodecOption>& options);
  virtual void AddEncoderOptions(const std::wstring& libraryStem, const std::vector<CodecOption>& options);
  const std::vector<CodecOptionRow>& Rows() const { return rows_; }

 private:
  enum Section { kNone, kIdTag, kDecoder, kEncoder };
  void Add(Section section, const std::wstring& subHeading, const std::vector<CodecOption>& options);

  std::function<uint32_t(const std::wstring&)> stored_;
  std::vector<CodecOptionRow> rows_;
  Section lastCategory_ = kNone;
};

}  // namespace tv
