// The decoder's exports (DecoderExports.h): thin shells that find the instance and call it.
#include "DecoderExports.h"
#include "WaveDecoder.h"

TV_DECODER_EXPORTS(tvw::WaveDecoder)
