#include "firmware/runmode/bar_graphs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/text.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/ui_state.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"

namespace {

// The defaults: millibar, span 2500, top scale off, alarms at 500 and 2000.
class BarGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInstrument();
        LoadDefaultSettings();
        Readings.Pressure = 1013;
        Readings.PressureMax = 1500;
        UiState.FlashPhase = 1;
    }
};

Picture Vertical() { return BlockDrawnBy(DrawVerticalBarGraph, 0, 0, LcdWidth, LcdHeight); }
Picture Horizontal() { return BlockDrawnBy(DrawHorizontalBarGraph, 0, 0, LcdWidth, LcdHeight); }

// One column or one row of the frame as drawn by a graph.
std::string Column(void (*graph)(), int x, int top, int height)
{
    std::string column;
    for (const std::string &row : BlockDrawnBy(graph, x, top, 1, height)) {
        column += row;
    }
    return column;
}

std::string Row(void (*graph)(), int y) { return BlockDrawnBy(graph, 0, y, LcdWidth, 1)[0]; }

// A run of '#' with '.' at the given places.
std::string SetExcept(size_t length, std::initializer_list<size_t> clear)
{
    std::string run(length, '#');
    for (size_t i : clear) {
        run[i] = '.';
    }
    return run;
}

std::string ClearExcept(size_t length, std::initializer_list<size_t> set)
{
    std::string run(length, '.');
    for (size_t i : set) {
        run[i] = '#';
    }
    return run;
}

// Rows: 61 - value x 59 / 2500, truncated: 2000 -> 13, 500 -> 49, 1013 -> 37,
// 1500 -> 25.
TEST_F(BarGraphTest, VerticalWithTheDefaults)
{
    const Picture expected = BlockDrawnBy(
        [] {
            DrawRect(3, 0, 14, 61, PixelSet);
            DrawTinyText(18, 49, "500", 0);
            DrawLine(1, 49, 16, 49, PixelSet);
            DrawTinyText(18, 13, "2000", 0);
            DrawLine(1, 13, 16, 13, PixelSet);
            FillRect(4, 37, 13, 60, PixelInvert);
            DrawLine(3, 25, 13, 25, PixelSet);
            DrawLine(0, 23, 0, 27, PixelSet);
            DrawLine(1, 24, 1, 26, PixelSet);
            PutPixel(2, 25, PixelSet);
            DrawLine(10, 0, 16, 0, PixelSet);
            DrawTinyText(18, 1, "2500", 0);
            DrawLine(10, 61, 16, 61, PixelSet);
            DrawTinyText(18, 60, "0", 0);
        },
        0, 0, LcdWidth, LcdHeight);
    EXPECT_EQ(Vertical(), expected);
}

// Columns: value x 127 / 2500, truncated: 2000 -> 101, 500 -> 25,
// 1013 -> 51, 1500 -> 76.
TEST_F(BarGraphTest, HorizontalWithTheDefaults)
{
    const Picture expected = BlockDrawnBy(
        [] {
            DrawRect(0, 48, 127, 55, PixelSet);
            DrawLine(101, 47, 101, 55, PixelSet);
            DrawLine(25, 47, 25, 55, PixelSet);
            DrawLine(0, 45, 0, 48, PixelSet);
            DrawText(0, 57, "0", 0, 0);
            DrawLine(127, 45, 127, 48, PixelSet);
            DrawText(97, 57, "2500", 0, 0);
            FillRect(1, 50, 51, 53, PixelInvert);
            DrawLine(76, 47, 76, 55, PixelSet);
            DrawLine(74, 45, 78, 45, PixelSet);
            DrawLine(75, 46, 77, 46, PixelSet);
        },
        0, 0, LcdWidth, LcdHeight);
    EXPECT_EQ(Horizontal(), expected);
}

