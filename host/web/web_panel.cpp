// The page's side of the panel the instrument runs in. The instrument's loop
// blocks, as it does in the window; the browser gets its turns from inside
// ProcessPendingMessages, where Asyncify suspends the whole call stack and
// resumes it once the browser has run its tasks. The page queues what the
// user does (page.js) and this side takes it from the queue one event at a
// time, so an ON that runs the instrument leaves the events behind it to the
// loop it starts.

#include "host/web/web_panel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include <emscripten.h>

#include "firmware/graphics/framebuffer.h"
#include "firmware/measure/readings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/panel.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "host/frontpanel.h"
#include "host/lcd_colours.h"
#include "host/powercycle.h"

// What this side asks of the page (page.js).
EM_ASYNC_JS(void, BrowserTurn, (double milliseconds, int untilEvent), {
    await Qvx7Page.turn(milliseconds, untilEvent != 0);
});
EM_JS(void, ListenToControl, (const char *id, int index), { Qvx7Page.listen(UTF8ToString(id), index); });
EM_JS(int, TakePageEvent, (), { return Qvx7Page.takeEvent(); });
EM_JS(void, ShowValueLabel, (int label, uint32_t value), { Qvx7Page.showValueLabel(label, value); });
EM_JS(void, ShowLampColour, (int red, int green, int blue), { Qvx7Page.showLamp(red, green, blue); });
EM_JS(void, ShowLcdBackground, (int red, int green, int blue), { Qvx7Page.showLcdBackground(red, green, blue); });
EM_JS(void, PaintLcd, (const uint8_t *rgba, int width, int height), {
    Qvx7Page.paintLcd(HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
});
// The instrument's state as the page last showed it, for the tests and the
// benchmark to wait on.
EM_JS(void, PublishState,
      (double frames, const char *screen, int pendingKey, int cursorLine, int on, int splash, int alarms,
       int acknowledged, int flashPhase, int pressure, int temperature, double rpm),
      {
          Qvx7Page.publish({
              frames,
              screen : UTF8ToString(screen),
              pendingKey,
              cursorLine,
              on : on != 0,
              splash : splash != 0,
              alarms,
              acknowledged,
              flashPhase,
              pressure,
              temperature,
              rpm
          });
      });

namespace {

// The browser gets a turn once this much time has passed since its last
// one: often enough for clicks and painting to feel immediate, rarely
// enough that the loop keeps nearly all of the time. A turn on every pass
// would hold the loop to a few hundred passes a second.
constexpr double TurnMilliseconds = 10;

// One refresh of a 60 Hz display, as in the window: every splash frame
// reaches the screen, and the 80 frames take about 1.3 s.
constexpr double SplashFrameMilliseconds = 16;

constexpr RgbColour LampRed{255, 0, 0};
constexpr RgbColour LampMaroon{128, 0, 0};

constexpr int LcdScale = 2;  // the display at twice its size, as in the window
constexpr int CanvasWidth = LcdWidth * LcdScale;
constexpr int CanvasHeight = LcdHeight * LcdScale;

// What the page's controls stand for. The page sends a control's index in
// this table with its value: a slider's position, a check box's tick.
struct PageControl {
    const char *id;  // the element's id: the layout's name of the control
    void (*changed)(uint32_t value);
};

struct PageState {
    uint32_t trackBar2 = 1;  // the RPM slider's initial position
    bool checkBox2 = false;
    bool checkBox3 = false;
    uint32_t labels[3] = {0, 0, 0};  // what Label13, Label3 and Label5 show
    LampColour lamp = LampColour::Red;
    std::array<uint8_t, FrameBufferSize> lcdShows{};  // the LCD before its first frame shows a frame of zeros
    bool lcdChanged = true;
    uint64_t framesPresented = 0;
    double lastTurn = 0;
    bool eventsMayWait = true;  // the page may have queued events since they were last taken
} Page;

constexpr PageControl PageControls[] = {
    {"Button1", [](uint32_t) { Button1Click(); }},
    {"Button2", [](uint32_t) { Button2Click(); }},
    {"Button3", [](uint32_t) { Button3Click(); }},
    {"Button4", [](uint32_t) { Button4Click(); }},
    {"Image3", [](uint32_t) { Image3Click(); }},
    {"Image5", [](uint32_t) { Image5Click(); }},
    {"Image6", [](uint32_t) { Image6Click(); }},
    {"TrackBar1", [](uint32_t position) { TrackBar1Change(position); }},
    // The RPM slider has no handler: the loop samples it every pass.
    {"TrackBar2", [](uint32_t position) { Page.trackBar2 = position; }},
    {"TrackBar3", [](uint32_t position) { TrackBar3Change(position); }},
    {"CheckBox2", [](uint32_t ticked) { Page.checkBox2 = ticked != 0; }},
    {"CheckBox3", [](uint32_t ticked) { Page.checkBox3 = ticked != 0; }},
};

// The page packs an event as control index * EventValues + value.
constexpr int EventValues = 65536;

struct PageTimer {
    double interval;  // milliseconds
    void (*tick)();
    double due;
};

PageTimer PageTimers[] = {
    {100, Timer1Timer, 0},
    {500, Timer2Timer, 0},
    {1000, SecondTimerTick, 0},
};

void ShowColour(void (*show)(int, int, int), RgbColour colour)
{
    show(colour.red, colour.green, colour.blue);
}

void PaintLcdIfChanged()
{
    if (!Page.lcdChanged) {
        return;
    }
    static uint8_t rgba[CanvasWidth * CanvasHeight * 4];
    uint8_t *pixel = rgba;
    for (int y = 0; y < CanvasHeight; ++y) {
        const int row = y / LcdScale;
        const uint8_t mask = static_cast<uint8_t>(1u << (row % 8));
        const uint8_t *page = &Page.lcdShows[static_cast<size_t>((row / 8) * LcdWidth)];
        for (int x = 0; x < CanvasWidth; ++x) {
            const RgbColour colour = (page[x / LcdScale] & mask) != 0 ? LcdDarkColour : LcdClearColour;
            *pixel++ = colour.red;
            *pixel++ = colour.green;
            *pixel++ = colour.blue;
            *pixel++ = 255;
        }
    }
    PaintLcd(rgba, CanvasWidth, CanvasHeight);
    Page.lcdChanged = false;
}

// The page paints the LCD and learns the instrument's state only here, so
// what it shows between two turns is always one whole presented frame.
void GiveBrowserTurn(double milliseconds, bool untilEvent)
{
    PaintLcdIfChanged();
    PublishState(static_cast<double>(Page.framesPresented), ScreenName(UiState.CurrentScreen), UiState.PendingKey,
                 UiState.CursorLine, InstrumentOn(), SplashPlaying(), AlarmFlags, AlarmAcknowledged,
                 UiState.FlashPhase, Readings.Pressure, Readings.Temperature, Readings.Rpm);
    BrowserTurn(milliseconds, untilEvent);
    Page.lastTurn = emscripten_get_now();
    Page.eventsMayWait = true;
}

// A timer that fell behind (the browser held its turn, the tab slept) ticks
// once, not once for every interval it missed, as a window's timer does.
void RunDueTimers(double now)
{
    for (PageTimer &timer : PageTimers) {
        if (now >= timer.due) {
            timer.tick();
            timer.due += timer.interval;
            if (timer.due <= now) {
                timer.due = now + timer.interval;
            }
        }
    }
}

void DeliverPageEvents()
{
    while (Page.eventsMayWait) {
        const int event = TakePageEvent();
        if (event < 0) {
            Page.eventsMayWait = false;
            return;
        }
        const auto control = static_cast<size_t>(event / EventValues);
        if (control < std::size(PageControls)) {
            PageControls[control].changed(static_cast<uint32_t>(event % EventValues));
        }
    }
}

double MillisecondsToNextTimer()
{
    double next = PageTimers[0].due;
    for (const PageTimer &timer : PageTimers) {
        next = std::min(next, timer.due);
    }
    return std::max(0.0, next - emscripten_get_now());
}

}  // namespace

uint32_t RpmSliderPosition() { return Page.trackBar2; }

void SetValueLabel(ValueLabel label, uint32_t value)
{
    // Every pass reports the RPM slider; only a new value reaches the page.
    uint32_t &shown = Page.labels[static_cast<int>(label)];
    if (value != shown) {
        shown = value;
        ShowValueLabel(static_cast<int>(label), value);
    }
}

void PresentFrame()
{
    ++Page.framesPresented;
    if (std::memcmp(Page.lcdShows.data(), FrameBuffer, FrameBufferSize) != 0) {
        std::memcpy(Page.lcdShows.data(), FrameBuffer, FrameBufferSize);
        Page.lcdChanged = true;
    }
}

void HoldSplashFrame() { GiveBrowserTurn(SplashFrameMilliseconds, false); }

void ProcessPendingMessages()
{
    double now = emscripten_get_now();
    if (now - Page.lastTurn >= TurnMilliseconds) {
        GiveBrowserTurn(0, false);
        now = Page.lastTurn;
    }
    RunDueTimers(now);
    DeliverPageEvents();
}

bool CalibrateBoxTicked() { return Page.checkBox2; }

bool KeyFastBoxTicked() { return Page.checkBox3; }

// The page paints only in the browser's turns, which come after
// ShowLcdImage, so the LCD is never painted half drawn.
void HideLcdImage() {}
void ShowLcdImage() {}

void SetLampColour(LampColour colour)
{
    if (colour != Page.lamp) {
        Page.lamp = colour;
        ShowColour(ShowLampColour, colour == LampColour::Red ? LampRed : LampMaroon);
    }
}

// A page is never asked to close while the instrument runs: the browser
// closes it whenever the user likes, so there is nothing to carry out here.
void CloseApplication() {}

void RunPage()
{
    ShowColour(ShowLcdBackground, LcdClearColour);
    ShowColour(ShowLampColour, LampRed);  // red until the first pass colours it
    for (size_t i = 0; i < std::size(PageControls); ++i) {
        ListenToControl(PageControls[i].id, static_cast<int>(i));
    }
    const double start = emscripten_get_now();
    for (PageTimer &timer : PageTimers) {
        timer.due = start + timer.interval;
    }
    // While the instrument is off the page only waits for its events and
    // timers; ON runs the instrument from inside the event it arrives in.
    for (;;) {
        GiveBrowserTurn(MillisecondsToNextTimer(), true);
        RunDueTimers(Page.lastTurn);
        DeliverPageEvents();
    }
}
