/*
 * Shows the pet in FLTK windows and passes it user input and time. Every button, menu item and
 * window close goes through handle, which moves pet.clock up to the milliseconds since start, runs
 * one cradlet handler and calls refresh. refresh copies the fields, the Educate state and the
 * overlays onto the widgets, shows or hides the two dialogs according to pet.openwindow, closes
 * every window once the program has ended, and keeps one FLTK timeout set for the earliest tick,
 * which calls firedue with real time. Message boxes the logic asks for run a nested event loop
 * with that timeout removed.
 */
#include "forms.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "cradlet.h"

namespace fs = std::filesystem;

namespace {

// Positions are kept in twips, as the form was laid out, and turned into
// pixels at 15 twips a pixel. The client area (409 x 355) starts below the
// menu bar.
constexpr int px(int twips) { return twips / 15; }
constexpr int menuheight = 25;
constexpr int clientwidth = px(6135), clientheight = px(5325);

struct Rect {
  int x, y, w, h;
};
// For example, at(3840, 3000, 495, 285) gives x 256, y 200 + 25 = 225, w 33, h 19.
constexpr Rect at(int left, int top, int width, int height) {
  return {px(left), px(top) + menuheight, px(width), px(height)};
}

const Fl_Color background = fl_rgb_color(128, 128, 255);
const Fl_Color conditiontext = fl_rgb_color(0, 140, 0);

// Field boxes are 495 x 285 twips (a standard one-line text box); day and
// month are narrower to leave room for the labels beside them; body holds
// "Child".
struct FieldPlace {
  PetField field;
  const char* label;
  Rect box;
  int labelleft;
};
// Listed in layout order, not enum order, so ui.fields is indexed by field; labelleft is already
// in pixels.
const std::array<FieldPlace, petfieldcount> fieldplaces = {{
    {hungerfield, "Hunger", at(3840, 3000, 495, 285), px(3060)},
    {happinessfield, "Happiness", at(5400, 3000, 495, 285), px(4380)},
    {healthfield, "Health", at(3840, 3360, 495, 285), px(3060)},
    {educationfield, "Education", at(5400, 3360, 495, 285), px(4380)},
    {dayfield, "Day", at(840, 3000, 360, 285), px(200)},
    {monthfield, "Month", at(840, 3360, 360, 285), px(200)},
    {yearfield, "Year", at(1800, 3360, 900, 285), px(1230)},
    {bodyfield, "Body", at(1800, 3000, 900, 285), px(1230)},
}};

struct ButtonPlace {
  const char* name;
  void (*action)();
  int left;
};
// left is in twips; buildmain places each button with at() at a top of 4080.
const std::array<ButtonPlace, 4> buttonplaces = {{
    {"Feed", feed, 240}, {"Play", play, 1680}, {"Cure", cure, 3120}, {"Educate", educate, 4560}}};

// Overlays on the baby, in drawing order, with their pictures and places.
struct OverlayPlace {
  PetOverlay overlay;
  const char* picture;
  int left, top;
};
// Drawn in this order, so the feed picture lies on top; the table index picks the loaded picture
// and the overlay picks its flag in shown.
const std::array<OverlayPlace, petoverlaycount> overlayplaces = {{
    {sadoverlay, "overlay-sad.png", 3000, 960},
    {shotoverlay, "overlay-shot.png", 1920, 1080},
    {glassoverlay, "overlay-glass.png", 2678, 640},
    {feedoverlay, "overlay-feed.png", 2880, 960},
}};

// On failure the path goes to stderr and nullptr comes back; the panel then skips the picture, a
// button shows its name and the window gets no icon.
std::unique_ptr<Fl_PNG_Image> loadpng(const char* name) {
  fs::path path = picturedirectory() / name;
  auto image = std::make_unique<Fl_PNG_Image>(path.c_str());
  if (image->fail() || image->w() <= 0) {
    std::fprintf(stderr, "cradlet: cannot read the picture %s\n", path.c_str());
    return nullptr;
  }
  return image;
}

// A frame with its caption set into the top line, as a forms frame draws it.
class FormFrame : public Fl_Group {
 public:
  // end() closes the group at once, so later widgets go to the window; buildmain moves labels and
  // fields in with add().
  FormFrame(Rect r, const char* caption) : Fl_Group(r.x, r.y, r.w, r.h) {
    copy_label(caption);
    labelsize(11);
    align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);  // drawn into the frame's line below
    end();
  }

