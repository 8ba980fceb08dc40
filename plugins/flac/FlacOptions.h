// The FLAC encoder's codec options:
//   -level=0..8     compression level (default 5); "-0" .. "-8" also work
//   -verify         decode every frame again while encoding and compare
// Without them the choices stored by the configuration program apply (see
// flacOptionTable), and without those level 5 without verifying.
#pragma once
#include <string>
#include <vector>

#include "EncoderOptions.h"

namespace tvf {

struct FlacChoices {
  unsigned level = 5;
  bool verify = false;
};

// "Compression Level" (entry 0 the default, entry N level N-1) and "Verify".
const std::vector<tvw::EncoderOption>& flacOptionTable();

// stored: the entry indexes of the table's options (0 when never set).
bool chooseFlacOptions(const std::u16string& commandLine, unsigned storedLevel, unsigned storedVerify,
                       FlacChoices& out, std::string& error);

}  // namespace tvf
