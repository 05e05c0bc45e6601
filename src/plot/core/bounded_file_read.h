#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace semitest {

// Reads a whole file that the operator named, safely: only a regular file is
// read (a FIFO, a device or a folder is refused without waiting on it), in
// chunks, and never more than `limit` bytes (a larger file, or one that grows
// past the limit while it is read, is refused). nullopt with a readable reason
// in *error.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit,
                                           std::string* error);

// "64 MB": a byte count for messages, in whole megabytes (2^20 bytes).
std::string MegabytesText(std::size_t bytes);

}  // namespace semitest