 protected:
  // The frame is drawn half a text line down so its top edge runs through the caption, and a strip
  // of parent colour hides the line behind the text.
  void draw() override {
    if (damage() & ~FL_DAMAGE_CHILD) {
      fl_font(labelfont(), labelsize());
      int lh = fl_height();
      fl_color(parent()->color());
      fl_rectf(x(), y(), w(), h());
      fl_draw_box(FL_ENGRAVED_FRAME, x(), y() + lh / 2, w(), h() - lh / 2, FL_BLACK);
      int tw = static_cast<int>(fl_width(label()));
      fl_color(parent()->color());
      fl_rectf(x() + 6, y(), tw + 4, lh);
      fl_color(FL_BLACK);
      fl_draw(label(), x() + 8, y() + lh - fl_descent());
    }
    draw_children();
  }
};

// The framed panel above the frames: bands of colour, the baby and the
// overlays that are shown.
class BabyPanel : public Fl_Widget {
 public:
  // The panel spans x 48, y 33, w 312, h 168; each picture is loaded once, here.
  BabyPanel() : Fl_Widget(px(720), px(120) + menuheight, px(5400 - 720), px(2640 - 120)) {
    baby_ = loadpng("baby.png");
    for (size_t i = 0; i < overlayplaces.size(); ++i) pictures_[i] = loadpng(overlayplaces[i].picture);
  }
  // The overlays as last drawn; showstate redraws the panel only when pet.overlays differs.
  std::array<bool, petoverlaycount> shown{};

 protected:
  void draw() override {
    const int bands = 6;
    for (int i = 0; i < bands; ++i) {
      // Edges come from h * i / 6, so the bands fill the height exactly: at 168 pixels each band
      // is 28.
      int top = y() + h() * i / bands, bottom = y() + h() * (i + 1) / bands;
      fl_color(i % 2 ? fl_rgb_color(255, 236, 244) : fl_rgb_color(255, 246, 214));
      fl_rectf(x(), top, w(), bottom - top);
    }
    fl_color(fl_rgb_color(190, 150, 210));
    fl_rectf(x(), y() + h() - 14, w(), 14);  // the blanket's edge
    fl_color(FL_BLACK);
    fl_rect(x(), y(), w(), h());
    fl_color(FL_WHITE);
    fl_line(x() + 1, y() + h() - 2, x() + 1, y() + 1, x() + w() - 2, y() + 1);
    Rect b = at(2520, 360, 1170, 2160);
    if (baby_) baby_->draw(b.x, b.y);
    for (size_t i = 0; i < overlayplaces.size(); ++i) {
      const OverlayPlace& o = overlayplaces[i];
      if (shown[o.overlay] && pictures_[i]) pictures_[i]->draw(px(o.left), px(o.top) + menuheight);
    }
  }

 private:
  std::unique_ptr<Fl_PNG_Image> baby_;
  std::array<std::unique_ptr<Fl_PNG_Image>, petoverlaycount> pictures_;
};

// A modal message box with an icon, the text and an OK button.
void showmessagebox(const std::string& caption, const std::string& text, bool erroricon) {
  fl_font(FL_HELVETICA, 12);
  int tw = 320, th = 0;
  fl_measure(text.c_str(), tw, th, 0);
  int w = std::max(tw + 90, 200), h = std::max(th, 40) + 70;
  Fl_Double_Window box(w, h);
  box.copy_label(caption.c_str());
  Fl_Box icon(16, 16, 40, 40, erroricon ? "X" : "i");
  icon.box(FL_OVAL_BOX);
  icon.color(erroricon ? fl_rgb_color(200, 30, 30) : fl_rgb_color(40, 90, 200));
  icon.labelcolor(FL_WHITE);
  icon.labelfont(FL_HELVETICA_BOLD);
  icon.labelsize(22);
  Fl_Box message(70, 16, tw + 4, std::max(th, 40));
  message.copy_label(text.c_str());
  message.labelsize(12);
  message.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  Fl_Return_Button ok((w - 80) / 2, h - 38, 80, 26, "OK");
  ok.callback([](Fl_Widget* wdg, void*) { wdg->window()->hide(); });
  box.end();
  box.set_modal();
  if (Fl_Window* main = Fl::first_window(); main && main != &box)
    box.position(main->x() + (main->w() - w) / 2, main->y() + (main->h() - h) / 2);
  box.show();
  while (box.shown()) Fl::wait();
}

void showstate();
void ontimer(void*);

// A box shows over the window as it is at that moment: the field that caused
// it already shows its new value, and no timer fires while the box is up
// (after a final message none fires again; the windows close once it is
// dismissed).
struct FltkForms : PetForms {
  // Removing the timeout keeps firedue from running inside the nested loop while a change rule is
  // still in progress; the caller's refresh sets it again afterwards.
  void messagebox(const std::string& caption, const std::string& text, bool erroricon) override {
    Fl::remove_timeout(ontimer);
    showstate();
    showmessagebox(caption, text, erroricon);
  }
};

