// Tunemill's logic without processes: list files, destination names, the
// command file, the engine's lines, progress figures, the job queue and the
// freeze rules.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "TmCommandText.h"
#include "TmDestination.h"
#include "TmEngineOutput.h"
#include "TmFreezeWatch.h"
#include "TmJobQueue.h"
#include "TmListFile.h"
#include "TmOptions.h"
#include "TmProgress.h"
#include "TvListFile.h"
#include "TvString.h"

using namespace tunemill;

namespace {

// Byte form for list and error file inputs; the cases below add byte-order marks, stray bytes or
// zeros around it by hand.
std::string Utf16(const std::wstring& text) { return tv::Utf16LeBytes(text); }

}  // namespace

// Round trip: the bytes from the suite's own writer must parse back to the same paths, a UNC path
// with a space and non-ASCII letters included, with an empty message.
TEST(TunemillListFile, ReadsWhatTheSuiteWrites) {
  const std::vector<std::wstring> paths = {L"C:\\music\\a.wav", L"\\\\server\\share\\b c.wav", L"D:\\\x00e9t\x00e9.wav"};
  const ListReadResult result = ParseListFileBytes(tv::ListFileBytes(paths), L"C:\\t\\list.tmp");
  // Each wide character is cut to one byte, enough for a readable failure note.
  ASSERT_EQ(result.status, ListStatus::Ok) << std::string(result.message.begin(), result.message.end());
  EXPECT_EQ(result.paths, paths);
  EXPECT_TRUE(result.message.empty());
}

TEST(TunemillListFile, RefusesWhatIsNoList) {
  struct Case {
    const char* what;
    std::string bytes;
    ListStatus status;
    const wchar_t* says;
  };
  // Every bad input must give its status, a message naming both the fault and the list file's
  // path, and no partial paths. The 8-bit text is 20 bytes, an even count, so it passes the size
  // check and fails as entry 1. The odd case is 20 UTF-16 bytes plus one. Two zero bytes make one
  // zero UTF-16 unit.
  const Case cases[] = {
      {"no bytes", "", ListStatus::Empty, L"is empty"},
      {"only a byte-order mark", "\xFF\xFE", ListStatus::Empty, L"is empty"},
      {"only line ends", Utf16(L"\r\n\r\n"), ListStatus::Empty, L"is empty"},
      {"odd size", Utf16(L"C:\\a.wav\r\n") + "x", ListStatus::Malformed, L"odd number of bytes"},
      {"8-bit text", "C:\\a.wav\r\nC:\\b.wav\r\n", ListStatus::Malformed, L"entry 1 is not a full path"},
      {"zero inside", Utf16(L"C:\\a.wav") + std::string(2, '\0') + Utf16(L"\r\n"), ListStatus::Malformed,
       L"zero character"},
      {"relative path second", Utf16(L"C:\\a.wav\r\nb.wav\r\n"), ListStatus::Malformed, L"entry 2 is not a full path"},
  };
  for (const Case& c : cases) {
    const ListReadResult result = ParseListFileBytes(c.bytes, L"C:\\t\\list.tmp");
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_NE(result.message.find(c.says), std::wstring::npos) << c.what;
    EXPECT_NE(result.message.find(L"C:\\t\\list.tmp"), std::wstring::npos) << c.what;
    EXPECT_TRUE(result.paths.empty()) << c.what;
  }
}

// A leading FF FE mark is skipped, and the last entry needs no CR LF.
TEST(TunemillListFile, ToleratesAByteOrderMarkAndAMissingLastLineEnd) {
  const ListReadResult result = ParseListFileBytes("\xFF\xFE" + Utf16(L"C:\\a.wav\r\nC:\\b.wav"), L"l");
  ASSERT_EQ(result.status, ListStatus::Ok);
  EXPECT_EQ(result.paths, (std::vector<std::wstring>{L"C:\\a.wav", L"C:\\b.wav"}));
}

