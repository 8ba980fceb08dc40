/*
 * Drives clTvCodecHandler's search for a decoder library that claims a file's extension, using
 * test libraries in a plugin folder under root_. FindDecoder can be answered in four ways: by the
 * decoder it already holds, by its in-memory cache, by a DecoderCache value in the registry, or by
 * scanning the folder. Knobs change which extensions each test library lists and how it
 * misbehaves. The trace text and the plugin log show which way was taken and what each library was
 * asked to do.
 */
#include <gtest/gtest.h>

#include <string>

#include "PluginFolderFixture.h"
#include "TvRegistry.h"
#include "TvString.h"
#include "clTvCodecHandler.h"

using namespace tvtest;

namespace {

class DecoderDiscovery : public PluginFolderTest {
 protected:
  std::wstring Registered(const std::wstring& ext) {
    // A missing value reads back as an empty string, which the failed-search test relies on.
    return tv::RegReadString(tv::Settings(L"DecoderCache"), ext);
  }
  void Register(const std::wstring& ext, const std::wstring& path) {
    tv::RegWriteString(tv::Settings(L"DecoderCache"), ext, path);
  }
  std::wstring Dec() const { return root_ + L"decoder\\tvtest_dec.dll"; }
  std::wstring Dec2() const { return root_ + L"decoder\\tvtest_dec2.dll"; }
  int DecodesQueries() const {
    int n = 0;
    // Counts how many times any library was asked for its extension list.
    for (const auto& line : PluginLog()) n += CountOf(line, L"Get Decodes");
    return n;
  }
};

TEST_F(DecoderDiscovery, ScanFindsTheDecoderAndRemembersItTwice) {
  clTvCodecHandler handler;
  clTvDecoder decoder;
  // Only tvtest_dec2 claims .tvu here. The match is remembered twice: in the handler's cached path
  // and extension, and in the registry.
  ASSERT_TRUE(handler.FindDecoder(L"C:\\music\\song.tvu", decoder, &handles_, module_));
  EXPECT_TRUE(decoder.HasInstance());
  EXPECT_TRUE(tv::EqualsNoCase(decoder.Path(), Dec2()));
  EXPECT_EQ(decoder.Extension(), L".tvu");
  EXPECT_TRUE(tv::EqualsNoCase(handler.CachedDecoderPath(), Dec2()));
  EXPECT_EQ(handler.CachedExtension(), L".tvu");
  EXPECT_TRUE(tv::EqualsNoCase(Registered(L".tvu"), Dec2()));

  const std::wstring trace = TraceText();
  // Exactly one entry and one exit marker show FindDecoder ran once without re-entering itself.
  EXPECT_EQ(CountOf(trace, L"->->  [clTvCodecHandler::FindDecoder]"), 1) << tv::WideToUtf8(trace);
  EXPECT_EQ(CountOf(trace, L"<-<-  [clTvCodecHandler::FindDecoder]"), 1);
  EXPECT_EQ(CountOf(trace, L"Checking Decoder '" + Dec2() + L"' for extension '.tvu'"), 1);
  EXPECT_EQ(CountOf(trace, L"<<< Match, using decoder"), 1);
}

TEST_F(DecoderDiscovery, SecondFileOfTheSameExtensionReusesTheLoadedDecoderWithoutScanning) {
  clTvCodecHandler handler;
  clTvDecoder decoder;
  ASSERT_TRUE(handler.FindDecoder(L"C:\\a\\one.tvt", decoder, &handles_, module_));
  ClearPluginLog();
  // A different folder and an upper-case extension still count as the held .tvt decoder.
  ASSERT_TRUE(handler.FindDecoder(L"C:\\b\\TWO.TVT", decoder, &handles_, module_));
  EXPECT_TRUE(decoder.HasInstance());
  EXPECT_EQ(CountOf(TraceText(), L"Using Existing Decoder"), 1);
  // The old instance went, a new one came, and nobody was asked for its list.
  const auto log = PluginLog();
  // Reuse destroys the old instance and creates a new one, and it never queries the list, so the
  // log has exactly these two lines.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], L"tvtest_dec Destroy");
  EXPECT_EQ(log[1], L"tvtest_dec Create");
}

TEST_F(DecoderDiscovery, ExtensionsMatchWithoutRegardToLetterCase) {
  // The knob value is extension|description for the list tvtest_dec reports.
  SetKnob(tvknob::kDecoder, tvknob::kDecodes, L".mp3|MPEG audio");
  clTvCodecHandler handler;
  clTvDecoder decoder;
  ASSERT_TRUE(handler.FindDecoder(L"D:\\Loud\\TRACK01.MP3", decoder, &handles_, module_));
  EXPECT_TRUE(tv::EqualsNoCase(decoder.Path(), Dec()));
}

TEST_F(DecoderDiscovery, InMemoryCacheServesAFreshWrapper) {
  clTvCodecHandler handler;
  {
    clTvDecoder decoder;
    ASSERT_TRUE(handler.FindDecoder(L"x.tvt", decoder, &handles_, module_));
  }
  // The registry value is deleted so only the handler's in-memory cache can answer. Zero Get
  // Decodes queries confirm that, and the value is written back afterwards.
  tv::RegDeleteValueAt(tv::Settings(L"DecoderCache"), L".tvt");
  ClearPluginLog();
  clTvDecoder fresh;
  ASSERT_TRUE(handler.FindDecoder(L"y.tvt", fresh, &handles_, module_));
  EXPECT_EQ(CountOf(TraceText(), L"Using Cached Decoder: " + Dec()), 1);
  EXPECT_EQ(DecodesQueries(), 0);
  EXPECT_TRUE(tv::EqualsNoCase(Registered(L".tvt"), Dec()));  // written again
}

TEST_F(DecoderDiscovery, RegistryCacheServesANewHandlerWithOneCheck) {
  Register(L".tvtone", Dec());
  clTvCodecHandler handler;
  clTvDecoder decoder;
  ASSERT_TRUE(handler.FindDecoder(L"tone.tvtone", decoder, &handles_, module_));
  const std::wstring trace = TraceText();
  EXPECT_EQ(CountOf(trace, L"Using Registry Cached Decoder: " + Dec()), 1);
  // A single "Checking Decoder" line means only the registry's library was tried, with no folder
  // scan.
  EXPECT_EQ(CountOf(trace, L"Checking Decoder"), 1);  // no scan
  EXPECT_TRUE(decoder.HasInstance());
  EXPECT_EQ(handler.CachedExtension(), L".tvtone");
}

TEST_F(DecoderDiscovery, StaleRegistryEntryIsSkippedAndCorrected) {
  // gone.dll does not exist, so the scan runs and its result overwrites the entry.
  Register(L".tvt", root_ + L"decoder\\gone.dll");
  clTvCodecHandler handler;
  clTvDecoder decoder;
  ASSERT_TRUE(handler.FindDecoder(L"old.tvt", decoder, &handles_, module_));
  EXPECT_TRUE(tv::EqualsNoCase(decoder.Path(), Dec()));
  EXPECT_TRUE(tv::EqualsNoCase(Registered(L".tvt"), Dec()));
  EXPECT_EQ(CountOf(TraceText(), L"Using Registry Cached Decoder"), 0);
}

TEST_F(DecoderDiscovery, RegistryEntryThatNoLongerReadsTheExtensionIsNotUsed) {
  // The library loads, but no longer lists the extension, and no other does.
  Register(L".zzz", Dec2());
  clTvCodecHandler handler;
  clTvDecoder decoder;
  EXPECT_FALSE(handler.FindDecoder(L"odd.zzz", decoder, &handles_, module_));
  // A rejected candidate leaves no library loaded, and the handler caches no extension.
  EXPECT_FALSE(decoder.HasLibrary());
  EXPECT_TRUE(handler.CachedExtension().empty());
  EXPECT_TRUE(tv::EqualsNoCase(Registered(L".zzz"), Dec2()));  // never deleted, not rewritten
}

TEST_F(DecoderDiscovery, RelativeRegistryEntryIsNotLoadedThroughTheSearchOrder) {
  // "anchor.dll" in the current folder would claim .tvt if it were loaded by name.
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(root_.c_str()));
  // A bare file name would let Windows look in the current folder, which is set to root_ just
  // above.
  Register(L".tvt", L"anchor.dll");
  clTvCodecHandler handler;
  clTvDecoder decoder;
  const bool found = handler.FindDecoder(L"song.tvt", decoder, &handles_, module_);
  SetCurrentDirectoryW(previous);
  ASSERT_TRUE(found);
  EXPECT_TRUE(tv::EqualsNoCase(decoder.Path(), Dec()));
  EXPECT_TRUE(tv::EqualsNoCase(Registered(L".tvt"), Dec()));
  // anchor.dll never appears in the trace, so the relative entry is dropped before any check. The
  // scan then finds tvtest_dec and rewrites the entry.
  EXPECT_EQ(CountOf(TraceText(), L"anchor.dll"), 0);
}