struct Windows {
  Fl_Double_Window* main = nullptr;
  Fl_Double_Window* howto = nullptr;
  Fl_Double_Window* about = nullptr;
  std::array<Fl_Output*, petfieldcount> fields{};
  Fl_Button* educatebutton = nullptr;
  BabyPanel* panel = nullptr;
  std::chrono::steady_clock::time_point start;
} ui;

FltkForms fltkforms;

int64_t nowms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - ui.start).count();
}

// Timers: one FLTK timeout for the earliest tick.
void schedule() {
  // Only one timeout is ever pending. A late tick waits 0 s; a tick due at 65000 with 64250 ms
  // gone waits 0.75 s.
  Fl::remove_timeout(ontimer);
  int64_t due = nextdue();
  if (pet.ended || due == INT64_MAX) return;
  double wait = static_cast<double>(std::max<int64_t>(due - nowms(), 0)) / 1000.0;
  Fl::add_timeout(wait, ontimer);
}

// A dialog is centred over the main window only when first shown; one already up keeps its place.
void showover(Fl_Window* dialog) {
  if (dialog->shown()) return;
  dialog->position(ui.main->x() + (ui.main->w() - dialog->w()) / 2, ui.main->y() + (ui.main->h() - dialog->h()) / 2);
  dialog->show();
}

// The fields, the Educate button and the overlays as the pet has them.
void showstate() {
  // Does nothing until buildmain has set ui.main, and touches only widgets whose value differs.
  if (!ui.main) return;
  for (const FieldPlace& f : fieldplaces) {
    Fl_Output* out = ui.fields[f.field];
    if (pet.fields[f.field] != out->value()) out->value(pet.fields[f.field].c_str());
  }
  if (pet.educateenabled != static_cast<bool>(ui.educatebutton->active())) {
    if (pet.educateenabled) ui.educatebutton->activate();
    else ui.educatebutton->deactivate();
  }
  if (ui.panel->shown != pet.overlays) {
    ui.panel->shown = pet.overlays;
    ui.panel->redraw();
  }
}

// Shows the pet's state in the windows; an ended program closes them.
void refresh() {
  // Hiding every window lets Fl::run return, which ends runcradlet.
  if (pet.ended) {
    Fl::remove_timeout(ontimer);
    ui.howto->hide();
    ui.about->hide();
    ui.main->hide();
    return;
  }
  showstate();
  if (pet.openwindow == howtowindow) showover(ui.howto);
  else ui.howto->hide();
  if (pet.openwindow == aboutwindow) showover(ui.about);
  else ui.about->hide();
  schedule();
}

void ontimer(void*) {
  // Fires each due timer once at the real time; refresh then sets the timeout for the next tick.
  firedue(nowms());
  refresh();
}

// Every handler hands the logic the clock, runs, then shows the result.
void handle(void (*action)()) {
  // The clock only moves forward, since firedue may already have set it past nowms; handlers count
  // new due times from it.
  pet.clock = std::max(pet.clock, nowms());
  action();
  refresh();
}

void buildmenu(Fl_Menu_Bar* bar) {
  // The handler's address rides in the callback's user data; the lambda has no captures, so it
  // converts to a plain FLTK callback.
  auto item = [&](const char* path, void (*action)()) {
    bar->add(path, 0, [](Fl_Widget*, void* a) { handle(reinterpret_cast<void (*)()>(a)); },
             reinterpret_cast<void*>(action));
  };
  item("&File/New", newbaby);
  item("&File/Open Loc", loadbaby);
  item("&File/Save Loc", savebaby);
  item("&File/Exit", exitprogram);
  item("&Help/How To Play", showhowto);
  item("&Help/About Cradlet", showabout);
}

// The dialog's button and its close box both clear pet.openwindow through dismisswindow, and
// refresh then hides the dialog.
void dialogclosed(Fl_Widget*, void*) { handle(dismisswindow); }

Fl_Double_Window* builddialog(int widthtwips, int heighttwips, const char* caption, const char* text, int textsize,
                              const char* buttonlabel) {
  // 4680 x 3195 twips gives 312 x 213 pixels; label() keeps the text pointer, so both callers pass
  // static arrays.
  int w = px(widthtwips), h = px(heighttwips);
  auto* win = new Fl_Double_Window(w, h, caption);
  auto* frame = new Fl_Box(10, 10, w - 20, h - 62);
  frame->box(FL_ENGRAVED_BOX);
  frame->label(text);
  frame->labelsize(textsize);
  frame->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  auto* button = new Fl_Return_Button((w - 90) / 2, h - 42, 90, 30, buttonlabel);
  button->callback(dialogclosed);
  win->end();
  win->callback(dialogclosed);
  win->set_modal();
  win->size_range(w, h, w, h);
  return win;
}

