#pragma once
// A small maze level for the tests and the benchmark: start top-left, exit
// top-right, a wall column with a gap, a block in the bottom row.

inline const char* const kSmallLevel =
    "AAAAAAAAAAAAAAA\n"
    "S.....A.......E\n"
    ".AAA..A..AAA...\n"
    ".A.......A.....\n"
    ".A..M....A..AA.\n"
    "...AAAA.....A..\n"
    ".A......M...A..\n"
    ".A..AA..AA.....\n"
    ".A.........AA..\n"
    "...AA..........\n";
