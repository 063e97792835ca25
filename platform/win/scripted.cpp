/*
 * Reads replay scripts into timed events and plays them back through a backend with a virtual
 * clock. parsescript turns each line into ScriptEvents stamped with a running time, which only
 * wait, click, key and type move forward, and appends a Quit when the script has no quit line.
 * ScriptedBackend is one static instance that walks those events in order as its clock reaches
 * them. Input events update its key, button and pointer state and post window messages to the
 * shared queue. Dump, Shot, ShotPage, Push and Say go to the command hook, and only when the queue
 * is empty. usescript resets the backend and the shared state before making it current, and keeps
 * any hooks already set.
 */
#include "win/scripted.h"

#include "win/backend.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>

namespace win {

// ---- script reading ----

namespace {

struct KeyName {
  const char* name;
  int code;
};

// keynamecode lowercases names before comparing, so every entry is lower case. Several names share
// one code, such as esc and escape, or shift and lshift.
constexpr KeyName kKeyNames[] = {
    {"escape", SC_ESCAPE}, {"esc", SC_ESCAPE},     {"backspace", SC_BACKSPACE},
    {"tab", SC_TAB},       {"enter", SC_ENTER},    {"return", SC_ENTER},
    {"ctrl", SC_CTRL},     {"control", SC_CTRL},   {"lshift", SC_LSHIFT},
    {"shift", SC_LSHIFT},  {"rshift", SC_RSHIFT},  {"alt", SC_ALT},
    {"space", SC_SPACE},   {"capslock", SC_CAPSLOCK}, {"up", SC_UP},
    {"left", SC_LEFT},     {"right", SC_RIGHT},    {"down", SC_DOWN},
    {"f11", SC_F11},       {"f12", SC_F12},        {".", 52},
    {"period", 52},        {",", 51},              {"comma", 51},
    {"/", 53},             {"slash", 53},          {"-", 12},
    {"minus", 12},         {"=", 13},              {"equals", 13},
    {";", 39},             {"semicolon", 39},      {"'", 40},
    {"`", 41},             {"grave", 41},          {"\\", 43},
    {"backslash", 43},     {"[", 26},              {"]", 27},
    {"insert", 82},        {"delete", 83},         {"home", 71},
    {"end", 79},           {"pageup", 73},         {"pagedown", 81},
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Accepts only a whole base-10 number in [lo, hi]. strtol must consume every character and set no
// errno, so "12x", "" and out-of-range values fail and leave out untouched.
bool readint(const std::string& word, long lo, long hi, long& out) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  if (errno || *end || v < lo || v > hi) return false;
  out = v;
  return true;
}

// In milliseconds. Click and key put this gap between down and up, and type also waits it again
// after each release, so one typed character takes 100 ms.
constexpr std::uint64_t kHold = 50;  // how long a click or key is held

}  // namespace

// Tries three ways in order: a single character that scancodeof knows, then f followed by 1..10,
// then the table. "F3" gives SC_F1 + 2. "f11" fails readint's range of 1..10 and is found in the
// table.
int keynamecode(const std::string& name) {
  std::string n = lower(name);
  if (n.size() == 1 && scancodeof(n[0])) return scancodeof(n[0]);
  if (n.size() >= 2 && n[0] == 'f') {
    long f;
    if (readint(n.substr(1), 1, 10, f)) return SC_F1 + static_cast<int>(f) - 1;
  }
  for (const KeyName& k : kKeyNames)
    if (n == k.name) return k.code;
  return 0;
}

bool parsescript(const std::string& text, Script& script, std::string& error) {
  // Cleared first, and fail clears again, so both a failed and a successful parse leave only this
  // text's events.
  script.events.clear();
  std::istringstream in(text);
  std::string raw;
  // Script time in ms. Only wait, click, key and type move it; every other command takes the time
  // reached so far.
  std::uint64_t t = 0;
  int lineno = 0;
  bool quitseen = false;
  // Each event records the current line number along with its time and arguments.
  auto add = [&](ScriptEvent::Kind kind, std::uint64_t when, int a = 0, int b = 0, int c = 0,
                 std::string s = {}) {
    ScriptEvent e;
    e.time = when;
    e.kind = kind;
    e.a = a;
    e.b = b;
    e.c = c;
    e.text = std::move(s);
    e.line = lineno;
    script.events.push_back(std::move(e));
  };
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineno) + ": " + what;
    script.events.clear();
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineno;
    // Drops a trailing carriage return, so files with CRLF endings parse the same.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t start = raw.find_first_not_of(" \t");
    // Blank lines and lines whose first non-blank character is # produce nothing.
    if (start == std::string::npos || raw[start] == '#') continue;
    std::string line = raw.substr(start);
    // A word that starts with "#" begins a comment to the end of the line.
    for (size_t i = 1; i < line.size(); ++i) {
      if (line[i] == '#' && (line[i - 1] == ' ' || line[i - 1] == '\t')) {
        // Cuts at the last non-blank before the #, so "wait 10  # pause" becomes "wait 10". A #
        // inside a word, as in "shot a#b", stays.
        line.erase(line.find_last_not_of(" \t", i - 1) + 1);
        break;
      }
    }
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    std::vector<std::string> args;
    // Words split on any whitespace. Only type reads the line itself instead, so its spacing is
    // kept.
    for (std::string w; words >> w;) args.push_back(w);
    auto need = [&](size_t n) { return args.size() == n; };
    long x, y, v;
    // Coordinates may lie far outside the window; pointer later reports any such position as -1,
    // -1.
    constexpr long kCoord = 100000;