TEST_F(DecoderDiscovery, AFailedSearchLeavesNoDecoderForTheNextFileOfThatExtension) {
  clTvCodecHandler handler;
  clTvDecoder decoder;
  EXPECT_FALSE(handler.FindDecoder(L"a.zzz", decoder, &handles_, module_));
  EXPECT_FALSE(decoder.HasLibrary());
  // With no extension kept, the next call cannot take the "existing decoder" route.
  EXPECT_TRUE(decoder.Extension().empty());
  // Without a remembered extension the next file is searched again, and again not found.
  EXPECT_FALSE(handler.FindDecoder(L"b.zzz", decoder, &handles_, module_));
  EXPECT_EQ(CountOf(TraceText(), L"Using Existing Decoder"), 0);
  // A failed search writes nothing to the registry.
  EXPECT_EQ(Registered(L".zzz"), L"");
}

TEST_F(DecoderDiscovery, PathWithoutExtensionSearchesForDot) {
  clTvCodecHandler handler;
  clTvDecoder decoder;
  // The last component "noext" has no dot, and the ".tvt" in the folder name is ignored. The
  // search therefore looks for "." and asks both decoders.
  EXPECT_FALSE(handler.FindDecoder(L"C:\\dir.tvt\\noext", decoder, &handles_, module_));
  EXPECT_EQ(CountOf(TraceText(), L"for extension '.'"), 2);  // both decoders asked
}

