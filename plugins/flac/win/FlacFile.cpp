/*
 * Opens FLAC files by wide path as buffered C streams, gives libFLAC I/O callbacks over them, and
 * rewrites a file's tags through a metadata chain. rewriteFlacTags reads the chain, builds the
 * current tags from the first comment block and every picture block, and lets the caller edit a
 * copy. When the copy differs, it replaces those blocks and writes the chain, either in place into
 * padding or through a sibling temporary file that then replaces the original.
 */
#include "FlacFile.h"

#include <FLAC/metadata.h>
#include <windows.h>

#include <vector>

#include "FlacMetadata.h"
#include "Win32File.h"

namespace tvf {

namespace {
std::size_t readCb(void* p, std::size_t size, std::size_t n, FLAC__IOHandle h) {
  return std::fread(p, size, n, static_cast<std::FILE*>(h));
}
std::size_t writeCb(const void* p, std::size_t size, std::size_t n, FLAC__IOHandle h) {
  return std::fwrite(p, size, n, static_cast<std::FILE*>(h));
}
// 64-bit seek and tell keep offsets past 2 GB working.
int seekCb(FLAC__IOHandle h, FLAC__int64 offset, int whence) {
  return _fseeki64(static_cast<std::FILE*>(h), offset, whence);
}
FLAC__int64 tellCb(FLAC__IOHandle h) { return _ftelli64(static_cast<std::FILE*>(h)); }
int eofCb(FLAC__IOHandle h) { return std::feof(static_cast<std::FILE*>(h)); }
int closeCb(FLAC__IOHandle h) { return std::fclose(static_cast<std::FILE*>(h)); }

std::wstring quoted(const std::wstring& path) { return L"'" + path + L"'"; }

std::wstring chainError(FLAC__Metadata_Chain* chain) {
  FLAC__Metadata_ChainStatus s = FLAC__metadata_chain_status(chain);
  return tvw::widen(FLAC__Metadata_ChainStatusString[s]);
}

struct ChainDelete {
  void operator()(FLAC__Metadata_Chain* c) const { FLAC__metadata_chain_delete(c); }
};
struct IteratorDelete {
  void operator()(FLAC__Metadata_Iterator* i) const { FLAC__metadata_iterator_delete(i); }
};
}  // namespace

StdFile openStdFile(const std::wstring& path, const wchar_t* mode) {
  StdFile file(_wfopen(path.c_str(), mode));
  // The C library's 4 KB buffer would make a system call of every few
  // frames; under Wine each costs far more than the copy.
  if (file) std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 20);
  return file;
}

FLAC__IOCallbacks stdFileCallbacks() {
  FLAC__IOCallbacks cb;
  cb.read = readCb;
  cb.write = writeCb;
  cb.seek = seekCb;
  cb.tell = tellCb;
  cb.eof = eofCb;
  cb.close = closeCb;
  return cb;
}