// An empty folder keeps the source's folder, and a trailing backslash on the folder is not
// doubled. Only the last extension is replaced, so a.b.flac becomes a.b.wav. NumberedName puts "
// (n)" before the extension; a dot in the folder alone does not count as one.
TEST(TunemillDestination, PlansBesideTheSourceOrInAFolder) {
  EXPECT_EQ(PlannedDestination(L"C:\\m\\song.flac", L"", L".wav"), L"C:\\m\\song.wav");
  EXPECT_EQ(PlannedDestination(L"C:\\m\\song.flac", L"D:\\out", L".wav"), L"D:\\out\\song.wav");
  EXPECT_EQ(PlannedDestination(L"C:\\m\\a.b.flac", L"D:\\out\\", L".wav"), L"D:\\out\\a.b.wav");
  EXPECT_EQ(NumberedName(L"C:\\m\\song.wav", 2), L"C:\\m\\song (2).wav");
  EXPECT_EQ(NumberedName(L"C:\\m.d\\song", 3), L"C:\\m.d\\song (3)");
}

TEST(TunemillDestination, FollowsThePolicyAndNeverTouchesABatchFile) {
  const std::map<std::wstring, PathUse> disk = {{L"C:\\x.wav", PathUse::ExistingFile},
                                                {L"C:\\x (2).wav", PathUse::ExistingFile},
                                                {L"C:\\s.wav", PathUse::BatchFile}};
  // Any path not in the map counts as free.
  const auto use = [&](const std::wstring& path) {
    const auto found = disk.find(path);
    return found == disk.end() ? PathUse::Free : found->second;
  };
  struct Case {
    const wchar_t* planned;
    ExistsPolicy policy;
    bool skip;
    const wchar_t* path;
    bool replaces;
  };
  // x.wav and x (2).wav both exist, so NewName moves on to x (3). s.wav is a file of the batch:
  // Replace still gives s (2).wav with replaces false, and Skip leaves the path empty.
  const Case cases[] = {
      {L"C:\\free.wav", ExistsPolicy::Skip, false, L"C:\\free.wav", false},
      {L"C:\\x.wav", ExistsPolicy::Skip, true, L"", false},
      {L"C:\\x.wav", ExistsPolicy::Replace, false, L"C:\\x.wav", true},
      {L"C:\\x.wav", ExistsPolicy::NewName, false, L"C:\\x (3).wav", false},
      {L"C:\\s.wav", ExistsPolicy::Skip, true, L"", false},
      {L"C:\\s.wav", ExistsPolicy::Replace, false, L"C:\\s (2).wav", false},  // never over a source
      {L"C:\\s.wav", ExistsPolicy::NewName, false, L"C:\\s (2).wav", false},
  };
  for (const Case& c : cases) {
    const DestinationDecision d = DecideDestination(c.planned, c.policy, use);
    EXPECT_EQ(d.skip, c.skip) << c.planned << int(c.policy);
    EXPECT_EQ(d.path, c.path) << c.planned << int(c.policy);
    EXPECT_EQ(d.replaces, c.replaces) << c.planned << int(c.policy);
    // A reason is given exactly when the job is skipped.
    EXPECT_EQ(d.reason.empty(), !c.skip);
  }
}

// Words match regardless of case, and an unknown word returns false.
TEST(TunemillDestination, PolicyWords) {
  ExistsPolicy policy = ExistsPolicy::Skip;
  EXPECT_TRUE(ExistsPolicyFromWord(L"REPLACE", policy));
  EXPECT_EQ(policy, ExistsPolicy::Replace);
  EXPECT_TRUE(ExistsPolicyFromWord(L"newname", policy));
  EXPECT_EQ(policy, ExistsPolicy::NewName);
  EXPECT_FALSE(ExistsPolicyFromWord(L"overwrite", policy));
}

