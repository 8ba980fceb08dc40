/*
 * Execute takes the steps in a fixed order: LoadCodecs, Plan for the destination, then
 * RunRawPassThrough when the encoder reads the source itself, or else LoadDspEffects and Convert,
 * and after either path one shared cleanup block. info_ is the single record handed to the
 * plug-ins; it points into stream_, writePath_, codecCommandLine_ and the tag block, so those
 * members must stay unchanged while a plug-in may read them. A failing step raises the flag and
 * returns, and the later steps test Failed() rather than unwinding.
 */
#include "TvConversionRun.h"

#include "IDTagWriter.h"
#include "TvCommunicate.h"
#include "TvCrashGuard.h"
#include "TvFileSystem.h"
#include "TvPath.h"
#include "TvProgress.h"
#include "TvRegionalSettings.h"
#include "TvRendermill.h"
#include "TvTrace.h"
#include "clTvDSP.h"

namespace {

// Passed as the function argument of the trace and report calls below.
const char kRunFunction[] = "TvRendermill::TvRendermill";
const char kPriorityFunction[] = "TvRendermill::SetConversionPriority";
const char kCloseFunction[] = "TvRendermill::CloseDecoder";

const wchar_t kBanner[] = L"Rendermill - Tonvera audio conversion engine";

// PauseMs gives -1 for no pause, so Sleep is skipped; 0 still calls Sleep(0), which gives up the
// rest of the time slice.
void Pause(const tv::clPauseTable& pauses) {
  const int ms = pauses.PauseMs();
  if (ms >= 0) Sleep(DWORD(ms));
}

}  // namespace

// stream_ and info_ are value-initialized, so a plug-in sees zeroed records until OpenDecoder and
// Convert fill them.
clConversionRun::clConversionRun(TvRendermill& engine)
    : engine_(engine),
      handles_(&engine.MessageHandles()),
      parent_(engine.ParentMessages()),
      standardInput_(engine.IsStandardInputSource()),
      stream_(),
      info_() {}

clConversionRun::~clConversionRun() = default;

// The flag lives in the engine, so Failed sees every Fail of this run as well as anything else
// that raised it.
bool clConversionRun::Failed() const { return engine_.ErrorFlag() != 0; }
void clConversionRun::Fail() { engine_.RaiseErrorFlag(); }
void clConversionRun::Console(const std::wstring& text, bool lineEnd) { parent_.ConsoleText(text, lineEnd); }
void clConversionRun::TraceLine(const std::wstring& text) { tv::Trace(text, handles_); }
std::wstring clConversionRun::DspFolder() const { return tv::FolderOfModule(nullptr) + L"DSPs\\"; }

// The same two steps the block loop takes at the top of each pass.
void clConversionRun::KeepAlive() {
  watchdog_.Signal();
  engine_.FlushMessages();
}

bool clConversionRun::QuitRequested() { return tv::QuitRequested(engine_.QuitEvent()); }
void clConversionRun::SendAction(const std::wstring& text) { parent_.SendTvxMessage(text); }

void clConversionRun::CountRenderedBytes(uint64_t bytes) {
  tv::WriteRenderByteCounter(engine_.SharedByteCounter(), static_cast<uint32_t>(bytes));
}

// info_ stays one record for the whole run; only the flag is refreshed before each hand-out.
TvConversionInfo* clConversionRun::ConversionInfo() {
  info_.errorFlag = engine_.ErrorFlag();  // plug-ins see the flag as it stands
  return &info_;
}

