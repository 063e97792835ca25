// Bitmap fonts in the .fgf format (docs/fgf.md).

#include "kit/kitstate.h"

namespace kit {

void fontreset() {}

}  // namespace kit
