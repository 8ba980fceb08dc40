/*
 * Converts between libFLAC metadata blocks and tag lists. Reading turns the VORBIS_COMMENT entries
 * into tags through tagsFromComments and adds one album art element per PICTURE block. Writing
 * rebuilds a comment block's entries from the tags while keeping the stream fields, and builds
 * PICTURE blocks from album art elements. New blocks are held in MetadataBlock, so libFLAC's
 * delete frees them when a step fails.
 */
#include "FlacMetadata.h"

#include <string>

#include "Pictures.h"
#include "TextCodec.h"
#include "VorbisTags.h"

namespace tvf {

namespace {
// (1 << 24) - 4096 = 16773120 bytes, which leaves 4096 bytes under the 24-bit length limit of a
// FLAC metadata block.
constexpr std::size_t kLargestPicture = (1u << 24) - 4096;
}

tvw::TagList tagsFromBlocks(const FLAC__StreamMetadata* comments,
                            const std::vector<const FLAC__StreamMetadata*>& pictures) {
  tvw::TagList tags;
  if (comments && comments->type == FLAC__METADATA_TYPE_VORBIS_COMMENT) {
    const auto& vc = comments->data.vorbis_comment;
    std::vector<std::string> texts;
    for (FLAC__uint32 i = 0; i < vc.num_comments; ++i) {
      const auto& entry = vc.comments[i];
      // Entries with a null pointer are skipped; each text is taken by its stated length.
      if (entry.entry) texts.emplace_back(reinterpret_cast<const char*>(entry.entry), entry.length);
    }
    tags = tagsFromComments(texts);
  }
  // Pictures are numbered from 1 in block order, counting only the blocks that hold an image.
  int number = 0;
  for (const FLAC__StreamMetadata* m : pictures) {
    Picture p;
    if (pictureFromBlock(m, p)) tags.push_back(elementForPicture(p, ++number));
  }
  return tags;
}

bool pictureFromBlock(const FLAC__StreamMetadata* m, Picture& p) {
  if (!m || m->type != FLAC__METADATA_TYPE_PICTURE) return false;
  const auto& pic = m->data.picture;
  if (!pic.data || pic.data_length == 0) return false;
  p.type = pic.type;
  if (pic.description) {
    // The description is read up to its first zero byte and decoded from UTF-8.
    std::string d(reinterpret_cast<const char*>(pic.description));
    p.description = tvw::fromUtf8(reinterpret_cast<const std::uint8_t*>(d.data()), d.size());
  }
  // Copies the image bytes, so the picture does not depend on the block.
  p.data.assign(pic.data, pic.data + pic.data_length);
  return true;
}

std::string vendorOf(const FLAC__StreamMetadata* comments) {
  if (!comments || comments->type != FLAC__METADATA_TYPE_VORBIS_COMMENT) return {};
  const auto& v = comments->data.vorbis_comment.vendor_string;
  return v.entry ? std::string(reinterpret_cast<const char*>(v.entry), v.length) : std::string();
}

bool fillCommentBlock(FLAC__StreamMetadata* block, const tvw::TagList& tags) {
  // Comments about the stream itself stay; the tags are replaced.
  std::vector<std::string> texts;
  // block must be a non-null VORBIS_COMMENT block.
  const auto& vc = block->data.vorbis_comment;
  for (FLAC__uint32 i = 0; i < vc.num_comments; ++i) {
    if (!vc.comments[i].entry) continue;
    std::string c(reinterpret_cast<const char*>(vc.comments[i].entry), vc.comments[i].length);
    std::size_t eq = c.find('=');
    // Keeps, in their order, the entries whose field name isStreamField accepts; they come before
    // the tags' comments.
    if (eq != std::string::npos && isStreamField(c.substr(0, eq))) texts.push_back(c);
  }
  for (const std::string& c : commentsFromTags(tags)) texts.push_back(c);
  // Resizing to zero deletes the block's entries, which is why the kept ones were copied into
  // strings first.
  if (!FLAC__metadata_object_vorbiscomment_resize_comments(block, 0)) return false;
  for (const std::string& c : texts) {
    FLAC__StreamMetadata_VorbisComment_Entry entry;
    entry.length = FLAC__uint32(c.size());
    entry.entry = reinterpret_cast<FLAC__byte*>(const_cast<char*>(c.c_str()));
    // copy = true: libFLAC keeps its own copy of the text.
    if (!FLAC__metadata_object_vorbiscomment_append_comment(block, entry, true)) return false;
  }
  return true;
}

MetadataBlock newCommentBlock(const tvw::TagList& tags, std::uint32_t channelMask) {
  MetadataBlock block(FLAC__metadata_object_new(FLAC__METADATA_TYPE_VORBIS_COMMENT));
  // An empty pointer on allocation failure; on a later failure the unique pointer frees the partly
  // built block.
  if (!block) return nullptr;
  if (channelMask != 0) {
    std::string c = channelMaskComment(channelMask);
    FLAC__StreamMetadata_VorbisComment_Entry entry;
    entry.length = FLAC__uint32(c.size());
    entry.entry = reinterpret_cast<FLAC__byte*>(const_cast<char*>(c.c_str()));
    if (!FLAC__metadata_object_vorbiscomment_append_comment(block.get(), entry, true)) return nullptr;
  }
  if (!fillCommentBlock(block.get(), tags)) return nullptr;
  return block;
}

// Returns the parsed value of the first entry with a stream field name, or 0 when there is none.
std::uint32_t channelMaskOf(const FLAC__StreamMetadata* comments) {
  if (!comments || comments->type != FLAC__METADATA_TYPE_VORBIS_COMMENT) return 0;
  const auto& vc = comments->data.vorbis_comment;
  for (FLAC__uint32 i = 0; i < vc.num_comments; ++i) {
    if (!vc.comments[i].entry) continue;
    std::string c(reinterpret_cast<const char*>(vc.comments[i].entry), vc.comments[i].length);
    std::size_t eq = c.find('=');
    if (eq != std::string::npos && isStreamField(c.substr(0, eq))) return parseChannelMask(c.substr(eq + 1));
  }
  return 0;
}

std::vector<MetadataBlock> newPictureBlocks(const tvw::TagList& tags) {
  std::vector<MetadataBlock> out;
  for (const auto& t : tags) {
    if (!tvw::isAlbumArtName(t.name) || t.data.empty()) continue;
    // An oversized picture is skipped alone; the other pictures are still written.
    if (t.data.size() > kLargestPicture) continue;  // a metadata block holds less than 16 MB
    Picture p = pictureForElement(t);
    MetadataBlock block(FLAC__metadata_object_new(FLAC__METADATA_TYPE_PICTURE));
    // Any allocation or setter failure returns an empty list, which frees the blocks already
    // built.
    if (!block) return {};
    std::string description = tvw::toUtf8(p.description);
    auto& pic = block->data.picture;
    pic.type = FLAC__StreamMetadata_Picture_Type(p.type);
    pic.width = p.width;
    pic.height = p.height;
    pic.depth = p.depth;
    pic.colors = p.colors;
    // With copy true, the setters copy the MIME type, description and data, so p and description
    // may end with this loop turn.
    if (!FLAC__metadata_object_picture_set_mime_type(block.get(), const_cast<char*>(p.mime.c_str()), true) ||
        !FLAC__metadata_object_picture_set_description(
            block.get(), reinterpret_cast<FLAC__byte*>(const_cast<char*>(description.c_str())), true) ||
        !FLAC__metadata_object_picture_set_data(block.get(), const_cast<FLAC__byte*>(p.data.data()),
                                                FLAC__uint32(p.data.size()), true))
      return {};
    out.push_back(std::move(block));
  }
  return out;
}

}  // namespace tvf
