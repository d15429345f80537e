// What qvx7-run records as a run goes: traces of the readings, the LCD as an
// animated GIF, and the picture of a failed expect-lcd.

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/headless/headless_panel.h"
#include "host/headless/program.h"
#include "host/headless/run_recordings.h"
#include "host/headless/snapshot.h"
#include "host/lcd_diff.h"
#include "host/lcd_gif.h"
#include "host/program_start.h"
#include "host/state_fields.h"
#include "host/trace.h"
#include "tests/support/gif_frames.h"

namespace {

namespace fs = std::filesystem;

using Row = std::vector<std::string>;

// The fields of a CSV text that quotes nothing, line by line.
std::vector<Row> ReadCsv(const std::string &text)
{
    std::vector<Row> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.ends_with('\r')) << "a line not ended by CR LF: " << line;
        line.pop_back();
        Row row;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');) {
            row.push_back(field);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string ReadFile(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("qvx7-recording-" + std::string(test->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string PathOf(const std::string &name) const { return (folder / name).string(); }

    // qvx7-run with these options on `scenario`, given on standard input.
    int Run(std::vector<std::string> options, const std::string &scenario)
    {
        std::vector<const char *> argv{"qvx7-run"};
        for (const std::string &option : options) {
            argv.push_back(option.c_str());
        }
        argv.push_back("-");
        std::istringstream in(scenario);
        std::ostringstream out;
        std::ostringstream errors;
        const int status = RunProgram(static_cast<int>(argv.size()), argv.data(), in, out, errors);
        messages = errors.str();
        return status;
    }

    fs::path folder;
    std::string messages;
};

TEST(TraceTest, FieldsAreQuotedOnlyWhereRfc4180AsksForIt)
{
    const struct {
        const char *text;
        const char *field;
    } cases[] = {
        {"1472", "1472"},
        {"", ""},
        {"RunModeScreen", "RunModeScreen"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
    }
}

TEST(TraceTest, TheHeaderNamesTheTimeAndThenValuesTheStateDumpHolds)
{
    const std::vector<Row> header = ReadCsv(TraceHeader());
    ASSERT_EQ(header.size(), 1u);
    ASSERT_FALSE(header[0].empty());
    EXPECT_EQ(header[0][0], "Panel.Time");
    for (size_t i = 1; i < header[0].size(); ++i) {
        std::string error;
        EXPECT_TRUE(FindField(header[0][i], error)) << header[0][i] << ": " << error;
    }
    const Row expected = {"Panel.TrackBar1", "Panel.TrackBar2", "Panel.TrackBar3", "Readings.Pressure",
                          "Readings.PressureMbar", "Readings.Rpm", "Readings.Temperature"};
    EXPECT_EQ(Row(header[0].begin() + 1, header[0].begin() + 8), expected);
    ResetToProgramStart();
    HeadlessPanel = HeadlessPanelState{};
    EXPECT_EQ(ReadCsv(TraceRow(1234))[0].size(), header[0].size());
    EXPECT_EQ(ReadCsv(TraceRow(1234))[0][0], "1234");
}

// The value a state dump holds, as the trace writes it.
std::string AsTraceField(const nlohmann::json &state, const std::string &name)
{
    const size_t dot = name.find('.');
    const nlohmann::json &value = dot == std::string::npos ? state.at(name)
                                                            : state.at(name.substr(0, dot)).at(name.substr(dot + 1));
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Sliders move, an alarm rises, the instrument goes off and on again; at
// each state dump the trace has a row at the same instant with the same
// values, and between two rows lies one interval, but for OFF and ON.
TEST_F(RecordingTest, EachTraceRowHoldsWhatTheStateDumpShowsAtThatInstant)
{
    const int dumps[] = {500, 1200, 1500, 3100, 4000, 4600};
    std::string scenario = "slider pressure 1472\nslider temp 2408\non\n";
    const char *between[] = {
        "slider rpm 120\nslider pressure 2000\n",     // run-up; the pressure FAST filter settles
        "slider temp 3300\n",                          // the temperature alarm: the lamp flashes
        "off\nwait-until Panel.On == false\nwait-until Panel.Time >= 3000\non\n",
        "slider rpm 135\nslider pressure 1000\n",
        "press select\n",                              // acknowledges the alarm
        "",
    };
    for (size_t i = 0; i < std::size(dumps); ++i) {
        const std::string at = std::to_string(dumps[i]);
        scenario += "wait-until Panel.Time >= " + at + "\nstate " + PathOf("state-" + at + ".json") + "\n" + between[i];
    }
    ASSERT_EQ(Run({"--trace", PathOf("trace.csv")}, scenario), 0) << messages;

    const std::vector<Row> rows = ReadCsv(ReadFile(PathOf("trace.csv")));
    ASSERT_EQ(rows.size(), 1u + 16u + 17u);  // 0 to 1500 ms, 3000 to 4600 ms
    const Row &header = rows[0];
    std::map<int, const Row *> byTime;
    int previous = -1;
    int offAt = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), header.size()) << "row " << i;
        const int time = std::stoi(rows[i][0]);
        if (previous >= 0 && time != previous + 100) {
            // Only OFF interrupts the rows, and the next is ON's.
            EXPECT_EQ(offAt, 0) << "a second gap at " << time;
            EXPECT_EQ(time, 3000) << "after " << previous;
            offAt = previous;
        }
        previous = time;
        byTime[time] = &rows[i];
    }
    EXPECT_EQ(std::stoi(rows[1][0]), 0);  // ON at the start
    EXPECT_EQ(offAt, 1500);              // the last row before OFF ended the loop
    EXPECT_EQ(previous, 4600);           // the run ends with the last dump

    for (int at : dumps) {
        SCOPED_TRACE(at);
        const nlohmann::json state = nlohmann::json::parse(ReadFile(PathOf("state-" + std::to_string(at) + ".json")));
        EXPECT_EQ(state["Panel"]["Time"], at);
        ASSERT_TRUE(byTime.contains(at));
        for (size_t column = 1; column < header.size(); ++column) {
            EXPECT_EQ((*byTime[at])[column], AsTraceField(state, header[column])) << header[column];
        }
    }
    // The rows see what the dumps cannot show at once: the RPM rising, the
    // lamp flashing and the alarm acknowledged.
    const auto column = [&header](const char *name) {
        return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    EXPECT_EQ((*byTime[1100])[column("Readings.Rpm")], "2400");
    EXPECT_EQ((*byTime[1500])[column("AlarmFlags")], "4");
    EXPECT_EQ((*byTime[4600])[column("AlarmAcknowledged")], "4");
    EXPECT_EQ((*byTime[3000])[column("UiState.CurrentScreen")], "RunModeScreen");
}

// `trace FILE` from the middle of a run, `trace off`, and a second trace of
// its own interval; the first starts with a row at once.
TEST_F(RecordingTest, ATraceCommandRecordsThePartOfTheRunBetweenItAndTraceOff)
{
    const std::string scenario = "on\nwait-until Panel.Time >= 1234\ntrace " + PathOf("part.csv") +
                                 "\nwait 1s\ntrace off\nwait 1s\ntrace " + PathOf("rest.csv") + "\noff\nwait 1s\n";
    ASSERT_EQ(Run({"--trace-every", "250ms"}, scenario), 0) << messages;
    const std::vector<Row> part = ReadCsv(ReadFile(PathOf("part.csv")));
    ASSERT_EQ(part.size(), 6u);
    for (size_t i = 1; i < part.size(); ++i) {
        EXPECT_EQ(part[i][0], std::to_string(1234 + 250 * (i - 1)));
    }
    // Started while on, the last trace has its first row; the rest is off.
    const std::vector<Row> rest = ReadCsv(ReadFile(PathOf("rest.csv")));
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[1][0], "3234");
}

// A failed expectation ends the run; the trace holds every row up to it and
// the GIF every picture.
TEST_F(RecordingTest, ARunThatFailsHalfWayLeavesCompleteFiles)
{
    const std::string scenario = "on\nwait 2s\nexpect Readings.Rpm == 1000\nwait 1h\n";
    ASSERT_EQ(Run({"--trace", PathOf("t.csv"), "--lcd-gif", PathOf("t.gif")}, scenario), 1);
    EXPECT_NE(messages.find("<stdin>:3: at 2001 ms: expected Readings.Rpm == 1000"), std::string::npos) << messages;
    const std::string text = ReadFile(PathOf("t.csv"));
    ASSERT_TRUE(text.ends_with("\r\n"));
    const std::vector<Row> rows = ReadCsv(text);
    EXPECT_EQ(rows.size(), 1u + 21u);  // the header, 0 ms to 2000 ms
    EXPECT_EQ(rows.back()[0], "2000");
    const DecodedGif gif = DecodeLcdGif(ReadFile(PathOf("t.gif")));
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.TotalHundredths(), 200);
}

// Rows are in the file as they fall due, not only when the run ends.
TEST_F(RecordingTest, EveryRowIsInTheFileOnceItIsDue)
{
    ResetToProgramStart();
    HeadlessPanel = HeadlessPanelState{};
    RunRecordings recordings;
    ASSERT_EQ(recordings.StartTrace(PathOf("t.csv"), "t.csv", 10, 5, true), "");
    EXPECT_EQ(ReadCsv(ReadFile(PathOf("t.csv"))).size(), 2u);
    ASSERT_EQ(recordings.RowsBefore(40), "");
    EXPECT_EQ(ReadCsv(ReadFile(PathOf("t.csv"))).size(), 5u);  // 5, 15, 25 and 35 ms
    ASSERT_EQ(recordings.RowsAt(45), "");
    EXPECT_EQ(ReadCsv(ReadFile(PathOf("t.csv"))).back()[0], "45");
    EXPECT_EQ(recordings.StopTrace(), "");
}

TEST_F(RecordingTest, AFileThatCannotBeWrittenStopsTheRunWithTheSystemsReason)
{
    fs::create_directory(PathOf("folder"));
    const struct {
        std::vector<std::string> options;
        std::string scenario;
        std::string message;
    } cases[] = {
        {{"--trace", "/dev/full"}, "on\nwait 1s\n", "qvx7-run: at 0 ms: cannot write the --trace file: No space left on device"},
        {{"--lcd-gif", PathOf("folder")}, "on\n", "qvx7-run: at 0 ms: cannot write the --lcd-gif file: Is a directory"},
        {{"--lcd-gif", "/dev/full"}, "on\nwait 1s\n", "qvx7-run: at 1001 ms: cannot write the --lcd-gif file: No space left on device"},
        {{}, "on\ntrace /dev/full\n", "<stdin>:2: at 1 ms: cannot write /dev/full: No space left on device"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Run(c.options, c.scenario), 2) << c.message;
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    }
}

TEST_F(RecordingTest, BadRecordingOptionsAreNamedWithoutTheirValues)
{
    const struct {
        std::vector<std::string> options;
        const char *message;
    } cases[] = {
        {{"--trace-every", "0h"}, "qvx7-run: --trace-every is not a duration above zero"},
        {{"--trace-every", "fast"}, "qvx7-run: --trace-every is not a duration above zero"},
        {{"--gif-scale", "0"}, "qvx7-run: --gif-scale is not a whole number from 1 to 8"},
        {{"--gif-scale", "9"}, "qvx7-run: --gif-scale is not a whole number from 1 to 8"},
        {{"--gif-scale", "2x"}, "qvx7-run: --gif-scale is not a whole number from 1 to 8"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Run(c.options, "on\n"), 2) << c.message;
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
        EXPECT_EQ(messages.find(c.options[1]), std::string::npos) << messages;
    }
}

LcdFrame FrameWithPixel(int x, int y)
{
    LcdFrame frame{};
    frame[static_cast<size_t>((y / 8) * LcdWidth + x)] = static_cast<uint8_t>(1u << (y % 8));
    return frame;
}

// Pictures shown at given instants, and the frames and delays the GIF holds.
TEST(LcdGifTest, EachPictureLastsAsLongAsItWasShownInHundredthsThatAddUp)
{
    const LcdFrame a = FrameWithPixel(0, 0);
    const LcdFrame b = FrameWithPixel(127, 63);
    const LcdFrame c = FrameWithPixel(64, 30);
    const struct {
        const char *what;
        std::vector<std::pair<uint64_t, LcdFrame>> shown;  // from the start at 0, a is shown first
        uint64_t end;
        std::vector<std::pair<int, LcdFrame>> frames;
    } cases[] = {
        {"one picture", {}, 1234, {{123, a}}},
        {"pictures in turn", {{100, b}, {350, c}}, 1000, {{10, a}, {25, b}, {65, c}}},
        {"the same picture again is no new frame", {{100, a}, {200, b}}, 300, {{20, a}, {10, b}}},
        {"a picture shown under 5 ms is left out", {{100, b}, {104, c}}, 300, {{10, a}, {20, c}}},
        {"and one left out joins what it split", {{100, b}, {103, a}, {200, c}}, 250, {{20, a}, {5, c}}},
        {"rounding carries", {{16, b}, {32, a}, {48, b}, {64, a}, {80, b}}, 96, {{2, a}, {1, b}, {2, a}, {1, b}, {2, a}, {2, b}}},
        {"longer than a GIF delay holds", {{700'000, b}}, 700'010, {{65535, a}, {4465, a}, {1, b}}},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.what);
        LcdGif gif(3, a, 0);
        for (const auto &[instant, picture] : t.shown) {
            gif.Show(picture, instant);
        }
        std::string error;
        const std::optional<std::string> bytes = gif.Finish(t.end, error);
        ASSERT_TRUE(bytes) << error;
        const DecodedGif decoded = DecodeLcdGif(*bytes);
        ASSERT_EQ(decoded.error, "");
        EXPECT_EQ(decoded.scale, 3);
        EXPECT_TRUE(decoded.loopsForEver);
        ASSERT_EQ(decoded.frames.size(), t.frames.size());
        for (size_t i = 0; i < t.frames.size(); ++i) {
            EXPECT_EQ(decoded.frames[i].hundredths, t.frames[i].first) << "frame " << i;
            EXPECT_EQ(decoded.frames[i].picture, t.frames[i].second) << "frame " << i;
        }
        EXPECT_EQ(decoded.TotalHundredths(), static_cast<int>((t.end + 5) / 10));
    }
}

// The splash at 20 ms a frame, a snapshot after each of its 80 frames: the GIF
// has a frame for each picture that differs from the one before, each equal
// to the snapshots it stands for, and lasts the splash's 1.6 s.
TEST_F(RecordingTest, TheSplashAsAGifIsEverySplashFrameForAsLongAsItWasShown)
{
    constexpr int SplashFrames = 80;
    constexpr int PassTime = 20;
    std::string scenario = "on\n";
    for (int k = 0; k < SplashFrames; ++k) {
        scenario += "snapshot " + PathOf("frame-" + std::to_string(k) + ".pbm") + "\n";
        if (k + 1 < SplashFrames) {
            scenario += "pass\n";
        }
    }
    ASSERT_EQ(Run({"--pass-time", std::to_string(PassTime) + "ms", "--lcd-gif", PathOf("splash.gif")}, scenario), 0)
        << messages;

    std::vector<LcdFrame> snapshots(SplashFrames);
    for (int k = 0; k < SplashFrames; ++k) {
        std::string error;
        ASSERT_TRUE(ReadPbmFile(PathOf("frame-" + std::to_string(k) + ".pbm"), snapshots[k], error)) << error;
    }
    size_t distinct = 1;
    for (int k = 1; k < SplashFrames; ++k) {
        distinct += snapshots[k] != snapshots[k - 1] ? 1 : 0;
    }
    EXPECT_LT(distinct, static_cast<size_t>(SplashFrames));  // the last frames stand still

    const DecodedGif gif = DecodeLcdGif(ReadFile(PathOf("splash.gif")));
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.scale, 2);
    EXPECT_EQ(gif.frames.size(), distinct);
    EXPECT_EQ(gif.TotalHundredths() * 10, SplashFrames * PassTime);
    // The frame on show when splash frame k was presented, at k pass times.
    int frameEnd = 0;
    size_t frame = 0;
    for (int k = 0; k < SplashFrames && frame < gif.frames.size(); ++k) {
        while (k * PassTime >= frameEnd + gif.frames[frame].hundredths * 10) {
            frameEnd += gif.frames[frame].hundredths * 10;
            ++frame;
        }
        EXPECT_EQ(gif.frames[frame].picture, snapshots[k]) << "splash frame " << k;
    }
}

// The picture of a failed expect-lcd: every pixel of the golden at four times
// its size, the differing ones in their two colours and nothing else.
TEST_F(RecordingTest, AWrongGoldenYieldsAPictureWithExactlyTheDifferingPixelsMarked)
{
    ASSERT_EQ(Run({}, "on\nwait 2s\nsnapshot " + PathOf("right.pbm") + "\n"), 0) << messages;
    LcdFrame actual{};
    std::string error;
    ASSERT_TRUE(ReadPbmFile(PathOf("right.pbm"), actual, error)) << error;
    // Dark pixels made clear, clear ones dark, at the corners and inside.
    LcdFrame golden = actual;
    const std::pair<int, int> flipped[] = {{0, 0}, {127, 63}, {40, 20}, {41, 20}, {100, 9}};
    for (const auto &[x, y] : flipped) {
        golden[static_cast<size_t>((y / 8) * LcdWidth + x)] ^= static_cast<uint8_t>(1u << (y % 8));
    }
    ASSERT_TRUE(WritePbmFile(PathOf("wrong.pbm"), golden, error)) << error;

    EXPECT_EQ(Run({}, "on\nwait 2s\nexpect-lcd " + PathOf("wrong.pbm") + "\n"), 1);
    const std::string diffPath = PathOf("wrong.pbm.diff.png");
    EXPECT_NE(messages.find("the differences in " + diffPath), std::string::npos) << messages;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, diffPath.c_str()), 0) << image.message;
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(image.width, 512u);
    ASSERT_EQ(image.height, 256u);
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;

    int marked = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x) {
            const uint8_t *pixel = &rgb[static_cast<size_t>((y * 512 + x) * 3)];
            const RgbColour colour{pixel[0], pixel[1], pixel[2]};
            const bool inGolden = LcdPixelDark(golden, x / 4, y / 4);
            const bool inActual = LcdPixelDark(actual, x / 4, y / 4);
            const RgbColour expected = inGolden == inActual ? (inGolden ? LcdDarkColour : LcdClearColour)
                                       : inActual           ? OnlyInActualColour
                                                            : OnlyInGoldenColour;
            ASSERT_TRUE(colour.red == expected.red && colour.green == expected.green && colour.blue == expected.blue)
                << "at (" << x << ", " << y << ")";
            marked += inGolden != inActual ? 1 : 0;
        }
    }
    EXPECT_EQ(marked, 16 * static_cast<int>(std::size(flipped)));
}

}  // namespace
