// The decoder's exports (DecoderExports.h): thin shells that find the instance and call it.
#include "DecoderExports.h"
#include "FlacDecoder.h"

TV_DECODER_EXPORTS(tvf::FlacDecoder)