// Above the span the bar fills the whole frame: the ticks show as gaps, and
// the frame's top and right edges, cleared under the bar, are set again by
// the maximum marker standing at the end too.
TEST_F(BarGraphTest, PressureAboveTheSpanFillsTheGraph)
{
    Readings.Pressure = 3000;
    Readings.PressureMax = 3000;
    EXPECT_EQ(Column(DrawVerticalBarGraph, 8, 0, 62), SetExcept(62, {13, 49}));
    EXPECT_EQ(Row(DrawHorizontalBarGraph, 51), SetExcept(128, {25, 101}));

    // With the marker lower down, the top edge stays cleared inside the bar.
    Readings.PressureMax = 1500;
    EXPECT_EQ(Column(DrawVerticalBarGraph, 8, 0, 62), SetExcept(62, {0, 13, 49}));
}

// kg/cm2 at its smallest span with the top scale: the range is 12 to 25, so
// the span itself lies 2 rows above the graph's top (row -2) and 10 columns
// beyond its end. The bar still fills the graph, not a wrapped part of it.
TEST_F(BarGraphTest, BarReachingPastTheFrameFillsToItsEdge)
{
    Settings.PressureUnit = 3;
    Settings.PressureSpan = 25;
    Settings.PressureTopScale = 1;
    Settings.PressureLowAlarmOn = 0;
    Settings.PressureHighAlarmOn = 0;
    Readings.Pressure = 25;
    Readings.PressureMax = 25;
    EXPECT_EQ(Column(DrawVerticalBarGraph, 8, 0, 64), SetExcept(62, {0}) + "..");
    EXPECT_EQ(Row(DrawHorizontalBarGraph, 51), SetExcept(128, {127}));
}

// With the top scale the graph shows 1250 to 2500. A pressure at or below
// 1250 has no bar; the lower label says 1250; the high alarm moves to row
// 25 and column 76 and the low alarm (500) falls below the range: no label
// and no tick on the vertical graph, a tick at column -76, off the frame,
// on the horizontal one.
TEST_F(BarGraphTest, TopScaleShowsTheUpperHalfOfTheSpan)
{
    Settings.PressureTopScale = 1;
    for (int32_t pressure : {1250, 1000}) {
        Readings.Pressure = pressure;
        Readings.PressureMax = 1250;  // the maximum marker on the low end
        EXPECT_EQ(Column(DrawVerticalBarGraph, 8, 0, 62), ClearExcept(62, {0, 25, 61})) << pressure;
        EXPECT_EQ(Row(DrawHorizontalBarGraph, 51), ClearExcept(128, {0, 76, 127})) << pressure;
    }
    const Picture lowLabel = BlockDrawnBy([] { DrawTinyText(18, 60, "1250", 0); }, 18, 59, 20, 5);
    EXPECT_EQ(BlockDrawnBy(DrawVerticalBarGraph, 18, 59, 20, 5), lowLabel);
    const Picture lowText = BlockDrawnBy([] { DrawText(0, 57, "1250", 0, 0); }, 0, 56, 40, 8);
    EXPECT_EQ(BlockDrawnBy(DrawHorizontalBarGraph, 0, 56, 40, 8), lowText);
    // Where the low alarm's tick and label stood without the top scale,
    // only the frame's edges remain.
    EXPECT_EQ(BlockDrawnBy(DrawVerticalBarGraph, 1, 48, 17, 5), BlockDrawnBy([] {
                  DrawLine(3, 48, 3, 52, PixelSet);
                  DrawLine(14, 48, 14, 52, PixelSet);
              }, 1, 48, 17, 5));
}

TEST_F(BarGraphTest, MaximumMarkerOnlyWithinTheRange)
{
    Settings.PressureTopScale = 1;
    Readings.Pressure = 1000;

    // At the low end the marker stands on the bottom row.
    Readings.PressureMax = 1250;
    EXPECT_EQ(Column(DrawVerticalBarGraph, 0, 56, 8), "...#####");
    EXPECT_EQ(BlockDrawnBy(DrawHorizontalBarGraph, 0, 45, 4, 2), (Picture{"###.", "##.."}));

    // Below it there is none: only the marker reaches column 0 of the
    // vertical graph and rows 45 and 46 between the scale's end ticks.
    Readings.PressureMax = 1249;
    EXPECT_FALSE(AnySetAfter(DrawVerticalBarGraph, 0, 0, 1, LcdHeight));
    EXPECT_FALSE(AnySetAfter(DrawHorizontalBarGraph, 1, 45, 126, 2));
}

