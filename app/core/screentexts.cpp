/*
 * Holds the shared screen texts and resets them to defaults.
 */
#include "core/screentexts.h"

ScreenTexts screentexts;

void resetscreentexts() { screentexts = ScreenTexts{}; }