    if (cmd == "wait") {
      if (!need(1) || !readint(args[0], 0, 86400000L, v)) return fail("wait takes milliseconds");
      // wait adds no event and moves the clock by at most 86,400,000 ms per line.
      t += static_cast<std::uint64_t>(v);
    } else if (cmd == "move") {
      if (!need(2) || !readint(args[0], -kCoord, kCoord, x) || !readint(args[1], -kCoord, kCoord, y))
        return fail("move takes X Y");
      add(ScriptEvent::Move, t, int(x), int(y));
    } else if (cmd == "press" || cmd == "release" || cmd == "click") {
      if (!need(3)) return fail(cmd + " takes left|right X Y");
      args[0] = lower(args[0]);
      if ((args[0] != "left" && args[0] != "right") ||
          !readint(args[1], -kCoord, kCoord, x) || !readint(args[2], -kCoord, kCoord, y))
        return fail(cmd + " takes left|right X Y");
      int button = args[0] == "left" ? 0 : 1;
      // A click puts the press at t and the release kHold later. Press or release alone adds one
      // event at t and leaves the clock where it is.
      if (cmd != "release") add(ScriptEvent::Press, t, button, int(x), int(y));
      if (cmd == "click") t += kHold;
      if (cmd != "press") add(ScriptEvent::Release, t, button, int(x), int(y));
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
      if (!need(1)) return fail(cmd + " takes a key name");
      int code = keynamecode(args[0]);
      if (!code) return fail("unknown key " + args[0]);
      if (cmd != "keyup") add(ScriptEvent::KeyDown, t, code);
      if (cmd == "key") t += kHold;
      if (cmd != "keydown") add(ScriptEvent::KeyUp, t, code);
    } else if (cmd == "type") {
      // The text is everything after "type" and one separator, so "type  a b" types " a b" with
      // its extra space. "type" with nothing after it fails.
      std::string s = line.size() > 5 ? line.substr(5) : std::string();
      if (line.size() < 5 || (line[4] != ' ' && line[4] != '\t')) return fail("type takes text");
      // The symbols the key handler gives with Shift held: number row, "<", ">".
      static const char kShifted[] = "@#$%^&*()<>";
      // kShiftedCodes is indexed by the character's offset in kShifted, so the two arrays must
      // stay in the same order.
      static const int kShiftedCodes[] = {2, 3, 5, 6, 7, 8, 9, 10, 11, 51, 52};
      for (char c : s) {
        int code = 0;
        bool shift = std::isupper(static_cast<unsigned char>(c));
        // The check on c is needed because strchr finds the terminator when asked for '\0', which
        // would give an index one past kShiftedCodes.
        const char* symbol = c ? std::strchr(kShifted, c) : nullptr;
        if (symbol) {
          shift = true;
          code = kShiftedCodes[symbol - kShifted];
        } else if (c == ' ') code = SC_SPACE;
        else if (c == '.') code = 52;
        else if (c == ',') code = 51;
        else if (c == '\\') code = 53;  // the "/" key types a backslash
        else code = scancodeof(c);
        if (!code) return fail(std::string("cannot type '") + c + "'");
        // Shift goes down before the key and up after it, at the same times. For "A" at t = 0,
        // Shift and the key go down at 0, both come up at 50, and the next character starts at
        // 100.
        if (shift) add(ScriptEvent::KeyDown, t, SC_LSHIFT);
        add(ScriptEvent::KeyDown, t, code);
        t += kHold;
        add(ScriptEvent::KeyUp, t, code);
        if (shift) add(ScriptEvent::KeyUp, t, SC_LSHIFT);
        t += kHold;
      }
    } else if (cmd == "answer") {
      if (!need(1)) return fail("answer takes OK or Cancel");
      std::string a = lower(args[0]);
      if (a != "ok" && a != "cancel") return fail("answer takes OK or Cancel");
      add(ScriptEvent::Answer, t, a == "ok" ? IDOK : IDCANCEL);
    } else if (cmd == "shot") {
      if (!need(1)) return fail("shot takes a file name");
      add(ScriptEvent::Shot, t, 0, 0, 0, args[0]);
    } else if (cmd == "shotpage") {
      if (!need(2) || !readint(args[0], 0, 255, v)) return fail("shotpage takes a page and a file name");
      add(ScriptEvent::ShotPage, t, int(v), 0, 0, args[1]);
    } else if (cmd == "dump") {
      if (!need(0)) return fail("dump takes nothing");
      add(ScriptEvent::Dump, t);
    } else if (cmd == "quit") {
      if (!need(0)) return fail("quit takes nothing");
      add(ScriptEvent::Quit, t);
      quitseen = true;
    } else if (cmd == "push") {
      if (!need(1) || !readint(args[0], 0, 1000, v)) return fail("push takes a state number");
      add(ScriptEvent::Push, t, int(v));
    } else if (cmd == "say") {
      if (!need(1)) return fail("say takes a phrase name");
      add(ScriptEvent::Say, t, 0, 0, 0, args[0]);
    } else if (cmd == "activate" || cmd == "deactivate") {
      if (!need(0)) return fail(cmd + " takes nothing");
      add(cmd == "activate" ? ScriptEvent::Activate : ScriptEvent::Deactivate, t);
    } else {
      return fail("unknown command " + cmd);
    }
  }
  // Only a script with no quit line gets a Quit, at its final time. Quit lines stay where they
  // are, so events may follow one.
  if (!quitseen) add(ScriptEvent::Quit, t);
  return true;
}

