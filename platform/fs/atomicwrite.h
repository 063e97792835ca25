#pragma once
// Writing a file the user cares about so that a failure part way, a full disk
// or a crash afterwards never destroys the previous good copy: the bytes go
// to a temporary file beside the target, reach the disk (fsync) and are
// renamed over the target, which keeps its mode.

#include <cstddef>
#include <string>

namespace fs {

// Writes size bytes as the file at path (a path on disk, not resolved).
// Returns 0, or the error number of the step that failed; the old file is
// then as it was and no temporary file is left.
int writeatomic(const std::string& path, const void* data, std::size_t size);

}  // namespace fs