TEST(TunemillPlan, GivesEveryJobItsOwnDestination) {
  // Two sources with one name in two folders, a WAVE beside itself (the
  // source would be its own destination), and one destination on disk.
  const std::vector<std::wstring> sources = {L"C:\\a\\song.flac", L"C:\\b\\song.flac", L"C:\\c\\tone.wav",
                                             L"C:\\c\\old.flac"};
  const std::set<std::wstring> onDisk = {L"D:\\out\\old.wav"};
  BatchChoice choice;
  choice.folder = L"D:\\out";
  choice.extension = L".wav";
  choice.policy = ExistsPolicy::Skip;
  // The first callback says whether a path exists on disk. The second returns a fixed number per
  // path, which these checks do not look at.
  std::vector<Job> jobs = PlanJobs(sources, choice, [&](const std::wstring& p) { return onDisk.count(p) > 0; },
                                   [](const std::wstring&) { return uint64_t(1000); });
  ASSERT_EQ(jobs.size(), 4u);
  EXPECT_EQ(jobs[0].destination, L"D:\\out\\song.wav");
  EXPECT_TRUE(jobs[1].state == JobState::Skipped);  // skip: the name is given to the first
  EXPECT_EQ(jobs[2].destination, L"D:\\out\\tone.wav");
  EXPECT_EQ(jobs[3].state, JobState::Skipped);
  EXPECT_EQ(jobs[3].note, L"Skipped: the destination exists.");

  // With no folder, Replace and an empty disk, tone.wav plans itself as its destination. It gets "
  // (2)" instead and does not count as replacing.
  choice.folder.clear();
  choice.policy = ExistsPolicy::Replace;
  jobs = PlanJobs(sources, choice, [&](const std::wstring&) { return false; },
                  [](const std::wstring&) { return uint64_t(1); });
  EXPECT_EQ(jobs[1].destination, L"C:\\b\\song.wav");
  EXPECT_EQ(jobs[2].destination, L"C:\\c\\tone (2).wav");  // never over its own source
  EXPECT_FALSE(jobs[2].replaces);
}

TEST(TunemillCommandFile, HoldsEveryOptionInQuotesAsUtf16) {
  EngineRequest request;
  request.source = L"C:\\in\\a b.wav";
  request.destination = L"D:\\out\\a b.wav";
  request.codec = L"WAVE";
  request.errorFile = L"C:\\t\\TME1.tmp";
  const EngineObjectNames names = ObjectNamesFor(1234, 7);
  request.quitEvent = names.quitEvent;
  request.watchdogEvent = names.watchdogEvent;
  request.byteCounter = names.byteCounter;
  request.batchId = 8;
  // Every option is led by a space and its value is in double quotes, the batch number too. The
  // object names carry both numbers given to ObjectNamesFor.
  const std::wstring text = CommandFileText(request);
  EXPECT_EQ(text,
            L" -infile=\"C:\\in\\a b.wav\" -outfile=\"D:\\out\\a b.wav\" -convert_to=\"WAVE\""
            L" -errorfile=\"C:\\t\\TME1.tmp\" -evtquit=\"Tunemill_1234_7_Quit\""
            L" -evtwatchdog=\"Tunemill_1234_7_Watchdog\" -shrbytesencoded=\"Tunemill_1234_7_Bytes\""
            L" -batchid=\"8\"");
  const std::string bytes = CommandFileBytes(request);
  // Exactly two bytes per character, low byte first, so no byte-order mark comes before the text.
  ASSERT_EQ(bytes.size(), text.size() * 2);
  EXPECT_EQ(bytes[0], ' ');
  EXPECT_EQ(bytes[1], '\0');
}

