#include "screen/pointer.h"

PointerFields pointer;

void resetpointer() { pointer = PointerFields{}; }
