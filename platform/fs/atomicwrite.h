#pragma once
// Writing a file whole or not at all, so that a failure part way, a full disk
// or a crash afterwards never destroys the previous good copy: the bytes go
// to "<path>.tmp" beside the target and are renamed over it. An existing
// target keeps its permission bits; a new one gets the usual 0666 less the
// umask. On any failure the target is as it was and the temporary is gone.

#include <cstddef>
#include <string>

namespace fs {

enum class Durability {
  synced,   // flushed to the disk (file and directory) before and after the rename
  scratch,  // working files the program rewrites often and removes at shut-down
};

// The temporary file writeatomic uses for path.
std::string atomictemporary(const std::string& path);

// Writes size bytes as the file at path (a path on disk, not resolved).
// Returns 0, or the error number of the step that failed.
int writeatomic(const std::string& path, const void* data, std::size_t size,
                Durability durability = Durability::synced);

}  // namespace fs
