#pragma once

class KaImage;
class KaStream;

// Encodes an RGB picture (format 5) as a colour JPEG, or an 8-bit grey picture (format 12) as
// a greyscale one, and writes the JFIF file (baseline, or progressive when asked) at the
// stream's position; quality 1 to 100 as libjpeg takes it. Any other picture, or a libjpeg
// failure, writes nothing and returns false after one log line. The reader counterpart is KaJpeg.
bool writeJpeg(const KaImage& picture, KaStream& stream, int quality, bool progressive = false);
