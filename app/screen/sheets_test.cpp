// Cutting the picture sheets: synthetic sheets whose cells carry their own
// numbers as colours, packed into a resource file, cut into the arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "rscfile.h"
#include "screen/buttons.h"
#include "screen/screentest.h"
#include "screen/sheets.h"
#include "troublelog.h"

namespace {

struct Cell {
  int x, y, w, h;  // lower-left corner, size
  int id;
};

// The colour a cell of a sheet is painted with: exact in RGB565.
void rgbof(int sheet, int id, int& r, int& g, int& b) {
  // The channels come out exact in RGB565: red is a multiple of 8, green a multiple of 4, blue a
  // multiple of 8. Green is at least 4, so no cell is ever black like the background. For example,
  // sheet 7, id 210 gives r = 8 * 18 = 144, g = 4 * 6 + 4 = 28, b = 8 * 7 + 8 = 64.
  r = 8 * (id % 32);
  g = 4 * (id / 32) + 4;
  b = 8 * sheet + 8;
}
kit::Pixel colourof(int sheet, int id) {
  int r, g, b;
  rgbof(sheet, id, r, g, b);
  return kit::colourvalue(r, g, b);
}

// An 800 x 600 24-bit BMP, black but for the cells.
std::vector<std::uint8_t> sheetbmp(int sheet, const std::vector<Cell>& cells) {
  const int w = 800, h = 600;
  std::vector<std::uint8_t> f = rscfile::blackbmp(w, h);
  for (const Cell& c : cells) {
    int r, g, b;
    rgbof(sheet, c.id, r, g, b);
    // c.y is the cell's last row, and the cell covers the h rows ending there. For example, cursor
    // 0 (y 31, h 31) covers rows 1 to 31.
    for (int y = c.y - c.h + 1; y <= c.y; ++y)
      for (int x = c.x; x < c.x + c.w; ++x) {
        std::size_t at = rscfile::bmpat(w, h, x, y);
        // The BMP stores each pixel as blue, green, red.
        f[at] = static_cast<std::uint8_t>(b);
        f[at + 1] = static_cast<std::uint8_t>(g);
        f[at + 2] = static_cast<std::uint8_t>(r);
      }
  }
  return f;
}

// Every sheet's cells as the artwork lays them out; the id says which slot
// the cell feeds (ids are per sheet).
struct Sheet {
  const char* name;
  std::vector<Cell> cells;
};

std::vector<Sheet> sheetlayout() {
  std::vector<Sheet> s;
  Sheet win{"WINANIM.BMP", {}};
  // The first four frames sit in one row ending at row 109, and the next four in a row ending at
  // 288, 199 pixels apart. For example, k = 5 gives x = 199, y = 288.
  for (int k = 0; k < 8; ++k) win.cells.push_back({199 * (k % 4), k < 4 ? 109 : 288, 192, 109, k});
  for (int k = 0; k < 4; ++k) win.cells.push_back({22 + 200 * k, 420, 142, 99, 8 + k});
  for (int k = 0; k < 8; ++k) win.cells.push_back({96 * k, 526, 95, 71, 16 + k});
  for (int k = 0; k < 8; ++k) win.cells.push_back({96 * k, 599, 95, 71, 24 + k});
  s.push_back(win);
  Sheet dd{"DDANIM.BMP", {}};
  for (int k = 0; k < 6; ++k) dd.cells.push_back({186 + 132 * (k % 3), k < 3 ? 346 : 473, 129, 126, k});
  s.push_back(dd);
  Sheet cur{"CURSORS.BMP", {}};
  for (int k = 0; k < 16; ++k) cur.cells.push_back({2, 31 + 32 * k, 32, 31, k});
  s.push_back(cur);
  s.push_back({"MISC.BMP", {{624, 33, 16, 16, 0}, {509, 155, 133, 80, 1}, {509, 241, 133, 80, 2}}});
  // One cell covers the whole 800 x 600 page, rows 0 to 599.
  s.push_back({"BIGSTONE.BMP", {{0, 599, 800, 600, 7}}});
  for (int sheet : {1, 2}) {
    Sheet big{sheet == 1 ? "BIGICON1.BMP" : "BIGICON2.BMP", {}};
    for (int k = 0; k < 9; ++k) {
      // Each icon sheet holds two 3 x 3 grids: ids 0-8 on the left and 20-28 from x = 375. For
      // example, k = 4 gives (125, 249) and (500, 249).
      big.cells.push_back({125 * (k % 3), 124 + 125 * (k / 3), 124, 124, k});
      big.cells.push_back({375 + 125 * (k % 3), 124 + 125 * (k / 3), 124, 124, 20 + k});
    }
    s.push_back(big);
  }
  Sheet small{"SMLLICON.BMP", {}};
  for (int k = 0; k < 8; ++k) small.cells.push_back({6 + 55 * (k % 4), k < 4 ? 524 : 567, 54, 42, 200 + k});
  small.cells.push_back({686, 64, 34, 40, 210});
  // There are 70 pairs, six per column, filled column by column. Each pair is two 53 x 39 cells
  // stacked 40 rows apart, with ids j and 72 + j. For example, j = 69 gives x = 594, rows ending
  // at 279 and 319.
  for (int j = 0; j < 70; ++j) {
    small.cells.push_back({54 * (j / 6), 39 + 80 * (j % 6), 53, 39, j});
    small.cells.push_back({54 * (j / 6), 79 + 80 * (j % 6), 53, 39, 72 + j});
  }
  s.push_back(small);
  return s;
}

class Sheets : public screentest::OnPages {
 protected:
  void SetUp() override {
    OnPages::SetUp();
    resetsheets();
    buttonpictures = ButtonPictures{};
    std::vector<rscfile::Entry> entries;
    std::vector<Sheet> layout = sheetlayout();
    for (std::size_t i = 0; i < layout.size(); ++i)
      entries.push_back({layout[i].name, 8, sheetbmp(static_cast<int>(i), layout[i].cells)});
    std::vector<std::uint8_t> file = rscfile::make(entries);
    // The file must be on disk before rscopen reads it. The temporary stream is flushed and closed
    // at the end of this statement.
    std::ofstream("sheets.rsc", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
    pictures.graphicsfile = kit::rscopen("sheets.rsc");
    // A result that is not positive ends the setup, so no test runs without an open file.
    ASSERT_GT(pictures.graphicsfile, 0);
  }
};

// Every pixel of a w x h picture is the colour of the cell it was cut from.
template <typename Array>
void expectfilled(const Array& picture, int w, int h, kit::Pixel colour, const char* what, int slot) {
  int wrong = 0;
  // Counts the wrong pixels among the first w * h entries only, so a slot larger than its cell may
  // hold anything beyond them.
  for (int i = 0; i < w * h; ++i) wrong += picture[i] != colour;
  EXPECT_EQ(wrong, 0) << what << " slot " << slot;
}

template <typename Array>
void expectempty(const Array& picture, const char* what, int slot) {
  int set = 0;
  // Unlike expectfilled, this checks every element of the array.
  for (auto v : picture) set += v != 0;
  EXPECT_EQ(set, 0) << what << " slot " << slot;
}

TEST_F(Sheets, EveryCellLandsInItsSlot) {
  loadsheets();
  EXPECT_TRUE(troublelog::lines().empty());
  // Sheet numbers as in the layout: 0 winanim, 1 ddanim, 2 cursors, 3 misc,
  // 4 bigstone, 5 bigicon1, 6 bigicon2, 7 smllicon.
  for (int k = 0; k < 8; ++k) expectfilled(sheets.windowframes[k], 192, 109, colourof(0, k), "window", k);
  // Window slots 12-15 are fed by no cell and are left unchecked.
  for (int k = 8; k < 12; ++k) expectfilled(sheets.windowframes[k], 142, 99, colourof(0, k), "window", k);
  for (int k = 16; k < 32; ++k) expectfilled(sheets.windowframes[k], 95, 71, colourof(0, k), "window", k);
  for (int k = 0; k < 6; ++k) expectfilled(sheets.ddanimframes[k], 129, 126, colourof(1, k), "ddanim", k);
  for (int k = 0; k < 16; ++k) expectfilled(sheets.pointershapes[k], 32, 31, colourof(2, k), "pointer", k);
  expectfilled(sheets.smallmark, 16, 16, colourof(3, 0), "16 x 16", 0);
  expectfilled(sheets.balloons[1], 133, 80, colourof(3, 1), "balloon", 1);
  expectfilled(sheets.balloons[2], 133, 80, colourof(3, 2), "balloon", 2);
  for (int k = 0; k < 9; ++k) {
    expectfilled(buttonpictures.largepictures[k], 124, 124, colourof(5, k), "large", k);
    expectfilled(buttonpictures.largepictures[20 + k], 124, 124, colourof(5, 20 + k), "large", 20 + k);
    // The second icon sheet lands 9 slots after the first, so its ids 0-8 go to slots 9-17 and its
    // ids 20-28 to slots 29-37.
    expectfilled(buttonpictures.largepictures[9 + k], 124, 124, colourof(6, k), "large", 9 + k);
    expectfilled(buttonpictures.largepictures[29 + k], 124, 124, colourof(6, 20 + k), "large", 29 + k);
  }
  for (int k = 0; k < 8; ++k) expectfilled(sheets.smallframes[k], 54, 42, colourof(7, 200 + k), "small frame", k);
  expectfilled(sheets.pot, 34, 40, colourof(7, 210), "34 x 40", 0);
  for (int j = 0; j < 70; ++j) {
    expectfilled(buttonpictures.smallbuttons[j], 53, 39, colourof(7, j), "small", j);
    expectfilled(buttonpictures.smallbuttons[72 + j], 53, 39, colourof(7, 72 + j), "small", 72 + j);
  }
  // These large slots lie between the two sheets' ranges and receive no cell.
  for (int slot : {18, 19, 38, 39}) expectempty(buttonpictures.largepictures[slot], "large", slot);
  // The small ids run 0-69 and 72-141, so these four slots stay zero.
  for (int slot : {70, 71, 142, 143}) expectempty(buttonpictures.smallbuttons[slot], "small", slot);
  // The stone stays whole on page 5.
  EXPECT_EQ(pixelsof(5)[0], colourof(4, 7));
  // Checks the first and last pixel of page 5, which covers both ends of the stone.
  EXPECT_EQ(pixelsof(5)[800 * 600 - 1], colourof(4, 7));
}

TEST_F(Sheets, AMissingSheetIsLoggedAndTheCuttingGoesOn) {
  // Replaces the file that SetUp opened with one that lacks CURSORS.BMP.
  kit::rscclose(pictures.graphicsfile);
  std::vector<Sheet> layout = sheetlayout();
  std::vector<rscfile::Entry> entries;
  for (std::size_t i = 0; i < layout.size(); ++i)
    if (std::string(layout[i].name) != "CURSORS.BMP")
      entries.push_back({layout[i].name, 8, sheetbmp(static_cast<int>(i), layout[i].cells)});
  std::vector<std::uint8_t> file = rscfile::make(entries);
  std::ofstream("partial.rsc", std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  pictures.graphicsfile = kit::rscopen("partial.rsc");
  loadsheets();
  std::vector<std::string> log = troublelog::lines();
  ASSERT_EQ(log.size(), 1u);
  // Exactly one line is expected for the missing sheet, and this is its full text.
  EXPECT_EQ(log[0], "cursors.BMP error = -2 ");
  // The pointer cells come from what page 0 held (the sheet before: ddanim, black there).
  expectempty(sheets.pointershapes[3], "pointer", 3);
  // A sheet after the missing one is still cut.
  expectfilled(sheets.smallmark, 16, 16, colourof(3, 0), "16 x 16", 0);
}

}  // namespace
