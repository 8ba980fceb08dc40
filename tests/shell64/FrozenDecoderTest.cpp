// A decoder that hangs on a file, behind the real TipfetchInfo: the helper
// gives up on it by itself before the shell's time limit and leaves the
// answer empty. The shell must not take that for "no decoder takes the
// file": the tip is the frozen-decoder text, and neither the tip nor the
// column data of that file is kept as its final answer.
#include "ShellFixture.h"  // <windows.h> first

#include <oleauto.h>
#include <shlobj.h>

#include <cwchar>

#include "TvHelperClient.h"

using namespace tvtest;

namespace {

const wchar_t kFrozenText[] = L"Error: Decoder appears to have frozen, corrupt audio file?";
// {394C3DE0-3C6F-11D2-817B-00C04F797AB7}
const GUID kFormatId = {0x394C3DE0, 0x3C6F, 0x11D2, {0x81, 0x7B, 0x00, 0xC0, 0x4F, 0x79, 0x7A, 0xB7}};

uint32_t PropertyId(const std::wstring& name) {
  uint32_t sum = 0;
  for (size_t i = 0; i < name.size(); ++i) sum += uint32_t(i + 1) * name[i];
  return uint32_t(name.size() % 256) << 24 | (sum & 0xFFFFFF);
}

class FrozenDecoderTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(folder_.AddDecoder(L"testplugins\\decoder\\tvtest_dec.dll"));
    log_ = folder_.Data(L"decoder.log");
    SetKnob(tvknob::kDecoder, tvknob::kLog, log_.c_str());
    file_ = folder_.Data(L"stuck.tvt");
    ASSERT_TRUE(WriteFileBytes(file_, {'T', 'V', 'T', 'E', 'S', 'T', ' ', 'm', 's', '=', '2', '0', '0', '0', '\n'}));
  }
  void TearDown() override {
    if (provider_) provider_->Release();
    ShellTest::TearDown();
  }

  // The decoder sleeps in Open for longer than the helper waits for it.
  void FreezeDecoder(bool freeze) {
    SetKnob(tvknob::kDecoder, tvknob::kSleepCall, freeze ? L"Open" : L"");
    SetKnob(tvknob::kDecoder, tvknob::kSleepMs, freeze ? L"30000" : L"");
  }
  int DecoderOpens() { return CountLines(ReadFileLines(log_), " Open "); }

  std::wstring Tip() {
    IPersistFile* persist = Create<IPersistFile>(IID_IPersistFile);
    if (!persist) return L"<no object>";
    IQueryInfo* info = nullptr;
    persist->QueryInterface(IID_IQueryInfo, reinterpret_cast<void**>(&info));
    persist->Load(file_.c_str(), STGM_READ);
    PWSTR tip = nullptr;
    if (info) info->GetInfoTip(0, &tip);
    std::wstring text = tip ? tip : L"<none>";
    CoTaskMemFree(tip);
    if (info) info->Release();
    persist->Release();
    return text;
  }

  // The "Length" column of the file, or "<none>".
  std::wstring Length() {
    if (!provider_) {
      provider_ = Create<IColumnProvider>(IID_IColumnProvider);
      if (!provider_) return L"<no object>";
      SHCOLUMNINIT init = {};
      provider_->Initialize(&init);
      SHCOLUMNINFO column = {};
      provider_->GetColumnInfo(0, &column);  // the table first, as the shell asks
    }
    SHCOLUMNID id = {kFormatId, PropertyId(L"Length")};
    SHCOLUMNDATA data = {};
    data.dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    wchar_t extension[] = L".tvt";
    data.pwszExt = extension;
    wcsncpy(data.wszFile, file_.c_str(), MAX_PATH - 1);
    VARIANT value;
    VariantInit(&value);
    if (provider_->GetItemData(&id, &data, &value) != S_OK) return L"<none>";
    std::wstring text = value.vt == VT_BSTR && value.bstrVal ? value.bstrVal : L"<not a text>";
    VariantClear(&value);
    return text;
  }

  // Past the time an answer the helper abandoned is kept for.
  static void OutwaitTheProvisionalAnswer() { Sleep(tv::kProvisionalAnswerMs + 500); }

  std::wstring log_;
  std::wstring file_;
  IColumnProvider* provider_ = nullptr;
};

TEST_F(FrozenDecoderTest, TipIsTheFrozenTextAndIsAskedForAgainLater) {
  FreezeDecoder(true);
  const DWORD start = GetTickCount();
  EXPECT_EQ(Tip(), kFrozenText);
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_LE(elapsed, 10000u + 6000u);  // the limit plus a generous margin for starting processes
  EXPECT_EQ(DecoderOpens(), 1);

  // Asked again at once, the shell is not held up a second time.
  EXPECT_EQ(Tip(), kFrozenText);
  EXPECT_EQ(DecoderOpens(), 1);

  // Later, the unchanged file is asked for again; the decoder copes this time.
  FreezeDecoder(false);
  OutwaitTheProvisionalAnswer();
  const std::wstring tip = Tip();
  EXPECT_EQ(DecoderOpens(), 2);
  EXPECT_NE(tip, L"<none>");
  EXPECT_EQ(tip.find(L"Error"), std::wstring::npos);
  // A real answer is final: no further run while the file is unchanged.
  OutwaitTheProvisionalAnswer();
  EXPECT_EQ(Tip(), tip);
  EXPECT_EQ(DecoderOpens(), 2);
}

TEST_F(FrozenDecoderTest, ColumnDataOfAFrozenFileIsNotKeptAsNoData) {
  FreezeDecoder(true);
  EXPECT_EQ(Length(), L"<none>");
  EXPECT_EQ(DecoderOpens(), 1);
  EXPECT_EQ(Length(), L"<none>");  // the next column at once: no second wait
  EXPECT_EQ(DecoderOpens(), 1);

  FreezeDecoder(false);
  OutwaitTheProvisionalAnswer();
  EXPECT_EQ(Length(), L"0:02");
  EXPECT_EQ(DecoderOpens(), 2);
  OutwaitTheProvisionalAnswer();
  EXPECT_EQ(Length(), L"0:02");  // read data is final while the file is unchanged
  EXPECT_EQ(DecoderOpens(), 2);
}

}  // namespace
