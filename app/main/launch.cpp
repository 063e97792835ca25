// qlb: puts a black full-screen picture on the display at once, then becomes
// the program itself, qlb-main beside it (platform/launch/launch.h).
#include "launch/launch.h"

int main(int, char** argv) { return launch::startbehindblack("qlb-main", argv); }
