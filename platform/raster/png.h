// Frames as palette PNG images.
#pragma once

#include <string>
#include <string_view>

#include "platform/raster/frame.h"

namespace platform {

// The PNG file of `frame`: a palette image with the frame's colours, 1, 2 or 4
// bits per pixel for 2, 4 or 16 colours (8 for more).
std::string encodePng(const IndexedFrame& frame);

// encodePng(frame), kept for the next call: the graph's picture file and a
// kitty terminal show the same frame, and it is encoded once (about 1 ms).
const std::string& framePng(const IndexedFrame& frame);

// Writes the PNG file of `frame` under a DOS-style name (platform/files/files.h),
// replacing any file of that name; host errors end the program as for text files.
void writePng(const IndexedFrame& frame, std::string_view dosName);

}  // namespace platform