bool rewriteFlacTags(const std::wstring& path, const std::function<void(tvw::TagList&)>& edit,
                     const tvw::PluginReport& report, const char* function) {
  StdFile source = openStdFile(path, L"rb");
  if (!source) {
    report.error(L"Error: FLAC: unable to open " + quoted(path) + L": " + tvw::lastErrorText() + L".", function);
    return false;
  }
  std::unique_ptr<FLAC__Metadata_Chain, ChainDelete> chain(FLAC__metadata_chain_new());
  std::unique_ptr<FLAC__Metadata_Iterator, IteratorDelete> it(FLAC__metadata_iterator_new());
  if (!chain || !it) return false;
  FLAC__IOCallbacks cb = stdFileCallbacks();
  if (!FLAC__metadata_chain_read_with_callbacks(chain.get(), source.get(), cb)) {
    report.error(L"Error: FLAC: " + quoted(path) + L" cannot be read: " + chainError(chain.get()) + L".", function);
    return false;
  }

  // The tags as they are, and where the comment block sits.
  FLAC__StreamMetadata* comments = nullptr;
  // Pointers to blocks owned by the chain; they are used only before those blocks are deleted
  // below.
  std::vector<const FLAC__StreamMetadata*> pictures;
  FLAC__metadata_iterator_init(it.get(), chain.get());
  // A do/while loop, because the iterator starts on STREAMINFO, which is always there; only the
  // first comment block is taken.
  do {
    FLAC__StreamMetadata* m = FLAC__metadata_iterator_get_block(it.get());
    if (m->type == FLAC__METADATA_TYPE_VORBIS_COMMENT && !comments) comments = m;
    if (m->type == FLAC__METADATA_TYPE_PICTURE) pictures.push_back(m);
  } while (FLAC__metadata_iterator_next(it.get()));
  tvw::TagList old = tagsFromBlocks(comments, pictures);
  tvw::TagList tags = old;
  edit(tags);
  // An edit that changes nothing leaves the file untouched and still counts as success.
  if (tags == old) return true;  // nothing to change: the file stays as it is

  // New blocks: the comment block keeps its vendor string; the pictures are
  // replaced; everything else (seek table, application blocks) stays.
  MetadataBlock newComments(comments ? FLAC__metadata_object_clone(comments) : nullptr);
  // A file without a comment block gets a fresh one.
  if (!newComments) newComments = newCommentBlock({});
  std::vector<MetadataBlock> newPictures = newPictureBlocks(tags);
  if (!newComments || !fillCommentBlock(newComments.get(), tags)) {
    report.error(L"Error: FLAC: out of memory writing the tags of " + quoted(path) + L".", function);
    return false;
  }
  FLAC__metadata_iterator_init(it.get(), chain.get());
  // Starting with next skips STREAMINFO. Passing false removes a block without leaving padding in
  // its place; after the step back, the next call reaches the block that followed the deleted one.
  while (FLAC__metadata_iterator_next(it.get())) {
    FLAC__MetadataType t = FLAC__metadata_iterator_get_block_type(it.get());
    if (t == FLAC__METADATA_TYPE_VORBIS_COMMENT || t == FLAC__METADATA_TYPE_PICTURE) {
      FLAC__metadata_iterator_delete_block(it.get(), false);  // steps back to the previous block
    }
  }
  FLAC__metadata_iterator_init(it.get(), chain.get());  // at STREAMINFO
  // Insertion moves the iterator onto the new block, so each picture lands after the one before
  // it, in tag order.
  if (!FLAC__metadata_iterator_insert_block_after(it.get(), newComments.get())) return false;
  newComments.release();  // the chain owns it now
  for (auto& p : newPictures) {
    // On failure, the blocks not yet inserted are still owned by newPictures and are freed with
    // it.
    if (!FLAC__metadata_iterator_insert_block_after(it.get(), p.get())) return false;
    p.release();
  }
  // All padding at the end, as one block the new tags can grow into.
  FLAC__metadata_chain_sort_padding(chain.get());

  // With padding allowed, false means the new metadata fits the old space and the file can be
  // written in place.
  if (!FLAC__metadata_chain_check_if_tempfile_needed(chain.get(), true)) {
    // The read handle is closed before the file is opened again for update.
    source.reset();
    StdFile file = openStdFile(path, L"r+b");
    if (!file) {
      report.error(L"Error: FLAC: unable to open " + quoted(path) + L" for writing tags: " + tvw::lastErrorText() +
                       L".",
                   function);
      return false;
    }
    if (!FLAC__metadata_chain_write_with_callbacks(chain.get(), true, file.get(), cb)) {
      report.error(L"Error: FLAC: writing tags to " + quoted(path) + L" failed: " + chainError(chain.get()) + L".",
                   function);
      return false;
    }
    // The 1 MB buffer may still hold part of the write, and a failed flush is the only sign of
    // that.
    if (std::fflush(file.get()) != 0) {
      report.error(L"Error: FLAC: writing tags to " + quoted(path) + L" failed (disk full?).", function);
      return false;
    }
    return true;
  }

  std::wstring temp = tvw::siblingTempPath(path);
  StdFile out = openStdFile(temp, L"w+b");
  if (!out) {
    report.error(L"Error: FLAC: unable to create " + quoted(temp) + L" for writing tags: " + tvw::lastErrorText() +
                     L".",
                 function);
    return false;
  }
  // Metadata from the chain and the audio copied from source go into the temporary file.
  bool ok = FLAC__metadata_chain_write_with_callbacks_and_tempfile(chain.get(), true, source.get(), cb, out.get(), cb);
  // The chain status is taken before the flush.
  std::wstring why = ok ? std::wstring() : chainError(chain.get());
  ok = std::fflush(out.get()) == 0 && ok;
  // Both files are closed before the copy is moved over the original.
  out.reset();
  source.reset();
  if (!ok) {
    // A failed or partial copy is removed, leaving the original as it was.
    DeleteFileW(temp.c_str());
    report.error(L"Error: FLAC: writing tags to " + quoted(path) + L" failed: " +
                     (why.empty() ? std::wstring(L"disk full?") : why) + L".",
                 function);
    return false;
  }
  if (!tvw::replaceFile(temp, path)) {
    // The error text is read before DeleteFileW can change it.
    std::wstring reason = tvw::lastErrorText();
    DeleteFileW(temp.c_str());
    report.error(L"Error: FLAC: unable to replace " + quoted(path) + L" with its retagged copy: " + reason + L".",
                 function);
    return false;
  }
  return true;
}

}  // namespace tvf
