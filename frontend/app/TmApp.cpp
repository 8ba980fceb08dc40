/*
 * Starts Tunemill. RunTunemill parses the command line, takes over the list file, and then fills a
 * RunSetup with the engine path, the installed encoders, the processor count, the resolved choices
 * and the freeze limits. The setup goes either to the window or to RunHeadless, which polls a
 * clConverter until every job has ended and prints one line per job and a summary. A usage or list
 * problem returns 2, as does a missing encoder in a headless run.
 */
#include "TmApp.h"

#include "TmFiles.h"
#include "TmListFile.h"
#include "TvCodePage.h"
#include "TvString.h"
#include "frmTunemill.h"

namespace tunemill {

namespace {

// Headless output: standard output when it is redirected, else the console
// of the parent, when there is one.
class clConsoleOut {
 public:
  clConsoleOut() {
    handle_ = GetStdHandle(STD_OUTPUT_HANDLE);
    // With no usable standard output, the parent's console is attached and written through
    // CONOUT$. Only that opened handle is closed by the destructor, never the standard one.
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
      if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        handle_ = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        owned_ = handle_ != INVALID_HANDLE_VALUE;
      }
    }
  }
  ~clConsoleOut() {
    if (owned_) CloseHandle(handle_);
  }
  void Line(const std::wstring& text) {
    // Without any output the lines are dropped.
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return;
    const std::string bytes = tv::WideToAnsi(text) + "\r\n";
    DWORD written = 0;
    WriteFile(handle_, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  }

 private:
  HANDLE handle_ = nullptr;
  bool owned_ = false;
};

int ProcessorCount() {
  SYSTEM_INFO info = {};
  GetSystemInfo(&info);
  return int(info.dwNumberOfProcessors);
}

}  // namespace

bool TakeOverListFile(const std::wstring& path, std::vector<std::wstring>& files, std::wstring& message) {
  files.clear();
  if (!PathIsFile(path)) {
    message = MissingListMessage(path);
    return false;
  }
  std::string bytes;
  const bool read = ReadWholeFile(path, bytes);
  // The list is ours from here on, whatever it holds.
  RemoveFile(path);
  if (!read) {
    message = UnreadableListMessage(path);
    return false;
  }
  ListReadResult result = ParseListFileBytes(bytes, path);
  if (result.status != ListStatus::Ok) {
    message = result.message;
    return false;
  }
  files = std::move(result.paths);
  return true;
}

const EncoderInfo* FindEncoder(const std::vector<EncoderInfo>& encoders, const std::wstring& name) {
  for (const EncoderInfo& encoder : encoders)
    if (tv::EqualsNoCase(encoder.name, name)) return &encoder;
  return nullptr;
}

StoredChoices ResolveChoices(const TunemillOptions& options, const StoredChoices& stored,
                             const std::vector<EncoderInfo>& encoders) {
  StoredChoices choices = stored;
  if (options.hasFormat) choices.format = options.format;
  if (options.hasOutFolder) {
    // An empty folder given on the command line means writing beside each source.
    choices.besideSource = options.outFolder.empty();
    choices.outputFolder = options.outFolder;
  }
  if (options.hasPolicy) choices.policy = options.policy;
  if (options.engines > 0) choices.engines = options.engines;
  const EncoderInfo* encoder = FindEncoder(encoders, choices.format);
  // A stored format that is not installed falls back to the first encoder, but one named on the
  // command line is kept as written, so RunHeadless reports it missing. A found encoder replaces
  // the name with its own spelling.
  if (!encoder && !options.hasFormat && !encoders.empty()) choices.format = encoders.front().name;
  else if (encoder) choices.format = encoder->name;
  return choices;
}

std::vector<Job> PlanBatch(const RunSetup& setup) {
  BatchChoice choice;
  const EncoderInfo* encoder = FindEncoder(setup.encoders, setup.choices.format);
  // An unknown format gives PlanJobs an empty extension.
  choice.extension = encoder ? encoder->extension : std::wstring();
  choice.folder = setup.choices.besideSource ? std::wstring() : setup.choices.outputFolder;
  choice.policy = setup.choices.policy;
  return PlanJobs(setup.files, choice, [](const std::wstring& path) { return PathIsFile(path); },
                  [](const std::wstring& path) { return FileSize(path); });
}

ConverterSettings ConverterSettingsFor(const RunSetup& setup) {
  ConverterSettings settings;
  settings.engine = setup.engine;
  settings.codec = setup.choices.format;
  settings.engines = EngineCount(setup.choices.engines, setup.processors);
  settings.limits = setup.limits;
  return settings;
}

int RunHeadless(const RunSetup& setup) {
  clConsoleOut out;
  if (!FindEncoder(setup.encoders, setup.choices.format)) {
    out.Line(L"Tunemill: the encoder '" + setup.choices.format + L"' is not installed.");
    return 2;
  }
  clConverter converter;
  // Runs for every ended job, including the skipped ones that Begin reports at once.
  converter.onJobEnded = [&](int job) { out.Line(JobLine(converter.Queue().Jobs()[size_t(job)])); };
  converter.Begin(PlanBatch(setup), ConverterSettingsFor(setup));
  while (!converter.Poll()) Sleep(50);
  const JobCounts counts = converter.Queue().Counts();
  out.Line(SummaryText(counts));
  return counts.failed || counts.stopped ? 1 : 0;
}

int RunTunemill(HINSTANCE instance, const std::wstring& commandLine, int show) {
  const TunemillOptions options = ParseTunemillOptions(commandLine);
  std::wstring problem;
  // Each parse error becomes one line of the message.
  for (const std::wstring& error : options.errors) problem += error + L"\r\n";

  RunSetup setup;
  if (problem.empty()) {
    if (!options.hasList || options.listFile.empty())
      problem = NoListMessage();
    else
      TakeOverListFile(options.listFile, setup.files, problem);
  }
  if (!problem.empty()) {
    if (options.silent) {
      clConsoleOut out;
      out.Line(L"Tunemill: " + problem);
    } else {
      MessageBoxW(nullptr, problem.c_str(), L"Tunemill", MB_OK | MB_ICONERROR);
    }
    return 2;
  }

  const std::wstring folder = ProgramFolder();
  setup.engine = folder + L"Rendermill.exe";
  setup.encoders = ListEncoders(folder);
  setup.processors = ProcessorCount();
  setup.choices = ResolveChoices(options, LoadChoices(), setup.encoders);
  // A negative value means the option was not given, and setup.limits keeps the value it was built
  // with.
  if (options.watchdogMs >= 0) setup.limits.watchdogMs = uint64_t(options.watchdogMs);
  if (options.stallMs >= 0) setup.limits.stallMs = uint64_t(options.stallMs);
  if (options.graceMs >= 0) setup.limits.graceMs = uint64_t(options.graceMs);

  if (options.silent) return RunHeadless(setup);
  return RunWindow(instance, setup, show);
}

}  // namespace tunemill
