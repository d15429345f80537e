#include "host/powercycle.h"

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/text.h"
#include "firmware/measure/pressure.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/rpm.h"
#include "firmware/measure/settings.h"
#include "firmware/measure/temperature.h"
#include "firmware/state/alarms.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/hooks.h"
#include "firmware/state/panel.h"
#include "firmware/state/screens.h"
#include "firmware/state/simulated_inputs.h"

namespace {

constexpr const char *MakerName = "QUORVELTANIS";
constexpr const char *ModelName = "QVX-7T";
constexpr const char *FirmwareVersion = "2.00";
constexpr const char *WebAddress = "www.quorveltanis.com";  // 120 columns in the small font
constexpr uint8_t NothingInverted = 100;
constexpr uint8_t LandingDelaySeconds = 30;

bool Running = false;           // inside Button1Click
bool RestartRequested = false;  // ON arrived while running
bool CloseRequested = false;    // close asked for while running
bool Splashing = false;         // inside PlaySplash

// The maker's name slides in from the right edge to column 19; once it has
// passed column 102 the model name, centred on a point that starts off the
// left edge, follows it in until it is centred on the display. Both positions
// are signed bytes: the model's centre starts as the byte 234, and the text's
// columns wrap round from 255 to 0, so it emerges from the left edge.
void PlaySplash()
{
    Splashing = true;
    int8_t makerX = 127;
    int8_t modelCentre = -22;
    for (int frame = 0; frame < SplashFrames && !RestartRequested; ++frame) {
        ClearFrame();
        DrawText(static_cast<uint8_t>(makerX), 5, MakerName, 1, 0);
        if (makerX > 20) {
            makerX -= 2;
        }
        DrawTextCentered(static_cast<uint8_t>(modelCentre), 28, ModelName, 1, 0);
        if (makerX < 102 && modelCentre < 64) {
            modelCentre += 2;
        }
        DrawSmallTextCentered(64, 56, WebAddress, NothingInverted);
        DrawSmallText(95, 40, FirmwareVersion, NothingInverted);
        PresentFrame();
        HoldSplashFrame();
        ProcessPendingMessages();
        UpdatePressure();
    }
    Splashing = false;
}

}  // namespace

void PowerOnSequence()
{
    ResetExtremes();
    LoadDefaultSettings();
    ResetCalibration();
    AlarmFlags = 0;
    AlarmAcknowledged = 0;
    FlightTimers.FlightHours = 0;
    FlightTimers.FlightMinutes = 0;
    FlightTimers.InFlight = 0;
    FlightTimers.FlightCounted = 0;
    // The pressure reads 0 until its slider next moves; the temperature and
    // RPM inputs keep what the sliders last gave them.
    SimulatedInputs.PressureAdcInput = 0;
    UiState.PendingKey = KeyNone;  // a click made while off is discarded
    ComputeRpmPeriodConstant();
    PlaySplash();
    if (RestartRequested) {
        return;
    }
    AlarmOutputOffHook();
    UiState.PowerOffRequested = 0;  // an OFF during the splash is discarded
    UiState.CurrentScreen = RunModeScreen;
    UiState.CursorLine = 0;
}

void MainLoopPass()
{
    UpdateRpm();
    if (UiState.SecondTick == 1) {
        OncePerSecondStep();
        UiState.SecondTick = 0;
    }
    UpdatePressure();
    UpdateTemperature();
    UiState.CalibrateMode = CalibrateBoxTicked() ? 1 : 0;
    if (Settings.Backlight == 1) {
        BacklightOnHook();
    } else {
        BacklightOffHook();
    }
    UpdateAlarmLamp();
    UiState.AdjustStep = KeyFastBoxTicked() ? 10 : 1;
    HideLcdImage();
    ClearFrame();
    UiState.CurrentScreen();
    PresentFrame();
    ShowLcdImage();
    ProcessPendingMessages();
}

void Button1Click()
{
    if (Running) {
        RestartRequested = true;
        return;
    }
    Running = true;
    do {
        RestartRequested = false;
        PowerOnSequence();
        while (!RestartRequested && UiState.PowerOffRequested == 0) {
            MainLoopPass();
        }
    } while (RestartRequested);
    Running = false;
    if (CloseRequested) {
        CloseRequested = false;
        CloseApplication();
    }
}

void Button2Click()
{
    UiState.PowerOffRequested = 1;
}

bool RequestClose()
{
    if (!Running) {
        return true;
    }
    CloseRequested = true;
    return false;
}

bool InstrumentOn()
{
    return Running;
}

bool SplashPlaying()
{
    return Splashing;
}

void UpdateAlarmLamp()
{
    const bool unacknowledged = (AlarmFlags & ~AlarmAcknowledged) != 0;
    if (!unacknowledged) {
        SetLampColour(LampColour::Maroon);
        AlarmOutputOffHook();
    } else if (UiState.FlashPhase == 1) {
        AlarmOutputOnHook();
        SetLampColour(LampColour::Red);
    } else {
        AlarmOutputOffHook();
        SetLampColour(LampColour::Maroon);
    }
}

void OncePerSecondStep()
{
    FlightTimersRecord &t = FlightTimers;
    const uint32_t rpm = Readings.Rpm;

    if (rpm >= Settings.TakeoffRpm) {
        if (t.InFlight == 0 && Settings.FlightDetect == 1) {
            t.FlightCounted = 0;
            t.InFlight = 1;
            t.FlightSeconds = 0;
            t.FlightMinutes = 0;
            t.FlightHours = 0;
        }
        t.LandingDelay = LandingDelaySeconds;
    } else if (t.InFlight == 1 && t.LandingDelay > 0) {
        --t.LandingDelay;
        if (t.LandingDelay == 0) {
            // Only a flight that reached its first full minute is logged.
            if (t.FlightCounted == 1) {
                LogFlight();
                FlightHook();
            }
            t.InFlight = 0;
        }
    }

    if (t.InFlight == 1 && ++t.FlightSeconds >= 60) {
        t.FlightSeconds = 0;
        t.FlightCounted = 1;
        ++t.FlightMinutes;
        FlightHook();
        if (t.FlightMinutes >= 60) {
            t.FlightMinutes = 0;
            if (++t.FlightHours > 99) {
                t.FlightHours = 0;
            }
        }
    }

    if (rpm >= Settings.HobbsRpm && ++t.HobbsSeconds >= 60) {
        t.HobbsSeconds = 0;
        // Minutes entered by hand may lie between 60 and 99; the next counted
        // minute then completes the hour.
        if (++t.HobbsMinutes >= 60) {
            t.HobbsMinutes = 0;
            if (t.HobbsHours < HobbsHoursLimit) {
                ++t.HobbsHours;
            }
        }
        if (t.MaintenanceHours > 0 || t.MaintenanceMinutes > 0) {
            if (t.MaintenanceMinutes > 0) {
                --t.MaintenanceMinutes;
            } else {
                t.MaintenanceMinutes = 59;
                --t.MaintenanceHours;
            }
        }
        HobbsHook();
    }
}