TEST_F(DecoderDiscovery, DirectoryNamedLikeALibraryIsNeverTried) {
  // These folders sort before and after the real libraries, yet they must not be treated as
  // candidates.
  ASSERT_TRUE(CreateDirectoryW((root_ + L"decoder\\aaa.dll").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryW((root_ + L"decoder\\zzz.dll").c_str(), nullptr));
  clTvCodecHandler handler;
  clTvDecoder decoder;
  EXPECT_FALSE(handler.FindDecoder(L"a.zzz", decoder, &handles_, module_));
  const std::wstring trace = TraceText();
  // Only the two real libraries are checked.
  EXPECT_EQ(CountOf(trace, L"Checking Decoder"), 2) << tv::WideToUtf8(trace);
  EXPECT_EQ(CountOf(trace, L"aaa.dll"), 0);
  EXPECT_EQ(CountOf(trace, L"zzz.dll"), 0);
}

TEST_F(DecoderDiscovery, UnusableLibrariesAreSkipped) {
  // One that lacks an export, one that refuses Create, one whose list never
  // ends; all claim .tvt, so only the good one may be chosen.
  CopyPlugin(L"incomplete\\decoder\\tvtest_dec_nosetposition.dll", L"decoder\\a_incomplete.dll");
  SetKnob(tvknob::kDecoder, tvknob::kDecodes, L".tvt|Test");
  SetKnob(tvknob::kDecoder2, tvknob::kDecodes, L".tvt|Test");
  SetKnob(tvknob::kDecoder2, tvknob::kRefuseCreate, L"1");
  // b_endless.dll is a copy of tvtest_dec.dll, so it also claims .tvt.
  CopyPlugin(L"decoder\\tvtest_dec.dll", L"decoder\\b_endless.dll");
  clTvCodecHandler handler;
  clTvDecoder decoder;
  {
    // The endless list is bounded; it would claim ".e0", ".e1", ... but never ".tvt".
    SetKnob(tvknob::kDecoder, tvknob::kMisbehave, L"endless");
    // While the endless knob is set, no library qualifies and the search fails; it still ends
    // because the list is bounded.
    EXPECT_FALSE(handler.FindDecoder(L"song.tvt", decoder, &handles_, module_));
  }
  SetKnob(tvknob::kDecoder, tvknob::kMisbehave, L"");
  ASSERT_TRUE(handler.FindDecoder(L"song.tvt", decoder, &handles_, module_));
  // Either tvtest_dec or its copy may win, so only the two unusable libraries are ruled out.
  EXPECT_FALSE(tv::EqualsNoCase(decoder.Path(), Dec2()));
  EXPECT_FALSE(tv::EqualsNoCase(decoder.Path(), root_ + L"decoder\\a_incomplete.dll"));
}

TEST_F(DecoderDiscovery, CheckDecoderAnswersTheMatchTest) {
  clTvCodecHandler handler;
  clTvDecoder decoder;
  // CheckDecoder keeps the extension exactly as passed, here in upper case, and a match leaves an
  // instance loaded.
  EXPECT_TRUE(handler.CheckDecoder(Dec(), L".TVTONE", decoder, &handles_));
  EXPECT_TRUE(decoder.HasInstance());
  EXPECT_EQ(decoder.Extension(), L".TVTONE");
  EXPECT_FALSE(handler.CheckDecoder(Dec(), L".tvu", decoder, &handles_));
  // A failed match unloads the library. A missing file also just returns false.
  EXPECT_FALSE(decoder.HasLibrary());
  EXPECT_FALSE(handler.CheckDecoder(root_ + L"decoder\\missing.dll", L".tvu", decoder, &handles_));
  // The checking line is indented by two spaces and written once, only for the matching call.
  EXPECT_EQ(CountOf(TraceText(), L"  Checking Decoder '" + Dec() + L"' for extension '.TVTONE'"), 1);
}

}  // namespace
