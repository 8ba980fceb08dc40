// The rows of the "Audio Properties" page: the layout table, and the values
// built from what the files' decoders reported. Free of the platform.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TvNumberFormat.h"
#include "TvUnitSettings.h"
#include "clTagList.h"

namespace tv {

constexpr const wchar_t* kDifferent = L"<different>";

enum class PropSource {
  Tag, Size, OriginalSize, Length, Channels, SampleRate, SampleSize, BitRate, Property, FileName, FileType
};

// One row of the layout, in dialog units. A negative label x right-aligns the
// label so that it ends at the absolute value.
struct PropRowSpec {
  const wchar_t* labelOne;   // the label in the view of one file
  const wchar_t* labelMany;  // the label in the combined view of several files
  int labelX;
  int y;
  int valueX;
  int valueWidth;
  PropSource source;
  const wchar_t* key;  // tag or property element name
  bool oneFileOnly;
};

constexpr size_t kPropRowSpecCount = 23;
extern const PropRowSpec kPropRowSpecs[kPropRowSpecCount];

// A row as drawn (positions in dialog units). A value may hold several lines
// separated by CR (each optionally followed by LFs).
struct PropRow {
  int labelX = 0;
  int y = 0;
  int valueX = 0;
  int valueWidth = 0;
  std::wstring label;
  std::wstring value;
};

// What the decoder reported for one file it opened.
struct PropFileFacts {
  int64_t fileBytes = 0;
  uint32_t averageBytesPerSecond = 0;
  int64_t lengthMs = 0;
  int32_t bitRate = 0;
  int channels = 0;
  uint32_t sampleRate = 0;
  int bitsPerSample = 0;
  bool floatingPoint = false;  // IEEE float samples
  clTagList tags;
  clTagList properties;
};

// The sums, the merged tags and the format trackers over the files read.
// A tracker is 0 before any file, then the first file's value, and -1 once
// a later file differs.
class clPropTotals {
 public:
  // `oneFileList`: the view is of one file (its tags are kept whole, its
  // property elements kept); otherwise the main tags are merged.
  void AddFile(const PropFileFacts& file, bool oneFileList);

  int64_t fileBytes = 0;
  int64_t decodedBytes = 0;
  int64_t lengthMs = 0;
  int64_t bitRateSum = 0;
  int filesRead = 0;
  int64_t channels = 0;
  int64_t sampleRate = 0;
  int64_t sampleSize = 0;
  int floatFlag = 0;  // 1 every file float, -1 not (or mixed), 0 none read
  clTagList tags;
  clTagList properties;
  int32_t firstChannels = 0;
  uint32_t firstSampleRate = 0;

  int64_t AverageBitRate() const { return bitRateSum / (filesRead ? filesRead : 1); }
};

// The tags that take part in the merge of several files.
bool IsMergedTagName(const std::wstring& name);

// What a view needs besides the totals.
struct PropViewContext {
  bool oneFileList = false;
  std::wstring path;      // the one file (one-file list only)
  std::wstring typeText;  // its registered type description (one-file list only)
  UnitSettings units;
  RegionalSettings regional;
};

std::vector<PropRow> BuildPropRows(const clPropTotals& totals, const PropViewContext& context);

// The decoded size shown as "Original Size": the file size instead when that
// is larger, or when the decoded size exceeds it by less than 1024 bytes.
int64_t OriginalSizeOf(int64_t decodedBytes, int64_t fileBytes);
// A size as the size rows show it ("4.5 MB", "4,608 KB", "4,718,592 bytes").
std::wstring PropSizeText(int64_t bytes, const UnitSettings& units, const RegionalSettings& regional);
// "  (10% of original, 10 to 1 compression)"; "" when either size is 0.
std::wstring CompressionPart(int64_t fileBytes, int64_t decodedBytes, const RegionalSettings& regional);
// "Song" for "C:\Music\Song.flac".
std::wstring FileTitleOf(const std::wstring& path);

}  // namespace tv
