/*
 * Checks the pet logic without a window: number readings, the start state, each change rule, the
 * buttons, the education counter, the calendar roll-over, the timers on the virtual and the real
 * clock, New, and the blocking by modal windows. Each TEST_F begins from the start state, as the
 * first fixture test shows, and the fixture's forms records each message box's caption, text and
 * icon. Writing straight into pet.fields skips a field's change rule, while setfield and the
 * handlers run it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cradlet.h"
#include "numbers.h"
#include "pettestsupport.h"

namespace {

// Each death shows with the error icon; only the congratulation shows with the information icon.
const char hungerdeath[] = "You are irresponsible! He died of hunger!";
const char sicknessdeath[] = "You are irresponsible! He died of sickness!";
const char depressiondeath[] = "You are irresponsible! He died of depression!";
const char congratulation[] =
    "Congratulations! You Secceeded In Raising The Baby Proparly! Now You Are Ready To Be A Father!";

TEST(PetNumbers, ReadingsAndText) {
  struct Case {
    const char* text;
    std::optional<double> strict, lenient;
  };
  // Strict accepts only a number with no blank around it; lenient skips leading blanks, reads the
  // number at the front and ignores the rest, so "12abc" gives 12 and "5 5" gives 5. Both reject a
  // lone sign or point and "1e999", which overflows a double.
  const Case cases[] = {
      {"0", 0, 0},          {"105", 105, 105},   {"-5", -5, -5},       {"0 ", {}, 0},
      {" 7", {}, 7},        {"12abc", {}, 12},   {"", {}, {}},         {"abc", {}, {}},
      {"2.5", 2.5, 2.5},    {"1e2", 100, 100},   {"+3", 3, 3},         {"-", {}, {}},
      {".", {}, {}},        {"1e999", {}, {}},   {"5 5", {}, 5},       {"\t30\t", {}, 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(strictnumber(c.text), c.strict) << '"' << c.text << '"';
    EXPECT_EQ(lenientnumber(c.text), c.lenient) << '"' << c.text << '"';
  }
  // Whole values print without a fraction, and negative zero prints as "0".
  EXPECT_EQ(numbertext(105), "105");
  EXPECT_EQ(numbertext(-5), "-5");
  EXPECT_EQ(numbertext(12.5), "12.5");
  EXPECT_EQ(numbertext(-0.0), "0");
}

TEST_F(PetTest, StartsWithTheStartTexts) {
  // The start day is "0 " with a trailing blank, readable only leniently, unlike the "0" that New
  // writes.
  const char* expected[petfieldcount] = {"0", "100", "100", "0", "0 ", "0", "0", "Baby"};
  for (int f = 0; f < petfieldcount; ++f) EXPECT_EQ(pet.fields[f], expected[f]) << petfieldnames[f];
  const int32_t intervals[pettimercount] = {1000, 1000, 1000, 1000, 65000};
  for (int t = 0; t < pettimercount; ++t) {
    EXPECT_EQ(pet.timers[t].interval, intervals[t]);
    EXPECT_TRUE(pet.timers[t].enabled);
  }
  EXPECT_EQ(pet.overlays, (std::array<bool, petoverlaycount>{}));
  EXPECT_TRUE(pet.educateenabled);
  EXPECT_EQ(pet.educatecounter, 0);
}

// Each change rule, run by writing a field.
TEST_F(PetTest, ChangeRules) {
  struct Case {
    PetField field;
    const char* written;
    PetField checked;
    const char* expected;
    bool sad;
    const char* message;
  };
  // Past an edge a rule either clamps (hunger to 0, health and happiness to 100) or ends the
  // program with the fatal text left written. Day "31" and month "13" wrap to 1; day "30" raises
  // the month and month "12" the year. The sad face shows above 0 up to 50, but not at 0, whose
  // death branch leaves it unset.
  const Case cases[] = {
      {hungerfield, "-5", hungerfield, "0", false, nullptr},
      {hungerfield, "-20", hungerfield, "0", false, nullptr},
      {hungerfield, "95", hungerfield, "95", false, nullptr},
      {hungerfield, "100", hungerfield, "100", false, hungerdeath},
      {hungerfield, "103", hungerfield, "103", false, hungerdeath},
      {healthfield, "105", healthfield, "100", false, nullptr},
      {healthfield, "5", healthfield, "5", false, nullptr},
      {healthfield, "0", healthfield, "0", false, sicknessdeath},
      {happinessfield, "105", happinessfield, "100", false, nullptr},
      {happinessfield, "55", happinessfield, "55", false, nullptr},
      {happinessfield, "50", happinessfield, "50", true, nullptr},
      {happinessfield, "5", happinessfield, "5", true, nullptr},
      {happinessfield, "0", happinessfield, "0", false, depressiondeath},
      {dayfield, "31", dayfield, "1", false, nullptr},
      {dayfield, "30", monthfield, "1", false, nullptr},
      {dayfield, "29", monthfield, "0", false, nullptr},
      {monthfield, "13", monthfield, "1", false, nullptr},
      {monthfield, "12", yearfield, "1", false, nullptr},
      {monthfield, "11", yearfield, "0", false, nullptr},
      {yearfield, "2", bodyfield, "Baby", false, nullptr},
      {yearfield, "3", bodyfield, "Child", false, congratulation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(petfieldnames[c.field]) + " := " + c.written);
    forms.boxes.clear();
    // Each case restarts because setfield does nothing once a death has ended the program.
    startcradlet(&forms, 1, 0);
    setfield(c.field, c.written);
    EXPECT_EQ(pet.fields[c.checked], c.expected);
    EXPECT_EQ(pet.overlays[sadoverlay], c.sad);
    EXPECT_EQ(pet.ended, c.message != nullptr);
    if (c.message) {
      ASSERT_EQ(forms.boxes.size(), 1u);
      EXPECT_EQ(forms.boxes[0].caption, "Cradlet");
      EXPECT_EQ(forms.boxes[0].text, c.message);
      // The pointer comparison works because the cases hold these same arrays.
      EXPECT_EQ(forms.boxes[0].erroricon, c.message != congratulation);
    } else {
      EXPECT_TRUE(forms.boxes.empty());
    }
  }
}

TEST_F(PetTest, ButtonsChangeTheirFieldAndShowTheirPicture) {
  struct Case {
    void (*button)();
    PetField field;
    const char* before;
    const char* after;
    int overlay;  // -1: none
  };
  // Each button moves its field by 5 and the rule clamps it: feeding at hunger 0 gives -5, brought
  // back to 0; curing or playing at 100 gives 105, brought back to 100.
  const Case cases[] = {
      {feed, hungerfield, "0", "0", feedoverlay},          {feed, hungerfield, "50", "45", feedoverlay},
      {cure, healthfield, "100", "100", shotoverlay},      {cure, healthfield, "40", "45", shotoverlay},
      {play, happinessfield, "100", "100", -1},            {play, happinessfield, "45", "50", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(petfieldnames[c.field]) + " " + c.before);
    startcradlet(&forms, 1, 0);
    pet.fields[c.field] = c.before;
    c.button();
    EXPECT_EQ(pet.fields[c.field], c.after);
    // Only the three pictures below sadoverlay are checked, and only the button's own is raised;
    // -1 matches none.
    for (int o = 0; o < sadoverlay; ++o) EXPECT_EQ(pet.overlays[o], o == c.overlay) << o;
  }
  EXPECT_TRUE(forms.boxes.empty());
}

TEST_F(PetTest, PlayMovesTheSadFace) {
  // The direct write of 40 runs no rule; setfield at 45 runs it and raises the sad face, which
  // stays at 50 and drops at 55.
  pet.fields[happinessfield] = "40";
  setfield(happinessfield, "45");
  EXPECT_TRUE(pet.overlays[sadoverlay]);
  play();  // 50
  EXPECT_TRUE(pet.overlays[sadoverlay]);
  play();  // 55
  EXPECT_FALSE(pet.overlays[sadoverlay]);
}

TEST_F(PetTest, EducationRisesOnEverySeventhClick) {
  // The counter runs 1 to 7 and adds a point on reaching 7; the eighth click wraps it to 1, so
  // points come at clicks 7, 14 and 21.
  for (int click = 1; click <= 21; ++click) {
    educate();
    int expected = click / 7;
    EXPECT_EQ(pet.fields[educationfield], std::to_string(expected)) << "click " << click;
    int counter = click <= 7 ? click : (click - 8) % 7 + 1;
    EXPECT_EQ(pet.educatecounter, counter) << "click " << click;
    EXPECT_TRUE(pet.overlays[glassoverlay]);
  }
}

TEST_F(PetTest, EducationAt101FallsBackAndDisablesEducate) {
  // The 101 check runs before the counter moves: the first click lifts 100 to 101, and the second
  // brings it back and disables Educate while its counter reaches 8 and wraps to 1 without adding.
  pet.fields[educationfield] = "100";
  pet.educatecounter = 6;
  educate();
  EXPECT_EQ(pet.fields[educationfield], "101");
  EXPECT_TRUE(pet.educateenabled);
  educate();
  EXPECT_EQ(pet.fields[educationfield], "100");
  EXPECT_FALSE(pet.educateenabled);
  EXPECT_EQ(pet.educatecounter, 1);  // the 8 fell back to 1
  educate();                         // disabled: nothing happens
  EXPECT_EQ(pet.educatecounter, 1);
  newbaby();
  EXPECT_TRUE(pet.educateenabled);
  EXPECT_EQ(pet.fields[educationfield], "0");
  EXPECT_EQ(pet.educatecounter, 1);  // New leaves the counter alone
}

TEST_F(PetTest, DaysRollIntoMonthsAndMonthsIntoYears) {
  onlytimer(agetimer);
  struct Case {
    const char *day, *month, *year;
    const char *nextday, *nextmonth, *nextyear;
  };
  // Day 29 becomes 30 and the month rises at once; day 30 becomes 31 and wraps to 1 with the month
  // unchanged. Months behave the same way towards the year.
  const Case cases[] = {
      {"0 ", "0", "0", "1", "0", "0"},  {"29", "0", "0", "30", "1", "0"}, {"30", "4", "0", "1", "4", "0"},
      {"29", "11", "0", "30", "12", "1"}, {"29", "12", "1", "30", "1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.day) + "/" + c.month + "/" + c.year);
    pet.fields[dayfield] = c.day;
    pet.fields[monthfield] = c.month;
    pet.fields[yearfield] = c.year;
    // Each tick moves the due time 65000 ms on, so it is read per case; as the limit, it shows
    // that a tick exactly at the limit fires.
    int64_t due = pet.timers[agetimer].due;
    ASSERT_TRUE(firenexttimer(due));
    EXPECT_EQ(pet.clock, due);
    EXPECT_EQ(pet.fields[dayfield], c.nextday);
    EXPECT_EQ(pet.fields[monthfield], c.nextmonth);
    EXPECT_EQ(pet.fields[yearfield], c.nextyear);
  }
}

TEST_F(PetTest, TheThirdYearComesAfter1080DaysAndEndsTheProgram) {
  onlytimer(agetimer);
  // The month first rises at tick 30 and then every 30 ticks, so a year is 360 ticks and year 3
  // comes at tick 1080.
  int ticks = 0;
  while (firenexttimer(INT64_MAX)) ++ticks;
  EXPECT_EQ(ticks, 1080);
  EXPECT_EQ(pet.clock, 1080LL * 65000);
  EXPECT_EQ(pet.fields[yearfield], "3");
  EXPECT_EQ(pet.fields[bodyfield], "Child");
  EXPECT_TRUE(pet.ended);
  ASSERT_EQ(forms.boxes.size(), 1u);
  EXPECT_EQ(forms.boxes[0].text, congratulation);
  EXPECT_FALSE(forms.boxes[0].erroricon);
  EXPECT_EQ(nextdue(), INT64_MAX);
}

TEST_F(PetTest, TimersTickAndDrawNewIntervals) {
  pet.overlays[feedoverlay] = pet.overlays[shotoverlay] = pet.overlays[glassoverlay] = true;
  while (firenexttimer(1000)) {
  }
  // The four one-second timers fire once at 1000, and the eat tick clears the pictures; a new
  // interval adds to 1000, so none fires twice within the limit.
  EXPECT_EQ(pet.fields[hungerfield], "5");
  EXPECT_EQ(pet.fields[healthfield], "95");
  EXPECT_EQ(pet.fields[happinessfield], "95");
  EXPECT_FALSE(pet.overlays[feedoverlay] || pet.overlays[shotoverlay] || pet.overlays[glassoverlay]);
  // The three timers drew fresh intervals, in table order, from the seeded generator.
  startcradlet(&forms, 1, 0);
  // Restarting with seed 1 replays the generator; ties at 1000 fire in table order, so these draws
  // go to hunger, health and happiness in turn.
  int32_t expected[3] = {randominterval(), randominterval(), randominterval()};
  startcradlet(&forms, 1, 0);
  while (firenexttimer(1000)) {
  }
  for (int t = hungertimer; t <= happinesstimer; ++t) {
    EXPECT_EQ(pet.timers[t].interval, expected[t]);
    EXPECT_EQ(pet.timers[t].due, 1000 + expected[t]);
  }
  EXPECT_EQ(pet.timers[eattimer].due, 2000);
  EXPECT_EQ(pet.timers[agetimer].due, 65000);
}

TEST_F(PetTest, RandomIntervalsSpanZeroTo65000) {
  int32_t low = INT32_MAX, high = INT32_MIN;
  double sum = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    int32_t v = randominterval();
    low = std::min(low, v);
    high = std::max(high, v);
    sum += v;
  }
  EXPECT_GE(low, 0);
  EXPECT_LE(high, 65000);
  EXPECT_GT(high, 64900);
  EXPECT_LT(low, 100);
  EXPECT_NEAR(sum / n, 32500, 300);
  startcradlet(&forms, 2, 0);
  int32_t seed2 = randominterval();
  startcradlet(&forms, 1, 0);
  EXPECT_NE(randominterval(), seed2);
}

TEST_F(PetTest, AnIntervalOfZeroStopsTheTimer) {
  onlytimer(hungertimer);
  // A zero interval leaves the timer enabled but not running, since running needs an interval
  // above 0.
  pet.timers[hungertimer].interval = 0;
  EXPECT_EQ(nextdue(), INT64_MAX);
  EXPECT_FALSE(firenexttimer(10'000'000));
  EXPECT_EQ(pet.fields[hungerfield], "0");
}

TEST_F(PetTest, RealTimeTimersDoNotCatchUp) {
  onlytimer(eattimer);
  // The tick due at 1000 fires once at 5500, and the next is counted from 5500, giving 6500; the
  // ticks missed from 2000 to 5000 are dropped.
  firedue(5500);
  EXPECT_EQ(pet.timers[eattimer].due, 6500);
  pet.overlays[feedoverlay] = true;
  firedue(6000);
  EXPECT_TRUE(pet.overlays[feedoverlay]);
  firedue(6500);
  EXPECT_FALSE(pet.overlays[feedoverlay]);
}

TEST_F(PetTest, NeglectEndsInDeath) {
  // Left alone, one of the three timers kills the baby; nothing runs after.
  while (firenexttimer(INT64_MAX)) {
  }
  // With intervals averaging about 32.5 s, twenty steps of 5 empty a condition long before 1080
  // days of 65 s.
  ASSERT_TRUE(pet.ended);
  ASSERT_EQ(forms.boxes.size(), 1u);
  EXPECT_TRUE(forms.boxes[0].text == hungerdeath || forms.boxes[0].text == sicknessdeath ||
              forms.boxes[0].text == depressiondeath);
  feed();
  EXPECT_EQ(forms.boxes.size(), 1u);
}

TEST_F(PetTest, NewRestartsTheBabyButNotTheTimers) {
  setfield(happinessfield, "30");
  pet.fields[dayfield] = "17";
  pet.fields[bodyfield] = "Child";
  pet.educatecounter = 5;
  pet.educateenabled = false;
  pet.timers[hungertimer].interval = 1234;
  auto timers = pet.timers;
  newbaby();
  const char* expected[petfieldcount] = {"0", "100", "100", "0", "0", "0", "0", "Baby"};
  for (int f = 0; f < petfieldcount; ++f) EXPECT_EQ(pet.fields[f], expected[f]) << petfieldnames[f];
  EXPECT_FALSE(pet.overlays[sadoverlay]);
  EXPECT_TRUE(pet.educateenabled);
  // New keeps the education counter and each timer's interval and due time.
  EXPECT_EQ(pet.educatecounter, 5);
  for (int t = 0; t < pettimercount; ++t) {
    EXPECT_EQ(pet.timers[t].interval, timers[t].interval);
    EXPECT_EQ(pet.timers[t].due, timers[t].due);
  }
}

TEST_F(PetTest, ModalWindowsBlockTheMainWindow) {
  // While a window is open, the buttons, the other Help item and Exit are ignored.
  showabout();
  EXPECT_EQ(pet.openwindow, aboutwindow);
  pet.fields[hungerfield] = "50";
  feed();
  showhowto();
  exitprogram();
  EXPECT_EQ(pet.fields[hungerfield], "50");
  EXPECT_EQ(pet.openwindow, aboutwindow);
  EXPECT_FALSE(pet.ended);
  EXPECT_TRUE(firenexttimer(1000));  // timers keep running behind it
  dismisswindow();
  EXPECT_EQ(pet.openwindow, nowindow);
  showhowto();
  EXPECT_EQ(pet.openwindow, howtowindow);
  dismisswindow();
  exitprogram();
  EXPECT_TRUE(pet.ended);
  EXPECT_TRUE(forms.boxes.empty());
}

}  // namespace
