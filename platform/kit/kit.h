#pragma once
// The graphics kit: off-screen pages of 16-bit RGB565 pixels and the drawing,
// image, picture-file, resource-file and font operations the program draws
// with. No window system here: the display is an interface that the window
// layer implements (an in-memory one serves tests).
//
// Conventions: coordinates are page pixels, x right, y down. Rectangles are
// (minx, maxx, miny, maxy), inclusive. Blocks are placed by their lower-left
// corner. Colour value 0 is pure black and is the transparent value of every
// transparent operation. One program-wide kit state (single thread).

#include <cstddef>
#include <cstdint>

namespace kit {

using Pixel = std::uint16_t;

constexpr int kPageWidth = 800;
constexpr int kPageHeight = 600;
constexpr int kMaxPages = 256;

// ---- colour ----
Pixel colourvalue(int r, int g, int b);     // RGB565; (0,0,0) -> 0
void rgbof(Pixel v, int& r, int& g, int& b);  // components widened to 0-255

// ---- pages (pages.cpp) ----
int allocpage(int width, int height);  // kit page number 0-255, negative when none can be made
void freepage(int page);
void setpage(int page);                // make a page active
void closepage();                      // no page active; drawing has no effect
int activepage();                      // -1 when none
Pixel* pagepixels(int page);           // direct access (rows of page width), nullptr if none
int pagewidth(int page);
int pageheight(int page);
void setclip(int minx, int maxx, int miny, int maxy);  // of the active page
void getclip(int& minx, int& maxx, int& miny, int& maxy);
void moveto(int x, int y);             // graphics position (per kit, not per page)
int posx();
int posy();
void setcolour(Pixel c);
Pixel colour();
void erase();                          // active page to 0
void freeall();                        // frees every page and font; back to the start state
                                       // (the display given to setdisplay stays)

// ---- drawing on the active page (draw.cpp) ----
void fillrect(int minx, int maxx, int miny, int maxy);      // clipped
void lineto(int x, int y);                                   // from the position, clipped; moves the position
void boxdepth(int minx, int maxx, int miny, int maxy, int xdepth, int ydepth);  // outline: vertical sides xdepth wide, horizontal ydepth high
void circle(int radius);                                     // centred on the position, clipped
void circlefilled(int radius);
void ellipse(int rx, int ry);
void ellipsefilled(int rx, int ry);
void setpixel(int x, int y);        // inside the clip only
Pixel getpixel(int x, int y);       // 0 outside the page
void floodfill(int x, int y);       // connected area of the start value; nothing if it already has the colour

// ---- images: blocks in arrays (image.cpp) ----
// get: width x height block with lower-left corner at the position, bottom row first.
void getimage(Pixel* out, int width, int height);
void putimage(const Pixel* in, int width, int height);        // opaque, no clipping (page bounds still kept)
void putimagetrans(const Pixel* in, int width, int height);   // 0 skipped, no clipping (page bounds kept)
void putimagetransclip(const Pixel* in, int width, int height);  // 0 skipped, cut to the clip
void putimagemirror(const Pixel* in, int width, int height);  // mirrored left to right, 0 skipped, clipped
void getrect(Pixel* out, int minx, int maxx, int miny, int maxy);        // top row first
void putrect(const Pixel* in, int minx, int maxx, int miny, int maxy);   // top row first, every pixel
void scaleimage(const Pixel* in, Pixel* out, int w, int h, int neww, int newh);
void rotateimage(const Pixel* in, Pixel* out, int w, int h, int quarterturns);  // out is h x w for odd turns
void copyrect(int minx, int maxx, int miny, int maxy, int x, int y, int from, int to);       // opaque, (x,y) lower-left on target
void copyrecttrans(int minx, int maxx, int miny, int maxy, int x, int y, int from, int to);  // 0 skipped
void copypagewhole(int from, int to);

// ---- display (display.cpp) ----
class Display {
 public:
  virtual ~Display() = default;
  // Show the rectangle of the page's pixels (stride = page width) on the
  // display with its lower-left corner at (x, y). False when the surface was lost.
  virtual bool show(const Pixel* pixels, int stride, int minx, int maxx, int miny, int maxy, int x, int y) = 0;
  // Bring a lost surface back; false when it cannot be.
  virtual bool restore() = 0;
};
void setdisplay(Display* d);   // nullptr: copies to the display do nothing
Display* display();
// Copy a rectangle of the active page to the display; while the surface is
// lost it is restored and the copy tried again.
void copytodisplay(int minx, int maxx, int miny, int maxy, int x, int y);

// In-memory display for tests: an 800x600 frame.
class MemoryDisplay : public Display {
 public:
  Pixel frame[kPageWidth * kPageHeight] = {};
  int shows = 0;
  int losses = 0;  // set > 0 to make the next show() calls report a lost surface
  bool show(const Pixel* pixels, int stride, int minx, int maxx, int miny, int maxy, int x, int y) override;
  bool restore() override { return true; }
};

// ---- picture files (pcx.cpp, bmp.cpp, jpeg.cpp) ----
// Flags: 1 keep the current palette, 2 place the upper-left corner at the
// graphics position, 4 read from memory, 8 leave the system palette alone.
// Loose-file displays return 0 or a positive code; resource draws 0 or negative.
int showpcx(const char* path, int flags);
int showbmp(const char* path, int flags);
int showjpeg(const char* path, int flags);
int savepcx(const char* path, int minx, int maxx, int miny, int maxy);  // region of the active page, 24-bit PCX v5
int pcxhead(const char* path, int& width, int& height);  // 0 or the error code

// ---- the graphics resource file (resource.cpp) ----
int rscopen(const char* path);   // handle > 0; 0 cannot be opened; -1 first block unreadable
void rscclose(int handle);
int rscfind(int handle, const char* name, std::uint32_t& offset, std::uint32_t& length, int& type);  // 0, -1 or -2
int rscshowpcx(const char* name, int flags, int handle);
int rscshowbmp(const char* name, int flags, int handle);
int rscshowjpeg(const char* name, int flags, int handle);

// ---- bitmap fonts, format in docs/fgf.md (font.cpp) ----
int fontload(const char* path);     // kit font number 1-256, 0 on failure
int fontloadbytes(const void* data, std::size_t size);  // the same from a file's bytes in memory
void fontfree(int font);
void fontfreeall();
void fontselect(int font);          // a number with no font keeps the current one
int fontcurrent();                  // 0 when no font is selected
int textwidth(const char* text);    // pixels, current font
int textheight();                   // pixels, current font: the glyph cell height
                                    // (every glyph has the same cell, so every string)
void drawtextclipped(const char* text);  // at the position, y = reference line; advances the position
void drawtextfree(const char* text);     // same, limited only by the page

}  // namespace kit