TEST(TunemillEngineOutput, SplitsLinesArrivingInAnyPieces) {
  const std::string all = Utf16(L"MSGTO: Tvx: Action: Encoding 'a'\r\nMSGTO: Tvx: PCDone: 5 %\r\nnote\r\nlast");
  // Pieces of 1, 3 and 7 bytes split UTF-16 units and CR LF pairs across Add calls, so the reader
  // must keep partial bytes between them. Only ended lines come out of TakeLines; "last" has no
  // line end and comes only from TakeRest.
  for (size_t piece : {size_t(1), size_t(3), size_t(7), all.size()}) {
    clEngineLineReader reader;
    std::vector<std::wstring> lines;
    for (size_t i = 0; i < all.size(); i += piece) {
      reader.Add(all.substr(i, piece));
      for (std::wstring& line : reader.TakeLines()) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u) << piece;
    EXPECT_EQ(lines[1], L"MSGTO: Tvx: PCDone: 5 %");
    EXPECT_EQ(lines[2], L"note");
    EXPECT_EQ(reader.TakeRest(), std::vector<std::wstring>{L"last"});
  }
}

TEST(TunemillEngineOutput, ReadsTheParentMessages) {
  struct Case {
    const wchar_t* line;
    EngineLineKind kind;
    int percent;
    const wchar_t* text;
  };
  // A PCDone value that is not a number falls back to Other, with the whole line as text. An
  // Action with nothing after it is still an Action. Percent stays 0 for every kind but
  // PercentDone.
  const Case cases[] = {
      {L"MSGTO: Tvx: PCDone: 37 %", EngineLineKind::PercentDone, 37, L""},
      {L"MSGTO: Tvx: PCDone: 100 %", EngineLineKind::PercentDone, 100, L""},
      {L"MSGTO: Tvx: PCDone: x %", EngineLineKind::Other, 0, L"MSGTO: Tvx: PCDone: x %"},
      {L"MSGTO: Tvx: Action: Encoding 'song'", EngineLineKind::Action, 0, L"Encoding 'song'"},
      {L"MSGTO: Tvx: Action: ", EngineLineKind::Action, 0, L""},
      {L"MSGTO: Tvx: ActionInput: Reading", EngineLineKind::ActionInput, 0, L"Reading"},
      {L"MSGTO: Tvx: ActionOutput: Writing", EngineLineKind::ActionOutput, 0, L"Writing"},
      {L"Information: note", EngineLineKind::Other, 0, L"Information: note"},
  };
  for (const Case& c : cases) {
    const EngineLine line = ParseEngineLine(c.line);
    EXPECT_EQ(line.kind, c.kind) << c.line;
    EXPECT_EQ(line.percent, c.percent) << c.line;
    EXPECT_EQ(line.text, c.text) << c.line;
  }
}

TEST(TunemillEngineOutput, ErrorFileLinesAsShown) {
  // Two spaces and a bracketed tag at the end are cut off, while brackets inside the text stay.
  // The blank line between entries is dropped, so three line ends give two lines.
  const std::string wide = Utf16(L"Error: bad header  [clWave::Open]\r\n\r\nError: Conversion failed.\r\n");
  const std::vector<std::wstring> lines = ErrorFileLines(wide);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ErrorDisplayText(lines[0]), L"Error: bad header");
  EXPECT_EQ(ErrorDisplayText(lines[1]), L"Error: Conversion failed.");
  // Plain 8-bit bytes are read as well, one line here.
  EXPECT_EQ(ErrorFileLines("Crash in x.dll\r\n"), std::vector<std::wstring>{L"Crash in x.dll"});
  EXPECT_EQ(ErrorDisplayText(L"Error: a [b] c"), L"Error: a [b] c");
  EXPECT_TRUE(ErrorFileLines("").empty());
}