// ---- the backend ----

namespace {

using namespace detail;

// These kinds go to the command hook rather than apply; every other kind takes effect as soon as
// the clock reaches it.
bool iscommand(ScriptEvent::Kind k) {
  return k == ScriptEvent::Dump || k == ScriptEvent::Shot || k == ScriptEvent::ShotPage ||
         k == ScriptEvent::Push || k == ScriptEvent::Say;
}

// Upper bound, in ms, on how far one waitfor moves the clock.
constexpr std::uint32_t kIdleStep = 10;

class ScriptedBackend : public Backend {
 public:
  Script script;
  // Index of the first event that has not taken effect yet.
  size_t next = 0;
  // Virtual clock in ms; ticks returns its low 32 bits.
  std::uint64_t now = 0;
  // The slot of the last present, handed back to nextslot together with now.
  std::uint64_t lastslot = 0;
  bool keys[SCANCODES] = {};
  bool buttons[2] = {};
  // Starts at -1, -1, outside the window, until a Move, Press or Release places it.
  int px = -1, py = -1;
  bool confined = false;
  int cminx = 0, cmaxx = 0, cminy = 0, cmaxy = 0;
  // Answer events in script order; each message box uses up one.
  std::deque<int> answers;
  CommandHook hook = nullptr;
  FrameHook framehook = nullptr;