const char howtotext[] =
    " How To Play Me !!!\n\n"
    "Cradlet is a simple and easy game .\n\n"
    "All you need to do is nurture the baby , feed him ,    Play with him , teach him stuff and most important    "
    "thing is to keep him ALIVE !!!!! ";
const char abouttext[] =
    " Cradlet  v1.1\n"
    "------------------------------\n"
    "Cradlet For All Windows Types.";

// FLTK calls the window callback for Escape as well as for the close box.
void mainclosed(Fl_Widget*, void*) {
  // Escape does not close the main window; only its close box does.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  handle(exitprogram);
}

void buildmain() {
  auto* win = new Fl_Double_Window(clientwidth, clientheight + menuheight, "Cradlet v1.1");
  win->color(background);
  auto* bar = new Fl_Menu_Bar(0, 0, clientwidth, menuheight);
  bar->textsize(13);
  buildmenu(bar);
  ui.panel = new BabyPanel();

  auto* age = new FormFrame(at(120, 2760, 2775, 975), "Age");
  auto* condition = new FormFrame(at(3000, 2760, 3015, 975), "Condition");
  age->end();
  condition->end();
  for (const FieldPlace& f : fieldplaces) {
    // Day, month, year and body go in the Age frame; the others go in Condition, in green.
    bool isage = f.field == dayfield || f.field == monthfield || f.field == yearfield || f.field == bodyfield;
    FormFrame* frame = isage ? age : condition;
    // The label box runs from labelleft to 3 pixels short of the field, with its text
    // right-aligned against it.
    auto* label = new Fl_Box(f.labelleft, f.box.y, f.box.x - f.labelleft - 3, f.box.h, f.label);
    label->labelsize(11);
    label->align(FL_ALIGN_RIGHT | FL_ALIGN_INSIDE);
    auto* out = new Fl_Output(f.box.x, f.box.y, f.box.w, f.box.h);
    out->textsize(11);
    out->value(pet.fields[f.field].c_str());
    if (!isage) out->textcolor(conditiontext);
    out->clear_visible_focus();
    frame->add(label);
    frame->add(out);
    ui.fields[f.field] = out;
  }

  auto* treatment = new FormFrame(at(120, 3840, 5895, 1455), "Treatment");
  for (const ButtonPlace& b : buttonplaces) {
    Rect r = at(b.left, 4080, 1335, 1095);
    auto* button = new Fl_Button(r.x, r.y, r.w, r.h);
    std::string file = std::string(b.name) + ".png";
    for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Released so the image outlives this scope while the button draws it; with no picture the
    // button shows its name.
    if (auto face = loadpng(file.c_str())) button->image(face.release());
    else button->label(b.name);
    button->tooltip(b.name);
    button->color(fl_rgb_color(236, 236, 250));
    button->clear_visible_focus();
    button->callback([](Fl_Widget*, void* a) { handle(reinterpret_cast<void (*)()>(a)); },
                     reinterpret_cast<void*>(b.action));
    treatment->add(button);
    // Kept so showstate can grey out Educate when the logic disables it.
    if (b.action == educate) ui.educatebutton = button;
  }
  treatment->end();
  win->end();
  win->callback(mainclosed);
  win->size_range(win->w(), win->h(), win->w(), win->h());
  win->position((Fl::w() - win->w()) / 2, (Fl::h() - win->h()) / 2);
  if (auto icon = loadpng("icon.png")) win->icon(icon.get());
  ui.main = win;
}

}  // namespace

fs::path picturedirectory() {
  // A non-empty CRADLET_PICTURES comes first; then a pictures folder beside the executable found
  // through /proc/self/exe; if that link cannot be read, a pictures folder under the working
  // directory.
  if (const char* dir = std::getenv("CRADLET_PICTURES"); dir && *dir) return dir;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "pictures";
  return exe.parent_path() / "pictures";
}

int runcradlet(uint64_t seed) {
  Fl::visual(FL_DOUBLE | FL_RGB);
  Fl::background2(255, 255, 255);
  // Set just before startcradlet, so the logic's clock 0 matches nowms 0. The logic starts before
  // buildmain fills the fields from pet.fields, and both dialogs exist before refresh hides them.
  ui.start = std::chrono::steady_clock::now();
  startcradlet(&fltkforms, seed, 0);
  buildmain();
  ui.howto = builddialog(4680, 3195, "How To Play Cradlet", howtotext, 12, "Got It !");
  ui.about = builddialog(4095, 3315, "About Cradlet", abouttext, 13, "OK");
  ui.main->show();
  refresh();
  return Fl::run();
}
