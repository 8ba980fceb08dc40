// The Communicate relay between a decoder and an encoder.
#include "PluginTestSupport.h"
#include "TvCommunicate.h"
#include "clTvDecoder.h"
#include "clTvEncoder.h"

using namespace tvtest;

namespace {

class Communicate : public PluginTest {
 protected:
  // Start loads both plug-ins first and creates them only after that. An ASSERT in this helper
  // returns only from Start, so a failed step does not stop the calling test body.
  void Start() {
    ASSERT_TRUE(decoder_.Load(TestPluginPath(L"decoder\\tvtest_dec.dll").c_str()));
    ASSERT_TRUE(encoder_.Load(TestPluginPath(L"encoder\\tvtest.dll").c_str()));
    ASSERT_TRUE(decoder_.Create(&handles_));
    ASSERT_TRUE(encoder_.Create(&handles_));
  }
  clTvDecoder decoder_;
  clTvEncoder encoder_;
};

// The decoder has three requests. The first names an unknown target, the second the encoder, and
// the third belongs to another hook. The relay returns 2 for the two BeforeEncoding entries. The
// unknown target gets number 0 with an empty text, yet the next request still runs. Asking for
// index 2 finds no further request at this hook.
TEST_F(Communicate, UnknownTargetGivesZeroAndTheLoopGoesOn) {
  SetKnob(tvknob::kDecoder, tvknob::kCommunicate,
          L"BeforeEncoding:Nobody,get,Extension;BeforeEncoding:Encoder,get,Extension;BeforeOpen:Encoder,get,Extension");
  Start();
  EXPECT_EQ(TvRelayCommunicate(TV_HOOK_BEFORE_ENCODING, &decoder_, &encoder_, true, &handles_), 2);
  EXPECT_TRUE(Logged("tvtest_dec Get Communicate index=0 number=1 text=BeforeEncoding"));
  EXPECT_TRUE(Logged("tvtest_dec CommunicateResult index=0 number=0 got="));
  EXPECT_TRUE(Logged("tvtest_dec CommunicateResult index=1 number=1 got=.tvo"));
  EXPECT_TRUE(Logged("tvtest_dec Get Communicate index=2"));
  EXPECT_TRUE(Logged("tvtest_enc Get Communicate index=0 number=1 text=BeforeEncoding"))
      << "the encoder is asked after the decoder";
}

// One request by the decoder; the answer given back in CommunicateResult.
struct RequestCase {
  const wchar_t* request;
  std::string expected;
};

class CommunicateRequest : public Communicate, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(CommunicateRequest, IsServedOrRefused) {
  SetKnob(tvknob::kDecoder, tvknob::kCommunicate, std::wstring(L"EndEncoding:") + GetParam().request);
  Start();
  TvRelayCommunicate(TV_HOOK_END_ENCODING, &decoder_, &encoder_, true, &handles_);
  EXPECT_TRUE(Logged("tvtest_dec CommunicateResult index=0 " + GetParam().expected));
}

// In each case the target and verb match regardless of case, and "set" echoes the new value. An
// unknown target, verb or key, or a missing field, gives number 0.
INSTANTIATE_TEST_SUITE_P(
    Targets, CommunicateRequest,
    ::testing::Values(RequestCase{L"Encoder,get,Extension", "number=1 got=.tvo"},
                      RequestCase{L"ENCODER,GET,Extension", "number=1 got=.tvo"},
                      RequestCase{L"decoder,get,Decoder Description", "number=1 got=Tonvera test decoder"},
                      RequestCase{L"Encoder,set,Priority,high", "number=1 got=high"},
                      RequestCase{L"Encoder,get,No Such Key", "number=0"},
                      RequestCase{L"Rendermill,get,Extension", "number=0"},
                      RequestCase{L"Encoder,fetch,Extension", "number=0"},
                      RequestCase{L"Encoder", "number=0"},
                      RequestCase{L"Encoder,get", "number=0"}));

// A null decoder stands for the standard input source. The decoder's own request is never asked
// for. The encoder's request aimed at the decoder gets number 0, while its request to itself
// succeeds.
TEST_F(Communicate, StandardInputSourceNeitherAsksNorServesTheDecoder) {
  SetKnob(tvknob::kDecoder, tvknob::kCommunicate, L"*:Encoder,get,Extension");
  SetKnob(tvknob::kEncoder, tvknob::kCommunicate, L"AfterConversion:Decoder,get,Decoder Description;AfterConversion:Encoder,set,Priority,1");
  Start();
  EXPECT_EQ(TvRelayCommunicate(TV_HOOK_AFTER_CONVERSION, nullptr, &encoder_, true, &handles_), 2);
  EXPECT_FALSE(Logged("tvtest_dec Get Communicate"));
  EXPECT_TRUE(Logged("tvtest_enc CommunicateResult index=0 number=0"));
  EXPECT_TRUE(Logged("tvtest_enc CommunicateResult index=1 number=1"));
}

// The fourth argument reaches each plug-in as the number of its Communicate query. Here false
// gives 0; the tests passing true see 1.
TEST_F(Communicate, RequestsTellWhetherAnErrorWasRecorded) {
  SetKnob(tvknob::kEncoder, tvknob::kCommunicate, L"BeforeOpen:Encoder,get,Extension");
  Start();
  TvRelayCommunicate(TV_HOOK_BEFORE_OPEN, &decoder_, &encoder_, false, &handles_);
  EXPECT_TRUE(Logged("tvtest_enc Get Communicate index=0 number=0 text=BeforeOpen"));
  EXPECT_TRUE(Logged("tvtest_dec Get Communicate index=0 number=0 text=BeforeOpen"));
}

// With badpointer, the decoder hands back a record that cannot be used. The relay still counts
// both requests and answers with number 0, and it never calls the encoder's Get.
TEST_F(Communicate, RequestWithAnUnusableRecordGivesZero) {
  SetKnob(tvknob::kDecoder, tvknob::kMisbehave, L"badpointer");
  SetKnob(tvknob::kDecoder, tvknob::kCommunicate, L"BeforeOpen:Encoder,get,Extension;BeforeOpen:Encoder,get,Extension");
  Start();
  EXPECT_EQ(TvRelayCommunicate(TV_HOOK_BEFORE_OPEN, &decoder_, &encoder_, true, &handles_), 2);
  EXPECT_TRUE(Logged("tvtest_dec CommunicateResult index=1 number=0"));
  EXPECT_FALSE(Logged("tvtest_enc Get Extension")) << "the target is not called with a record it cannot fill";
}

// With endless, the encoder keeps requesting. The relay stops at kMaxCommunicateRequests and
// writes an info line naming the hook.
TEST_F(Communicate, EndlessRequestsAreCut) {
  SetKnob(tvknob::kEncoder, tvknob::kMisbehave, L"endless");
  SetKnob(tvknob::kEncoder, tvknob::kLog, L"");  // ten thousand requests need no log
  Start();
  EXPECT_EQ(TvRelayCommunicate(TV_HOOK_BEFORE_ENCODING, &decoder_, &encoder_, true, &handles_),
            kMaxCommunicateRequests);
  EXPECT_NE(infos_.Take().find(L"requests at BeforeEncoding"), std::wstring::npos);
}

// Only the encoder's library is loaded and nothing is created, so neither wrapper has an instance.
// The relay asks nobody and returns 0, just as it does with both pointers null.
TEST_F(Communicate, InstanceLessPluginsAreNotAsked) {
  ASSERT_TRUE(encoder_.Load(TestPluginPath(L"encoder\\tvtest.dll").c_str()));
  EXPECT_EQ(TvRelayCommunicate(TV_HOOK_BEFORE_OPEN, &decoder_, &encoder_, true, &handles_), 0);
  EXPECT_EQ(TvRelayCommunicate(TV_HOOK_BEFORE_OPEN, nullptr, nullptr, true, &handles_), 0);
}

}  // namespace