void clConversionRun::Execute() {
  // Plug-ins run only inside this call: a fault in one still ends the run
  // with an error line and without a temporary output left behind.
  const clCrashGuardScope crashGuard(engine_.ErrorOutput(), engine_.IsCommandFileMode());

  Console(L"");
  Console(kBanner);
  Console(L"");
  // Started before any plug-in is loaded and stopped only after every plug-in object is released.
  watchdog_.Start(engine_.WatchdogEvent());

  // The handler and decoder are made anew for each Execute; the encoder is made in LoadCodecs.
  handler_.reset(new clTvCodecHandler());
  decoder_.reset(new clTvDecoder());
  Console(L"Encoding: " + engine_.CodecName());
  Console(L"Audio Source: " + (standardInput_ ? std::wstring(L"Standard Input") : engine_.SourcePath()));
  Console(L"Audio Destination: " + engine_.DestinationPath());
  if (!engine_.DspEffects().empty()) {
    std::wstring names;
    for (const TvDspEffectEntry& entry : engine_.DspEffects()) names += (names.empty() ? L"" : L", ") + entry.name;
    Console(L"DSP Effects: " + names);
  }
  parent_.ShowProgressScale();

  // When a codec cannot be loaded, the run goes straight to the cleanup block with the flag
  // already raised.
  if (LoadCodecs()) {
    // An encoder that reads the source itself may write its output as soon as
    // it is asked: it is told the path the engine will move, so an existing
    // destination is not written over before the run succeeded.
    if (!destination_.Plan(engine_.DestinationPath(), handles_)) {
      Fail();
    } else if (encoder_->GetSendRawUnCompressed(engine_.SourcePath().c_str(), codecCommandLine_.c_str(),
                                                destination_.WritePath().c_str()) != 0) {
      RunRawPassThrough();
    } else {
      LoadDspEffects();
      Convert();
      for (TvDspEffectEntry& entry : engine_.DspEffects()) entry.wrapper.reset();  // libraries unloaded
    }
  }

  engine_.FlushMessages();
  // Drops whatever file the non-live rendering left, on success and on failure alike.
  renderer_.Discard();
  // The parent tells failure by error lines alone: a failure that brought
  // none with it (a plug-in refusing a call silently, a quit request) gets one.
  if (Failed() && !parent_.Failed()) {
    tv::ReportError(QuitRequested() ? L"Error: Conversion stopped on request." : L"Error: Conversion failed.",
                    handles_);
    engine_.FlushMessages();
  }

  std::wstring completion;
  // Only Convert measures time, so a successful raw pass-through prints an empty console line
  // here.
  if (elapsedMeasured_ && elapsedMs_ != 0) {
    completion = tv::CompletionText(elapsedMs_, speed_, tv::LoadRegionalSettings());
    TraceLine(completion);
  }
  Console(Failed() ? std::wstring(L"Conversion Failed.") : completion);

  engine_.FlushMessages();
  // The plug-in objects go before the temporary output is discarded, so their files are closed
  // first.
  decoder_.reset();
  handler_.reset();
  encoder_.reset();
  watchdog_.Stop();
  destination_.DiscardTemporary();  // only a failed run still has one
}

// With standard input no decoder is looked up. A batch id of 0 is never passed on to the plug-ins.
bool clConversionRun::LoadCodecs() {
  const int32_t batchId = engine_.BatchId();
  if (!standardInput_) {
    if (!handler_->FindDecoder(engine_.SourcePath(), *decoder_, handles_)) {
      tv::ReportError(L"Error: Unable to load decoder for file type '" + tv::PathExtension(engine_.SourcePath()) +
                          L"', codec not installed? visit 'Codexhub'.",
                      handles_);
      Fail();
      return false;
    }
    if (batchId != 0) decoder_->SetBatchID(batchId);
  }
  encoder_.reset(new clTvEncoder());
  if (!handler_->LoadEncoder(engine_.CodecName(), *encoder_, handles_)) {
    tv::ReportError(L"Error: Unable to load encoder '" + engine_.CodecName() + L"'.", handles_);
    Fail();
    return false;
  }
  if (batchId != 0) encoder_->SetBatchID(batchId);
  // Kept in a member because info_ and the encoder receive pointers into this text.
  codecCommandLine_ = engine_.StripRendermillCmds();
  return true;
}

// The decoder is opened only to inspect: its description, tags and properties fill info_ before it
// is closed again, and the encoder does the reading.
void clConversionRun::RunRawPassThrough() {
  if (!OpenDecoder(TV_OPEN_INSPECT)) return;
  SetConversionPriority();
  tags_.Build(engine_, stream_.tagBlock, stream_.tagBlockSize);
  if (!CloseDecoder()) Fail();

  // The encoder reads the source itself, but it still writes a temporary file
  // when the destination exists (the path it was told when asked): a failure
  // must not cost the old file.
  destination_.Prepare();
  writePath_ = destination_.WritePath();
  info_.sourcePath = stream_.sourcePath;
  info_.outputPath = writePath_.c_str();
  info_.codecCommandLine = codecCommandLine_.c_str();
  info_.description = &stream_.description;
  info_.tagBlock = static_cast<const BYTE*>(tags_.BlockData());
  info_.tagBlockSize = tags_.BlockSize();
  info_.propertyBlock = stream_.propertyBlock;
  info_.propertyBlockSize = stream_.propertyBlockSize;
  // A refusal still goes on to destroy the instance and to ReplaceDestination, which then drops
  // the output because the run has failed.
  if (!encoder_->BeginConversion(ConversionInfo())) Fail();

  // Nothing more is asked of this encoder; its instance goes now so that its
  // output is closed before it replaces the destination.
  encoder_->DestroyInstance();
  ReplaceDestination();
}