TEST(TunemillProgress, SpeedFollowsTheLastSeconds) {
  // Samples are a time in milliseconds and a running total.
  clRateMeter meter(5000);
  EXPECT_EQ(meter.PerSecond(), 0);
  meter.Sample(0, 0);
  meter.Sample(100, 100);
  EXPECT_EQ(meter.PerSecond(), 0);  // too short a span
  // Ten samples one second apart, rising by 1000 each, give 1000 per second.
  for (uint64_t t = 1000; t <= 10000; t += 1000) meter.Sample(t, double(t));  // 1000 units per second
  EXPECT_NEAR(meter.PerSecond(), 1000, 1);
  // The total then rises 3 per millisecond for ten seconds. Older samples fall outside the 5000 ms
  // span, so only 3000 shows.
  for (uint64_t t = 11000; t <= 20000; t += 1000) meter.Sample(t, 10000 + double(t - 10000) * 3);
  EXPECT_NEAR(meter.PerSecond(), 3000, 1);  // the old speed has left the window
  meter.Sample(21000, 5);                    // a smaller total starts again
  EXPECT_EQ(meter.PerSecond(), 0);
}

TEST(TunemillProgress, TimeLeftAndTexts) {
  // 300 left at 10 per second is 30 seconds. Zero speed gives a negative, unknown value, but
  // nothing left is 0 even at zero speed.
  EXPECT_DOUBLE_EQ(SecondsLeft(300, 10), 30);
  EXPECT_LT(SecondsLeft(300, 0), 0);
  EXPECT_DOUBLE_EQ(SecondsLeft(0, 0), 0);
  // Seconds round up, 42.2 to 0:43. Hours are shown only when present, and a negative time gives
  // an empty text.
  EXPECT_EQ(TimeLeftText(42.2), L"0:43 left");
  EXPECT_EQ(TimeLeftText(725), L"12:05 left");
  EXPECT_EQ(TimeLeftText(3723), L"1:02:03 left");
  EXPECT_EQ(TimeLeftText(-1), L"");
  EXPECT_EQ(SpeedText(3.5 * 1024 * 1024), L"3.5 MB/s");
  EXPECT_EQ(SpeedText(512 * 1024), L"512 KB/s");
  // A percent becomes a fraction clamped to 0 through 1.
  EXPECT_DOUBLE_EQ(FileFraction(-3), 0);
  EXPECT_DOUBLE_EQ(FileFraction(40), 0.4);
  EXPECT_DOUBLE_EQ(FileFraction(140), 1);
}

TEST(TunemillQueue, StartsUpToNAndStopsTheRest) {
  // Five jobs, job 1 skipped. NextToStart returns the first waiting index while fewer than the
  // limit run, else -1.
  std::vector<Job> jobs(5);
  jobs[1].state = JobState::Skipped;
  clJobQueue queue(jobs);
  EXPECT_EQ(queue.NextToStart(2), 0);
  queue.Jobs()[0].state = JobState::Running;
  EXPECT_EQ(queue.NextToStart(2), 2);
  queue.Jobs()[2].state = JobState::Running;
  EXPECT_EQ(queue.NextToStart(2), -1);  // two run
  EXPECT_EQ(queue.NextToStart(0), -1);  // 0 counts as 1
  queue.Jobs()[0].state = JobState::Done;
  EXPECT_EQ(queue.NextToStart(2), 3);
  queue.RequestStop();
  EXPECT_EQ(queue.NextToStart(2), -1);
  // After RequestStop, nothing starts, but the queue has not ended while any job is still running.
  EXPECT_FALSE(queue.AllEnded());  // job 2 still runs
  queue.Jobs()[2].state = JobState::Stopped;
  EXPECT_TRUE(queue.AllEnded());
  const JobCounts counts = queue.Counts();
  EXPECT_EQ(counts.done, 1);
  EXPECT_EQ(counts.skipped, 1);
  // Jobs 3 and 4, still waiting at the stop, count as stopped along with job 2, which makes three.
  EXPECT_EQ(counts.stopped, 3);
  EXPECT_EQ(SummaryText(counts), L"5 files: 1 converted, 1 skipped, 3 stopped.");
}