// An alarm value slightly above the span still gets its tick at the top.
TEST_F(BarGraphTest, AlarmJustAboveTheSpanTicksTheTopRow)
{
    Settings.PressureHighAlarm = 2510;  // row 61 - 59.2 = 1.8, truncated to 1
    EXPECT_EQ(Column(DrawVerticalBarGraph, 1, 0, 3), ".#.");
}

// Far above the span the marks lie wholly off the frame: nothing of them
// may come back through the primitives' 8-bit wrap.
TEST_F(BarGraphTest, AlarmFarAboveTheSpanLeavesNoStrayPixels)
{
    Readings.Pressure = 600;
    Readings.PressureMax = 600;
    Settings.PressureHighAlarmOn = 0;
    const Picture verticalWithout = Vertical();
    const Picture horizontalWithout = Horizontal();

    Settings.PressureHighAlarmOn = 1;
    Settings.PressureHighAlarm = 11060;  // row -200: a byte would make it row 56
    EXPECT_EQ(Vertical(), verticalWithout);
    EXPECT_FALSE(AnySetAfter(DrawVerticalBarGraph, 1, 56, 2, 1));   // the tick's ends
    EXPECT_FALSE(AnySetAfter(DrawVerticalBarGraph, 15, 55, 23, 4));  // and its label
    Settings.PressureHighAlarm = 5906;  // column 300: a byte would make it column 44
    EXPECT_EQ(Horizontal(), horizontalWithout);
    EXPECT_EQ(Column(DrawHorizontalBarGraph, 44, 45, 11), "...#......#");
}

// The scale is held in single precision and the truncation follows it. At
// the default span the full span lands on row 2 and column 127, where the
// bar clears the frame's right edge (a double-precision scale would stop at
// 126); at a span of 250 it lands on row 1, 59.000004 rows up.
TEST_F(BarGraphTest, PositionsFollowTheSinglePrecisionScale)
{
    Settings.PressureLowAlarmOn = 0;
    Settings.PressureHighAlarmOn = 0;
    Readings.PressureMax = 0;
    Readings.Pressure = 2500;
    EXPECT_EQ(Column(DrawVerticalBarGraph, 8, 0, 4), "#.##");
    EXPECT_EQ(Row(DrawHorizontalBarGraph, 51), SetExcept(128, {127}));
    Settings.PressureSpan = 250;
    Readings.Pressure = 250;
    EXPECT_EQ(Column(DrawVerticalBarGraph, 8, 0, 4), "####");
}

// In alarm the bar blinks with the digits; ticks and marker stay.
TEST_F(BarGraphTest, BarBlinksInAlarm)
{
    Readings.Pressure = 2100;
    Readings.PressureMax = 2100;
    for (uint8_t phase : {0, 1}) {
        UiState.FlashPhase = phase;
        const bool bar = phase == 1;
        // Vertical: bar from row 11, tick at 13, marker at 11.
        std::string column(62, '.');
        for (size_t y = 11; y <= 60; ++y) {
            column[y] = bar ? '#' : '.';
        }
        column[0] = column[11] = column[61] = '#';
        column[13] = bar ? '.' : '#';
        column[49] = bar ? '.' : '#';
        EXPECT_EQ(Column(DrawVerticalBarGraph, 8, 0, 62), column) << "phase " << int{phase};
        // Horizontal: bar to column 106, marker there, ticks at 25 and 101.
        std::string row(128, '.');
        for (size_t x = 1; x <= 106; ++x) {
            row[x] = bar ? '#' : '.';
        }
        row[0] = row[106] = row[127] = '#';
        row[25] = bar ? '.' : '#';
        row[101] = bar ? '.' : '#';
        EXPECT_EQ(Row(DrawHorizontalBarGraph, 51), row) << "phase " << int{phase};
    }
}

}  // namespace