  // Resets every field to its default and loads the new script, but carries both hooks over, so
  // hooks set before usescript survive it.
  void reset(const Script& s) {
    CommandHook keep = hook;
    FrameHook keepframe = framehook;
    *this = ScriptedBackend{};
    hook = keep;
    framehook = keepframe;
    script = s;
  }

  bool create(const char*) override { return true; }
  bool show() override { return true; }
  void destroy() override {}

  // Commands run only when the caller's flag allows them.
  void pump(bool loop) override { deliver(loop); }
  // An empty queue costs 1 ms, so a loop that keeps finding nothing still reaches the next event.
  void idle() override {
    now += 1;
    deliver(true);
  }
  void waitfor(std::uint32_t ms, std::uint32_t) override {
    // The clock moves at most kIdleStep in one wait: the real loop sleeps
    // until its next event, the virtual one looks in at least this often, so
    // a replay's timeline does not depend on how long the program asks to sleep.
    std::uint64_t target = now + std::min<std::uint32_t>(ms, kIdleStep);
    // Delivers whatever is due, and stops once a message is queued or the target is reached.
    // Otherwise it jumps to the next event's time, at least 1 ms on and never past the target.
    // With now = 100, ms = 500 and an event at 104, the target is 110 and the clock jumps to 104.
    for (;;) {
      deliver(true);
      if (!shared().queue.empty() || now >= target) return;
      std::uint64_t t = next < script.events.size() ? script.events[next].time : target;
      now = std::min(target, std::max(t, now + 1));
    }
  }
  std::uint32_t ticks() override { return static_cast<std::uint32_t>(now); }
  // Advances exactly ms and lets due input through, but runs no commands.
  void sleep(std::uint32_t ms) override {
    now += ms;
    deliver(false);
  }
  // Prints the box on one stdout line with newlines escaped. It then delivers due input, so an
  // Answer at this moment is counted.
  int messagebox(const char* text, const char* caption, int style) override {
    std::string line = std::string("MESSAGEBOX ") + caption + "|" + text;
    std::string out;
    for (char c : line) {
      if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else out += c;
    }
    std::printf("%s\n", out.c_str());
    std::fflush(stdout);
    deliver(false);
    // With no queued answer the default is Cancel for an OK/Cancel box and OK otherwise. A plain
    // box returns OK even when an answer is queued, yet still uses that answer up.
    int answer = (style & MB_OKCANCEL) ? IDCANCEL : IDOK;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    if (!(style & MB_OKCANCEL)) answer = IDOK;
    return answer;
  }
  // A positive scancode asks about that key; 0 or below asks whether any key is down.
  bool keydown(int scancode) override {
    if (scancode > 0) return keys[scancode];
    return std::any_of(std::begin(keys), std::end(keys), [](bool k) { return k; });
  }
  bool buttondown(int button) override { return button >= 0 && button < 2 && buttons[button]; }
  void pointer(int& x, int& y) override {
    // Positions outside kWidth x kHeight, including the starting -1, -1, read as -1, -1.
    if (px < 0 || px >= kWidth || py < 0 || py >= kHeight) {
      x = y = -1;
    } else {
      x = px;
      y = py;
    }
  }
  // Re-places the current pointer at once, so a pointer already outside the new box is clamped
  // into it.
  void confine(int minx, int maxx, int miny, int maxy) override {
    confined = true;
    cminx = minx;
    cmaxx = maxx;
    cminy = miny;
    cmaxy = maxy;
    place(px, py);
  }
  void move(int x, int y) override { place(x, y); }
  void showcursor(bool) override {}
  void redraw() override {}
  // Moves the clock to the next slot, calls the frame hook with that time, then delivers due input
  // without running commands.
  void present() override {
    lastslot = nextslot(now, lastslot);
    now = slottime(lastslot);
    if (framehook) framehook(now);
    deliver(false);
  }

