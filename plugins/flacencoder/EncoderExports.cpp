// The encoder's exports (EncoderExports.h): thin shells that find the instance and call it.
#include "EncoderExports.h"
#include "FlacEncoder.h"

TV_ENCODER_EXPORTS(tvf::FlacEncoder)