TEST(TunemillProgress, EstimatesTheBatchInAudioBytes) {
  // An ended file of 1000 source bytes gave 4000 audio bytes; a running one
  // is at 25 % with 500 bytes; the waiting one of 2000 source bytes is
  // guessed at the ratio seen so far, (4000 + 2000) / (1000 + 500) = 4.
  const ProgressShare shares[] = {
      {ShareKind::Ended, 1000, 4000, 100},
      {ShareKind::Running, 500, 500, 25},
      {ShareKind::Waiting, 2000, 0, 0},
      {ShareKind::Left, 1e9, 0, 0},
  };
  // Running: 500 audio bytes at 25 % projects 2000. Waiting: 2000 source bytes times 4 is 8000.
  // The Left share of 1e9 adds nothing.
  const BatchEstimate e = EstimateBatch(shares, 4);
  EXPECT_DOUBLE_EQ(e.total, 4000 + 2000 + 8000);
  EXPECT_DOUBLE_EQ(e.done, 4000 + 500);
  EXPECT_DOUBLE_EQ(e.Fraction(), 4500.0 / 14000.0);

  // Before any file tells, source sizes stand for audio bytes.
  const ProgressShare fresh[] = {{ShareKind::Running, 300, 0, 0}, {ShareKind::Waiting, 700, 0, 0}};
  // No audio bytes yet, so the total is 300 + 700 source bytes and nothing counts as done.
  EXPECT_DOUBLE_EQ(EstimateBatch(fresh, 2).total, 1000);
  EXPECT_DOUBLE_EQ(EstimateBatch(fresh, 2).Fraction(), 0);
  EXPECT_DOUBLE_EQ(BatchEstimate().Fraction(), 0);
}

TEST(TunemillQueue, FractionLeavesSkippedFilesOut) {
  std::vector<Job> jobs(3);
  jobs[0].weight = 3000;
  jobs[0].bytes = 3000;
  jobs[0].state = JobState::Done;
  jobs[1].weight = 1000;
  jobs[1].bytes = 500;
  jobs[1].state = JobState::Running;
  jobs[1].percent = 50;
  jobs[2].weight = 100000;
  jobs[2].state = JobState::Skipped;
  // The done job adds all of its 3000 and the running one half of its 1000. The skipped weight of
  // 100000 is left out of both sides.
  EXPECT_NEAR(clJobQueue(jobs).Fraction(), 3500.0 / 4000.0, 1e-9);
  EXPECT_DOUBLE_EQ(clJobQueue({jobs[2]}).Fraction(), 1.0);  // nothing to do is all done
}

TEST(TunemillQueue, LinesAndFailures) {
  Job ok;
  ok.source = L"C:\\a.wav";
  ok.destination = L"D:\\a.wav";
  ok.state = JobState::Done;
  Job bad;
  bad.source = L"C:\\b.wav";
  bad.state = JobState::Failed;
  bad.errors = {L"Error: one", L"Error: two"};
  Job skipped;
  skipped.source = L"C:\\c.wav";
  skipped.state = JobState::Skipped;
  skipped.note = L"Skipped: the destination exists.";
  // The state word is padded to eight characters. A failed job shows only its first error.
  EXPECT_EQ(JobLine(ok), L"OK      C:\\a.wav -> D:\\a.wav");
  EXPECT_EQ(JobLine(bad), L"FAILED  C:\\b.wav: Error: one");
  EXPECT_EQ(JobLine(skipped), L"SKIPPED C:\\c.wav: Skipped: the destination exists.");
  // Each failed source is followed by all of its errors, indented four spaces, with CR LF. The
  // text is empty when nothing failed.
  EXPECT_EQ(FailuresText({ok, bad, skipped}), L"C:\\b.wav\r\n    Error: one\r\n    Error: two\r\n");
  EXPECT_EQ(FailuresText({ok}), L"");
}