  void place(int x, int y) {
    if (confined) {
      // std::max keeps clamp's range valid when the box comes reversed: with cmaxx < cminx, x pins
      // to cminx.
      x = std::clamp(x, cminx, std::max(cminx, cmaxx));
      y = std::clamp(y, cminy, std::max(cminy, cmaxy));
    }
    px = x;
    py = y;
  }

  // Lets every event the clock has reached take effect. Commands run only
  // between passes with the queue empty; a command that cannot run yet holds
  // back everything after it, so the script's order is kept.
  void deliver(bool commands) {
    while (next < script.events.size() && script.events[next].time <= now) {
      const ScriptEvent& e = script.events[next];
      if (iscommand(e.kind)) {
        // Returns without moving next, so this command and everything after it wait for a later
        // pass. next is advanced before the hook runs, so the event already counts as taken.
        if (!commands || !shared().queue.empty()) return;
        ++next;
        if (hook) hook(e);
        continue;
      }
      ++next;
      apply(e);
    }
  }

  // State changes before the message is posted, so keydown, buttondown and pointer already agree
  // with each message.
  void apply(const ScriptEvent& e) {
    switch (e.kind) {
      case ScriptEvent::Move:
        place(e.a, e.b);
        // The posted position is the confined one, not the script's raw x, y.
        post(Message{WM_MOUSEMOVE, 0, px, py});
        break;
      case ScriptEvent::Press:
      case ScriptEvent::Release: {
        place(e.b, e.c);
        bool down = e.kind == ScriptEvent::Press;
        buttons[e.a] = down;
        int type = e.a == 0 ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
        post(Message{type, 0, px, py});
        break;
      }
      case ScriptEvent::KeyDown:
        keys[e.a] = true;
        post(Message{WM_KEYDOWN, e.a, 0, 0});
        break;
      case ScriptEvent::KeyUp:
        keys[e.a] = false;
        post(Message{WM_KEYUP, e.a, 0, 0});
        break;
      case ScriptEvent::Answer:
        // Posts nothing; the answer waits for the next messagebox.
        answers.push_back(e.a);
        break;
      case ScriptEvent::Activate:
        // Posts the activation message, then the focus message; Deactivate posts its pair in the
        // same order.
        post(Message{WM_ACTIVATEAPP, 1, 0, 0});
        post(Message{WM_SETFOCUS, 0, 0, 0});
        break;
      case ScriptEvent::Deactivate:
        post(Message{WM_ACTIVATEAPP, 0, 0, 0});
        post(Message{WM_KILLFOCUS, 0, 0, 0});
        break;
      case ScriptEvent::Quit:
        post(Message{WM_CLOSE, 0, 0, 0});
        break;
      default:
        break;
    }
  }
};

// One static backend for the process; usescript resets it rather than making a new one.
ScriptedBackend& scripted() {
  static ScriptedBackend b;
  return b;
}

}  // namespace

namespace detail {
Backend& scriptedbackend() { return scripted(); }
}  // namespace detail

// Resets the backend first, then clears the queue, the window flag, the procedure, the frame and
// the present count, so nothing from an earlier replay carries over.
void usescript(const Script& script) {
  scripted().reset(script);
  Shared& s = shared();
  s.queue.clear();
  s.windowexists = false;
  s.procedure = nullptr;
  std::fill(std::begin(s.frame), std::end(s.frame), 0);
  s.presents = 0;
  setbackend(&scripted());
}

void setcommandhook(CommandHook hook) { scripted().hook = hook; }

void setframehook(FrameHook hook) { scripted().framehook = hook; }

// True once every event has been applied or handed to the hook.
bool scriptfinished() { return scripted().next >= scripted().script.events.size(); }

std::uint64_t virtualtime() { return scripted().now; }

}  // namespace win
