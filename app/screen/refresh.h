#pragma once
// The full refresh: one painter over the current program state draws the
// variable parts of the screen (panels, status lines, the guide, figures)
// onto page 0 from its clean pages, then the hotspots, then the present.

// The canvas rectangle of the drawing screens, kept by the drawing screen;
// the painter puts inverted pairs the right way round.
struct CanvasRect {
  int cminx = 0, cmaxx = 739, cminy = 45, cmaxy = 555;
};
extern CanvasRect canvasrect;

void refreshscreen();
void paintscreen();
// The guide's pose picture (ddanimframes, bodypose at most 5) with its
// lower-left corner at (x, y); restore 1 first puts back the area from page 4.
void drawposeframe(int x, int y, int restore);

void resetrefresh();