void clConversionRun::LoadDspEffects() {
  std::vector<TvDspEffectEntry>& effects = engine_.DspEffects();
  const int32_t batchId = engine_.BatchId();
  // Walks backwards so that erasing entry i shifts only entries already visited; with three
  // effects, erasing index 2 and then 1 leaves index 0 where it was.
  for (size_t i = effects.size(); i-- > 0;) {
    TvDspEffectEntry& entry = effects[i];
    entry.wrapper = std::make_shared<clTvDSP>();  // stays unloaded when the effect cannot be had
    entry.live = false;
    const std::wstring path = DspFolder() + entry.name + L".dll";
    // A separate instance only answers whether the effect is live for its settings, and it goes at
    // the end of this pass.
    clTvDSP scratch;
    // An effect name is a file name inside the DSP folder, never a path.
    if (!clTvCodecHandler::IsPlainCodecName(entry.name) || !scratch.Load(path.c_str()) || !scratch.Create(handles_)) {
      tv::ReportError(L"Error: Unable to load DSP effect '" + entry.name + L"'.", handles_);
      continue;
    }
    entry.live = scratch.GetIsLive(entry.settings.c_str()) != 0;
    // An effect whose own instance cannot be loaded is removed from the list without an error
    // line.
    if (!entry.wrapper->Load(path.c_str()) || !entry.wrapper->Create(handles_)) {
      effects.erase(effects.begin() + std::ptrdiff_t(i));
      continue;
    }
    if (batchId != 0) entry.wrapper->SetBatchID(batchId);
  }
}

bool clConversionRun::OpenDecoder(int openFlags) {
  // Reset so that nothing from an earlier open carries over into this one.
  stream_ = TvStreamInfo();
  bool opened = false;
  if (standardInput_) {
    stdInput_.reset(new clStdInputSource());
    opened = stdInput_->Open(engine_, stream_, handles_);
  } else {
    // The record holds only a raw pointer, so the text lives in sourcePath_ for as long as the
    // record is used.
    sourcePath_ = engine_.SourcePath();
    stream_.sourcePath = sourcePath_.c_str();
    stream_.openFlags = openFlags;
    opened = decoder_->Open(&stream_) != 0;
    stream_.sourcePath = sourcePath_.c_str();  // the record's path is ours, whatever the plug-in did
  }
  decoderOpen_ = opened;
  if (!opened) {
    Fail();
    // Flushing first lets an error line the plug-in already sent count, so no second line is
    // added.
    engine_.FlushMessages();
    if (!parent_.Failed()) tv::ReportError(L"Error: Unable to open '" + engine_.SourcePath() + L"'.", handles_);
  }
  return opened;
}

bool clConversionRun::CloseDecoder() {
  // Closing standard input cannot fail; only the decoder's close result can fail the run.
  if (standardInput_) {
    clTraceScope scope(handles_, kCloseFunction);
    if (stdInput_) stdInput_->Close();
    decoderOpen_ = false;
    return true;
  }
  decoderOpen_ = false;
  return decoder_->Close(ConversionInfo()) != 0;
}

void clConversionRun::SetConversionPriority() {
  std::wstring value;
  if (!engine_.GetOption(L"priority", value) || value.empty()) return;
  tv::Trace(L"Setting Priority: " + value, handles_, kPriorityFunction);
  // Normal is set explicitly, so a value such as "realtime", which PriorityFromOption maps to
  // Normal, resets both priorities while the encoder still receives the text as written.
  int threadPriority = THREAD_PRIORITY_NORMAL;
  DWORD priorityClass = NORMAL_PRIORITY_CLASS;
  switch (tv::PriorityFromOption(value)) {
    case tv::ConversionPriority::Low:
      threadPriority = THREAD_PRIORITY_BELOW_NORMAL;
      break;
    case tv::ConversionPriority::Idle:
      threadPriority = THREAD_PRIORITY_IDLE;
      priorityClass = IDLE_PRIORITY_CLASS;
      break;
    case tv::ConversionPriority::High:
      threadPriority = THREAD_PRIORITY_ABOVE_NORMAL;
      break;
    case tv::ConversionPriority::Normal:
      break;
  }
  SetThreadPriority(GetCurrentThread(), threadPriority);
  SetPriorityClass(GetCurrentProcess(), priorityClass);
  encoder_->SetPriority(value.c_str());
}

