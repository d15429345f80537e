#include "firmware/runmode/bar_graphs.h"

#include <algorithm>
#include <cstdint>

#include "firmware/graphics/clipped_drawing.h"
#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/text.h"
#include "firmware/measure/pressure.h"
#include "firmware/measure/pressure_text.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/runmode/blink.h"

namespace {

// Positions are whole numbers that may lie far off the frame (an alarm value
// well above the span); everything placed by value goes through the clipped
// routines, so nothing wraps back into view.

constexpr float VerticalPixels = 59.0f;     // rows from the low end to full span
constexpr float HorizontalPixels = 127.0f;  // columns from the low end to full span
constexpr int32_t VerticalBottomRow = 61;
constexpr int32_t HorizontalEndColumn = 127;

// The range shown: from low up to PressureSpan. With the top scale the graph
// shows only the upper half of the span, and its length is that half.
struct GraphScale {
    int32_t low;
    float perPixel;  // pressure per pixel, held in single precision
};

GraphScale ScaleOver(float pixels)
{
    const SettingsRecord &s = Settings;
    const bool top = s.PressureTopScale == 1;
    const int32_t low = top ? s.PressureSpan >> 1 : 0;
    const int32_t length = top ? low : s.PressureSpan;
    return {low, static_cast<float>(length) / pixels};
}

// Pixels from the graph's low end to the value, in single precision.
float PixelsFromLow(const GraphScale &scale, int32_t value)
{
    return static_cast<float>(int64_t{value} - scale.low) / scale.perPixel;
}

// Truncates toward zero. Any position beyond a million pixels is as far off
// the frame as any other; saturating there keeps the conversion defined for
// every value, an empty range (a zero length) included.
int32_t Truncate(float position)
{
    constexpr int32_t FarOff = 1 << 20;
    if (position >= static_cast<float>(FarOff)) {
        return FarOff;
    }
    if (position > static_cast<float>(-FarOff)) {
        return static_cast<int32_t>(position);
    }
    return -FarOff;
}

int32_t RowOf(const GraphScale &scale, int32_t value)
{
    return Truncate(static_cast<float>(VerticalBottomRow) - PixelsFromLow(scale, value));
}

int32_t ColumnOf(const GraphScale &scale, int32_t value)
{
    return Truncate(PixelsFromLow(scale, value));
}

// An alarm value above the low end: its text beside the graph and a tick
// across the frame.
void DrawVerticalAlarmMark(uint8_t on, int32_t value, const GraphScale &scale)
{
    if (on != 1 || value <= scale.low) {
        return;
    }
    const int32_t row = RowOf(scale, value);
    TextBuffer label;
    FormatPressure(label, value);
    DrawTinyTextClipped(18, row, label);
    FillClipped(1, row, 16, row, PixelSet);
}

void DrawHorizontalAlarmTick(uint8_t on, int32_t value, const GraphScale &scale)
{
    if (on != 1) {
        return;
    }
    const int32_t column = ColumnOf(scale, value);
    FillClipped(column, 47, column, 55, PixelSet);
}

}  // namespace

void DrawVerticalBarGraph()
{
    const SettingsRecord &s = Settings;
    const ReadingsRecord &r = Readings;
    const GraphScale scale = ScaleOver(VerticalPixels);

    const int32_t barRow = std::min(r.Pressure > s.PressureSpan ? 0 : RowOf(scale, r.Pressure), VerticalBottomRow);
    const int32_t maxRow =
        std::min(r.PressureMax > s.PressureSpan ? 0 : RowOf(scale, r.PressureMax), VerticalBottomRow);

    DrawRect(3, 0, 14, 61, PixelSet);
    DrawVerticalAlarmMark(s.PressureLowAlarmOn, s.PressureLowAlarm, scale);
    DrawVerticalAlarmMark(s.PressureHighAlarmOn, s.PressureHighAlarm, scale);

    // Inverting leaves gaps where the bar covers the ticks, and clears the
    // frame's top edge when the bar reaches it.
    if (r.Pressure > scale.low && ReadingShown(PressureInAlarm())) {
        FillClipped(4, barRow, 13, 60, PixelInvert);
    }

    // A level line across the bar, pointed at by a small triangle.
    if (r.PressureMax >= scale.low) {
        FillClipped(3, maxRow, 13, maxRow, PixelSet);
        FillClipped(0, maxRow - 2, 0, maxRow + 2, PixelSet);
        FillClipped(1, maxRow - 1, 1, maxRow + 1, PixelSet);
        FillClipped(2, maxRow, 2, maxRow, PixelSet);
    }

    TextBuffer label;
    DrawLine(10, 0, 16, 0, PixelSet);
    FormatPressure(label, s.PressureSpan);
    DrawTinyText(18, 1, label, 0);
    DrawLine(10, 61, 16, 61, PixelSet);
    FormatPressure(label, scale.low);
    DrawTinyText(18, 60, label, 0);
}

void DrawHorizontalBarGraph()
{
    const SettingsRecord &s = Settings;
    const ReadingsRecord &r = Readings;
    const GraphScale scale = ScaleOver(HorizontalPixels);

    int32_t barColumn = ColumnOf(scale, r.Pressure);
    if (r.Pressure > s.PressureSpan) {
        barColumn = HorizontalEndColumn;
    } else if (s.PressureTopScale == 1 && r.Pressure < scale.low) {
        barColumn = 0;
    }
    const int32_t maxColumn = r.PressureMax > s.PressureSpan ? HorizontalEndColumn : ColumnOf(scale, r.PressureMax);

    DrawRect(0, 48, 127, 55, PixelSet);
    // No labels here: the ticks alone, one pixel above the frame.
    DrawHorizontalAlarmTick(s.PressureHighAlarmOn, s.PressureHighAlarm, scale);
    DrawHorizontalAlarmTick(s.PressureLowAlarmOn, s.PressureLowAlarm, scale);

    TextBuffer label;
    DrawLine(0, 45, 0, 48, PixelSet);
    FormatPressure(label, scale.low);
    DrawText(0, 57, label, 0, 0);
    DrawLine(127, 45, 127, 48, PixelSet);
    FormatPressureFixed(label, s.PressureSpan);
    DrawTextCentered(113, 57, label, 0, 0);

    // A column of 0 leaves the bar without length.
    if (ReadingShown(PressureInAlarm())) {
        FillClipped(1, 50, barColumn, 53, PixelInvert);
    }

    // A line across the bar under a small triangle pointing down at it; the
    // line's top pixel is the triangle's tip.
    if (r.PressureMax >= scale.low) {
        FillClipped(maxColumn, 47, maxColumn, 55, PixelSet);
        FillClipped(maxColumn - 2, 45, maxColumn + 2, 45, PixelSet);
        FillClipped(maxColumn - 1, 46, maxColumn + 1, 46, PixelSet);
    }
}
