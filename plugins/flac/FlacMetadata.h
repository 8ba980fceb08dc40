// The tags of a FLAC file as libFLAC metadata blocks: the VORBIS_COMMENT
// block and the PICTURE blocks to tag elements and back.
#pragma once
#include <FLAC/metadata.h>

#include <memory>
#include <vector>

#include "Pictures.h"
#include "TagList.h"

namespace tvf {

struct MetadataDelete {
  void operator()(FLAC__StreamMetadata* m) const { FLAC__metadata_object_delete(m); }
};
using MetadataBlock = std::unique_ptr<FLAC__StreamMetadata, MetadataDelete>;

// Comments first, then the pictures in file order. Either may be missing.
tvw::TagList tagsFromBlocks(const FLAC__StreamMetadata* comments,
                            const std::vector<const FLAC__StreamMetadata*>& pictures);
// The fields of a PICTURE block; false when it holds no image.
bool pictureFromBlock(const FLAC__StreamMetadata* block, Picture& out);

std::string vendorOf(const FLAC__StreamMetadata* comments);

// The speaker layout a WAVE source had, when the comments keep one; else 0.
std::uint32_t channelMaskOf(const FLAC__StreamMetadata* comments);

// Replaces the tag comments of a VORBIS_COMMENT block (its vendor string
// and the comments about the stream stay).
bool fillCommentBlock(FLAC__StreamMetadata* block, const tvw::TagList& tags);
// New blocks for the tags: the comment block (libFLAC's vendor string; the
// channel mask when not 0) and one PICTURE block per album art element.
// Empty pointers on failure.
MetadataBlock newCommentBlock(const tvw::TagList& tags, std::uint32_t channelMask = 0);
std::vector<MetadataBlock> newPictureBlocks(const tvw::TagList& tags);

}  // namespace tvf