void clConversionRun::Relay(const wchar_t* hook) {
  // With standard input there is no decoder to take part; the last argument tells the plug-ins
  // whether the run still stands.
  TvRelayCommunicate(hook, standardInput_ ? nullptr : decoder_.get(), encoder_.get(), !Failed(), handles_);
}

void clConversionRun::Convert() {
  Relay(TV_HOOK_BEFORE_OPEN);
  // Asked before the decoder opens; only a decoder source has this setting.
  if (!standardInput_ && encoder_->GetNeedHQAudio(codecCommandLine_.c_str()) != 0)
    decoder_->SetDecodeAsHighestQuality();
  if (!OpenDecoder(TV_OPEN_CONVERT)) return;
  SetConversionPriority();

  const std::wstring& destination = engine_.DestinationPath();
  // A failure here closes the decoder and returns before any timing, so no completion text
  // follows.
  if (!destination_.Prepare(destination, handles_)) {
    Fail();
    CloseDecoder();
    return;
  }
  writePath_ = destination_.WritePath();
  // Built after the open, from the tag block the source provided.
  tags_.Build(engine_, stream_.tagBlock, stream_.tagBlockSize);

  info_.sourcePath = stream_.sourcePath;
  info_.outputPath = writePath_.c_str();
  info_.codecCommandLine = codecCommandLine_.c_str();
  info_.description = &stream_.description;
  info_.tagBlock = static_cast<const BYTE*>(tags_.BlockData());
  info_.tagBlockSize = tags_.BlockSize();
  info_.propertyBlock = stream_.propertyBlock;
  info_.propertyBlockSize = stream_.propertyBlockSize;
  info_.errorFlag = engine_.ErrorFlag();

  std::vector<TvDspEffectEntry>& effects = engine_.DspEffects();
  // After this call renderer_.Rendered() decides whether DecodeAudioBlock reads the render file. A
  // failure raises the flag, yet the encoder still begins, and the block loop is then skipped.
  if (!renderer_.HandleNonLiveDSPs(effects, stream_.description, engine_.QuitEventName(), *this, handles_)) Fail();

  SendAction(tv::EncodingAction(destination));
  // Every active live effect is begun even after an earlier one failed.
  for (TvDspEffectEntry& entry : effects) {
    if (entry.active && entry.live && !entry.wrapper->BeginConversion(ConversionInfo(), entry.settings.c_str()))
      Fail();
  }
  // A refusal drops the output at once and skips the block loop and the end calls.
  if (!encoder_->BeginConversion(ConversionInfo())) {
    Fail();
    destination_.Finish(false, handles_);
    return;
  }

  Relay(TV_HOOK_BEFORE_ENCODING);
  TraceLine(L"Encoding To: " + engine_.CodecName());
  TraceLine(L"Encoder Cmd Line: " + codecCommandLine_);
  if (!effects.empty()) {
    TraceLine(L"DSP Effects:");
    for (const TvDspEffectEntry& entry : effects)
      TraceLine(L"    " + entry.name + (entry.live ? L"" : L" (non-live)") + L": " + entry.settings);
  }
  TraceLine(L"");

  // The measured time covers the block loop and the trace lines around it, not loading or opening.
  const ULONGLONG start = GetTickCount64();
  TraceLine(L"============= CONVERSION BEGIN =============");
  if (!Failed()) BlockLoop();
  TraceLine(L"============= CONVERSION END =============");
  elapsedMs_ = int64_t(GetTickCount64() - start);
  elapsedMeasured_ = true;

  Relay(TV_HOOK_END_ENCODING);
  parent_.EndProgressLine();
  engine_.FlushMessages();
  // Example: a 180000 ms source converted in 12000 ms gives 15, shown as "x15".
  speed_ = tv::RealtimeSpeed(stream_.description.lengthMs, elapsedMs_);

  // A quit request seen after the loop fails the run even when the loop ended on its last block.
  if (!CloseDecoder()) Fail();
  if (QuitRequested()) Fail();
  for (TvDspEffectEntry& entry : effects) {
    if (entry.live && !entry.wrapper->EndConversion(ConversionInfo())) Fail();
  }
  // EndConversion may set this; it is cleared when the engine writes no tags or the destination is
  // ignored, and a nonzero value makes FinishFile write the tag block into the moved file.
  encoderWritesTags_ = 0;
  if (!encoder_->EndConversion(ConversionInfo(), &encoderWritesTags_)) Fail();
  if (!engine_.WritesTags() || destination_.IsIgnored()) encoderWritesTags_ = 0;

  FinishFile();

  Relay(TV_HOOK_AFTER_CONVERSION);
  // Every effect, live or not, gets this call, and it comes after the destination was replaced or
  // dropped.
  for (TvDspEffectEntry& entry : effects) {
    if (!entry.wrapper->AfterConversion(ConversionInfo())) Fail();
  }
}