TEST(TunemillFreeze, SilentWatchdogThenStallThenGrace) {
  FreezeLimits limits;
  limits.watchdogMs = 10000;
  limits.stallMs = 60000;
  limits.graceMs = 3000;
  clFreezeWatch watch;
  watch.Start(1000);
  // Started at 1000 with a 10000 ms limit, the watchdog counts as silent from 11000 on, not at
  // 10999.
  EXPECT_EQ(watch.Verdict(10999, limits), FreezeVerdict::Alive);
  EXPECT_EQ(watch.Verdict(11000, limits), FreezeVerdict::WatchdogSilent);
  // Watchdog signals every 50 ms keep it alive, but with no work since 1000 it stalls at 1000 +
  // 60000.
  for (uint64_t t = 1000; t <= 60950; t += 50) watch.WatchdogSeen(t);  // alive, but no work
  EXPECT_EQ(watch.Verdict(60999, limits), FreezeVerdict::Alive);
  EXPECT_EQ(watch.Verdict(61000, limits), FreezeVerdict::Stalled);
  watch.WorkSeen(61000);
  EXPECT_EQ(watch.Verdict(61000, limits), FreezeVerdict::Alive);
  limits.stallMs = 0;  // never
  // All limits at zero turn every check off.
  EXPECT_EQ(watch.Verdict(200000 - 1, FreezeLimits{0, 0, 0}), FreezeVerdict::Alive);

  clStopSequence stop;
  // Without any quit there is no grace to end. The first quit at 5000 plus 3000 of grace ends at
  // 8000, not at 7999.
  EXPECT_FALSE(stop.GraceOver(100000, limits));
  stop.QuitSent(5000);
  stop.QuitSent(6000);  // the first quit counts
  EXPECT_FALSE(stop.GraceOver(7999, limits));
  EXPECT_TRUE(stop.GraceOver(8000, limits));
}

TEST(TunemillOptions, ReadsTheCommandLine) {
  TunemillOptions o = ParseTunemillOptions(
      L"\"C:\\p\\Tunemill.exe\" -list_to_conv=\"C:\\t\\TVX1.tmp\" -silent -format=WAVE -outdir=\"D:\\o u t\""
      L" -exists=replace -engines=4 -watchdog_ms=2000 -stall_ms=0 -grace_ms=500");
  EXPECT_TRUE(o.hasList);
  EXPECT_EQ(o.listFile, L"C:\\t\\TVX1.tmp");
  EXPECT_TRUE(o.silent);
  EXPECT_EQ(o.format, L"WAVE");
  EXPECT_TRUE(o.hasOutFolder);
  EXPECT_EQ(o.outFolder, L"D:\\o u t");
  EXPECT_EQ(o.policy, ExistsPolicy::Replace);
  EXPECT_EQ(o.engines, 4);
  EXPECT_EQ(o.watchdogMs, 2000);
  EXPECT_EQ(o.stallMs, 0);
  EXPECT_EQ(o.graceMs, 500);
  EXPECT_TRUE(o.errors.empty());

  // The suite's own form: only the list.
  o = ParseTunemillOptions(L"\"C:\\p q\\Tunemill.exe\" -list_to_conv=\"C:\\t\\a b.tmp\"");
  EXPECT_EQ(o.listFile, L"C:\\t\\a b.tmp");
  EXPECT_FALSE(o.silent);
  EXPECT_FALSE(o.hasFormat);
  EXPECT_EQ(o.engines, 0);

  // Each bad value, engines 0, an unknown policy word and a non-number, adds one error.
  o = ParseTunemillOptions(L"Tunemill.exe -engines=0 -exists=always -grace_ms=soon");
  EXPECT_EQ(o.errors.size(), 3u);
  EXPECT_FALSE(o.hasList);
  // A first value of 0 takes the second, 0 and 0 give 1, and 500 is held to 64.
  EXPECT_EQ(EngineCount(0, 2), 2);
  EXPECT_EQ(EngineCount(3, 2), 3);
  EXPECT_EQ(EngineCount(0, 0), 1);
  EXPECT_EQ(EngineCount(500, 2), 64);
}
