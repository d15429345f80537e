#include "firmware/graphics/text.h"
#include "firmware/measure/settings.h"
#include "firmware/menus/digit_entry.h"
#include "firmware/menus/list_screen.h"
#include "firmware/menus/main_menu.h"
#include "firmware/menus/messages.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/hooks.h"
#include "firmware/state/screens.h"

// HOBBS METER: the RPM from which the Hobbs time runs, the hour fraction, and
// three procedures, each left only by completing it: setting the Hobbs time
// (behind the access code once one is set), setting the maintenance hours,
// and changing the access code. A code of 0 means no code.

namespace {

// The list rows the procedures come back to.
constexpr uint8_t SetHobbsTimeRow = 2;
constexpr uint8_t SetMaintenanceTimeRow = 3;
constexpr uint8_t HobbsCodeRow = 5;

constexpr uint8_t CodeDigits = 4;
constexpr uint8_t HobbsHourDigits = 4;
constexpr uint8_t HobbsMinuteDigits = 2;
constexpr uint8_t FirstMinuteDigit = HobbsHourDigits;
constexpr uint8_t MaintenanceDigits = 3;

// A new code entry starts from 0000.
void ClearCodeDigits()
{
    LoadEntryDigits(0, 0, CodeDigits);
}

// The entered code, read once. Its digits are cleared at once, so a code
// tried, the service code among them, stays nowhere after its comparison.
uint32_t TakeEnteredCode()
{
    const uint32_t code = EntryValue(0, CodeDigits);
    ClearCodeDigits();
    return code;
}

// A Hobbs time of 10000 hours shows as 9999 in the four hour digits.
void LoadHobbsTime()
{
    LoadEntryDigits(FlightTimers.HobbsHours, 0, HobbsHourDigits);
    LoadEntryDigits(FlightTimers.HobbsMinutes, FirstMinuteDigit, HobbsMinuteDigits);
}

// A digit-entry screen starts on its first digit.
void OpenEntry(ScreenHandler screen)
{
    UiState.CursorLine = 0;
    UiState.Editing = 0;
    UiState.CurrentScreen = screen;
}

void BackToList(uint8_t row)
{
    UiState.CursorLine = row;
    UiState.Editing = 0;
    UiState.CurrentScreen = HobbsMeterScreen;
}

void ShowMessage(ScreenHandler message, uint8_t row)
{
    UiState.CursorLine = row;
    UiState.ReturnScreen = HobbsMeterScreen;
    UiState.CurrentScreen = message;
}

// --- The list and its procedures' first steps ---

void StartSetHobbsTime()
{
    if (Settings.HobbsCode == 0) {
        LoadHobbsTime();
        OpenEntry(HobbsTimeScreen);
    } else {
        ClearCodeDigits();
        OpenEntry(HobbsCodeScreen);
    }
}

void StartSetMaintenanceTime()
{
    LoadEntryDigits(FlightTimers.MaintenanceHours, 0, MaintenanceDigits);
    OpenEntry(MaintenanceTimeScreen);
}

void StartCodeChange()
{
    ClearCodeDigits();
    OpenEntry(CurrentCodeScreen);
}

constexpr ListRow Rows[] = {
    Number("HOBBS RPM: ", &Settings.HobbsRpm, ShowDecimalWidth4, StepByTenAdjust, {100, 9500}),
    Action("SET HOBBS TIME", StartSetHobbsTime),
    Action("SET MAINT TIME", StartSetMaintenanceTime),
    Toggle("HOUR FRACT: ", &Settings.HobbsFraction, "MIN", "DEC"),
    Action("HOBBS CODE", StartCodeChange),
};

constexpr ListScreen HobbsMeter{" HOBBS METER ", MenuItemHobbsMeter, Rows};

// --- Completions ---

void CheckHobbsCode()
{
    if (TakeEnteredCode() == Settings.HobbsCode) {
        LoadHobbsTime();
        OpenEntry(HobbsTimeScreen);
    } else {
        ShowMessage(IncorrectCodeMessage, SetHobbsTimeRow);
    }
}

// The stored code, or the service code where one is configured.
void CheckCurrentCode()
{
    const uint32_t code = TakeEnteredCode();
    const bool service = ServiceOverrideCode.Configured == 1 && code == ServiceOverrideCode.Code;
    if (code == Settings.HobbsCode || service) {
        OpenEntry(NewCodeScreen);
    } else {
        ShowMessage(IncorrectCodeMessage, HobbsCodeRow);
    }
}

void KeepNewCode()
{
    UiState.NewCodeCandidate = TakeEnteredCode();
    OpenEntry(ConfirmCodeScreen);
}

void ConfirmNewCode()
{
    if (TakeEnteredCode() == UiState.NewCodeCandidate) {
        Settings.HobbsCode = UiState.NewCodeCandidate;
        ShowMessage(CodeChangedMessage, HobbsCodeRow);
    } else {
        ShowMessage(IncorrectCodeMessage, HobbsCodeRow);
    }
}

// Digits the user never changed leave the time alone: the stored time may
// have run on while the screen was open (a Hobbs minute counted meanwhile),
// and 10000 hours shows as 9999.
void StoreHobbsTime()
{
    if (UiState.EntryChanged == 1) {
        FlightTimers.HobbsHours = EntryValue(0, HobbsHourDigits);
        FlightTimers.HobbsMinutes = static_cast<uint8_t>(EntryValue(FirstMinuteDigit, HobbsMinuteDigits));
    }
    HobbsHook();
    BackToList(SetHobbsTimeRow);
}

// Likewise: the countdown may have crossed an hour while the screen was open,
// and unchanged digits would give that hour back.
void StoreMaintenanceTime()
{
    if (UiState.EntryChanged == 1) {
        FlightTimers.MaintenanceHours = EntryValue(0, MaintenanceDigits);
    }
    HobbsHook();
    BackToList(SetMaintenanceTimeRow);
}

// --- The digit-entry screens ---

constexpr uint8_t CodeDigitX[] = {45, 55, 65, 75};
constexpr uint8_t CodeDigitY = 48;
constexpr uint8_t HobbsTimeDigitX[] = {35, 44, 53, 62, 76, 85};
constexpr uint8_t MaintenanceDigitX[] = {25, 34, 43};

constexpr EntryHeading HobbsCodeHeadings[] = {{"ENTER HOBBS", 5, 1}, {"CODE", 25, 1}};
constexpr EntryHeading CurrentCodeHeadings[] = {{"ENTER CURRENT", 5, 1}, {"CODE", 25, 1}};
constexpr EntryHeading NewCodeHeadings[] = {{"ENTER NEW", 5, 1}, {"CODE", 25, 1}};
constexpr EntryHeading ConfirmCodeHeadings[] = {{"CONFIRM NEW", 5, 1}, {"CODE", 25, 1}};
// "{", "}" and "~" are the font's up triangle, down triangle and knob.
constexpr EntryHeading HobbsTimeHeadings[] = {
    {"USE { } OR ~", 0, 0}, {"TO ADJUST THE", 10, 0}, {"HOBBS TIME", 20, 0}};
constexpr EntryHeading MaintenanceTimeHeadings[] = {
    {"USE { } OR ~", 0, 0}, {"TO ADJUST THE", 10, 0}, {"MAINTENANCE", 20, 0}, {"TIME", 30, 0}};

void DrawHoursMinutesSeparator()
{
    DrawText(69, 40, Settings.HobbsFraction == 1 ? "." : ":", 1, 0);
}

void DrawHoursUnit()
{
    DrawText(65, 44, "Hours", 1, 0);
}

// In minutes the first digit stops at 5; in hundredths of an hour it runs on to 9.
uint8_t HobbsTimeHighest(uint8_t digit)
{
    return digit == FirstMinuteDigit && Settings.HobbsFraction == 0 ? 5 : 9;
}

// A changed maintenance time starts on a whole hour.
void ClearMaintenanceMinutes()
{
    FlightTimers.MaintenanceMinutes = 0;
}

constexpr DigitEntry HobbsCodeEntry{
    .Headings = HobbsCodeHeadings, .DigitX = CodeDigitX, .DigitY = CodeDigitY, .Complete = CheckHobbsCode};
constexpr DigitEntry CurrentCodeEntry{
    .Headings = CurrentCodeHeadings, .DigitX = CodeDigitX, .DigitY = CodeDigitY, .Complete = CheckCurrentCode};
constexpr DigitEntry NewCodeEntry{
    .Headings = NewCodeHeadings, .DigitX = CodeDigitX, .DigitY = CodeDigitY, .Complete = KeepNewCode};
constexpr DigitEntry ConfirmCodeEntry{
    .Headings = ConfirmCodeHeadings, .DigitX = CodeDigitX, .DigitY = CodeDigitY, .Complete = ConfirmNewCode};
constexpr DigitEntry HobbsTimeEntry{.Headings = HobbsTimeHeadings,
                                    .DigitX = HobbsTimeDigitX,
                                    .DigitY = 40,
                                    .DrawExtra = DrawHoursMinutesSeparator,
                                    .Highest = HobbsTimeHighest,
                                    .Complete = StoreHobbsTime};
constexpr DigitEntry MaintenanceTimeEntry{.Headings = MaintenanceTimeHeadings,
                                          .DigitX = MaintenanceDigitX,
                                          .DigitY = 44,
                                          .DrawExtra = DrawHoursUnit,
                                          .AfterChange = ClearMaintenanceMinutes,
                                          .Complete = StoreMaintenanceTime};

}  // namespace

void HobbsMeterScreen() { RunListScreen(HobbsMeter); }
void HobbsCodeScreen() { RunDigitEntry(HobbsCodeEntry); }
void CurrentCodeScreen() { RunDigitEntry(CurrentCodeEntry); }
void NewCodeScreen() { RunDigitEntry(NewCodeEntry); }
void ConfirmCodeScreen() { RunDigitEntry(ConfirmCodeEntry); }
void HobbsTimeScreen() { RunDigitEntry(HobbsTimeEntry); }
void MaintenanceTimeScreen() { RunDigitEntry(MaintenanceTimeEntry); }
void IncorrectCodeMessage() { RunMessageScreen("INCORRECT", "CODE"); }
void CodeChangedMessage() { RunMessageScreen("CODE", "CHANGED"); }