bool clConversionRun::DecodeAudioBlock(TvAudioBlock& block) {
  // When stdInput_ is missing the read fails, and the loop then fails the run.
  if (renderer_.Rendered()) return renderer_.Source().NextBlock(block, byteTotal_);
  if (standardInput_) return stdInput_ && stdInput_->NextBlock(block, byteTotal_);
  return decoder_->DecodeBlock(&block) != 0;
}

void clConversionRun::BlockLoop() {
  std::vector<TvDspEffectEntry>& effects = engine_.DspEffects();
  tv::clPauseTable pauses;
  // A new pause table per loop, so the pauses always begin after audio.
  while (!QuitRequested()) {
    watchdog_.Signal();
    engine_.FlushMessages();

    TvAudioBlock block = {};
    if (!DecodeAudioBlock(block)) {
      Fail();
      break;
    }
    if (block.actionText) parent_.ShowInputAction(block.actionText);

    // A block with no data pointer or a non-positive size counts as empty.
    int32_t size = block.data && block.dataSize > 0 ? block.dataSize : 0;
    const bool last = block.lastBlock != 0;
    // An empty block that is not the last one sends nothing onward and only lengthens the pause.
    if (size > 0 || last) {
      // For 16-bit stereo nBlockAlign is 4, so a 1003-byte block ends the run mid-stream and
      // becomes 1000 bytes at the end.
      const tv::SampleCheck samples = tv::CheckWholeSamples(size, block.format.Format.nBlockAlign, last);
      if (samples == tv::SampleCheck::MidStream) {
        tv::ReportError(L"Error: Audio data contains incomplete samples mid-stream.", handles_);
        Fail();
        break;
      }
      if (samples == tv::SampleCheck::CutAtEnd) {
        block.dataSize = size;
        tv::ReportInformation(L"Information: Audio data contains incomplete samples at end.", handles_,
                              kRunFunction);
      }

      parent_.ReportProgress(tv::PercentDone(block.positionMs, stream_.description.lengthMs));

      // Cleared before the effects and the encoder see the block, so any text found after
      // EncodeBlock came from the output side.
      block.actionText = nullptr;
      bool effectFailed = false;
      // Every active live effect gets the block before a failure is acted on.
      for (TvDspEffectEntry& entry : effects) {
        if (entry.active && entry.live && !entry.wrapper->PassAudioBlock(&block)) effectFailed = true;
      }
      if (effectFailed) {
        Fail();
        break;
      }
      if (!encoder_->EncodeBlock(&block)) {
        Fail();
        break;
      }
      if (block.actionText) parent_.ShowOutputAction(block.actionText);

      // Counts the size after any cut at the end, so the counter holds whole samples only.
      byteTotal_ += uint64_t(size);
      tv::WriteByteCounter(engine_.SharedByteCounter(), byteTotal_);
      pauses.AfterAudio();
    } else {
      pauses.AfterEmptyBlock();
    }
    Pause(pauses);
    // The last block still gets its pause before the loop ends.
    if (last || Failed()) break;
  }
}

bool clConversionRun::ReplaceDestination() {
  // Errors the plug-ins reported while finishing must count before the
  // output may replace anything.
  engine_.FlushMessages();
  // A quit that came before the move stops the run: the old file stays, so
  // the run must not pass for a success. One after the move changes nothing.
  if (QuitRequested()) Fail();
  // Finish moves the output over the destination when passed true and drops it when passed false.
  if (destination_.Finish(!Failed(), handles_)) return true;
  Fail();
  return false;
}

void clConversionRun::FinishFile() {
  if (!ReplaceDestination()) return;
  // info_ stores a raw pointer, so the final path is kept in writePath_ for the AfterConversion
  // calls that follow.
  writePath_ = destination_.Destination();
  info_.outputPath = writePath_.c_str();

  if (encoderWritesTags_ != 0 && !Failed()) {
    const std::wstring& destination = engine_.DestinationPath();
    SendAction(tv::WritingTagsAction(destination));
    clParentMessages& parent = parent_;
    // Captures the parent by reference; the lambda is only used during the IDTagWriter call below.
    const tv::ConsoleWriter console = [&parent](const std::wstring& text, bool lineEnd) {
      parent.ConsoleText(text, lineEnd);
    };
    if (!tv::IDTagWriter(destination, tags_.BlockData(), tags_.BlockSize(), handles_, console)) Fail();
  }
}
