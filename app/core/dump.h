#pragma once
// The program's state as one JSON line, for the replay runner's "dump".
// Keys are named as the program names the values; a value whose part of the
// program is not built yet is null.

#include <string>

std::string dumpstate();
