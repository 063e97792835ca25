// Fuzz target: the maze level reader over any bytes, and laying out what it accepts.
#include <cstddef>
#include <cstdint>

#include "games/maze.h"
#include "games/mazelevel.h"
#include "screen/sprites.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MazeGrid grid;
  if (parsemazelevel(reinterpret_cast<const char*>(data), size, grid) != nullptr) return 0;
  resetsprites();
  resetmaze();
  placemazelevel(grid, 1 + static_cast<int>(size % 3));
  return 0;
}
