/*
 * Carries out the scenario commands that write a file or compare results, each returning an empty
 * text on success or a message naming what failed. TakeSnapshot and WriteState add the path to the
 * file writers' errors. CheckExpectation and WaitUntilFailure evaluate a Check and report the
 * field's present value through ActualValue. CompareLcd scans the frame against a golden and, at
 * the first mismatch, writes the actual picture and a diff beside the golden.
 */
#include "host/headless/scenario_outputs.h"

#include "host/headless/output.h"
#include "host/lcd_diff.h"
#include "host/safe_file.h"
#include "host/state_fields.h"

namespace {

// Formats the field's value, read now, by the field's kind, so a failure message shows what the
// instrument holds when the report is made.
std::string ActualValue(const Check &check)
{
    return FormatValue(check.field.field->kind, check.field.Read());
}

}  // namespace

std::string TakeSnapshot(const std::string &path, const LcdFrame &lcd)
{
    if (std::string error; !WriteSnapshotFile(path, lcd, error)) {
        return "cannot write " + path + ": " + error;
    }
    return {};
}

std::string WriteState(const std::string &path, std::ostream &out)
{
    const std::string text = StateAsJson().dump(2) + "\n";
    // An empty path means no file was named, so the JSON goes to `out` and a failed print is
    // reported against standard output.
    if (path.empty()) {
        std::string reason;
        return Print(out, text, reason) ? std::string() : CannotWrite("standard output", reason);
    }
    if (std::string error; !WriteFileSafely(path, text, error)) {
        return "cannot write " + path + ": " + error;
    }
    return {};
}

std::string CheckExpectation(const Check &check)
{
    if (check.Holds()) {
        return {};
    }
    return "expected " + check.text + ", actual " + ActualValue(check);
}

std::string WaitUntilFailure(const Check &check, const std::string &limit)
{
    return check.text + " did not hold within " + limit + ", actual " + ActualValue(check);
}

std::string CompareLcd(const std::string &path, const LcdFrame &lcd, const LcdFrame &golden)
{
    // Rows top to bottom, each left to right, so the pixel reported is the first difference in
    // that order; the loop returns at it, so the extra files are written at most once.
    for (int y = 0; y < LcdHeight; ++y) {
        for (int x = 0; x < LcdWidth; ++x) {
            const bool expectedDark = LcdPixelDark(golden, x, y);
            if (LcdPixelDark(lcd, x, y) == expectedDark) {
                continue;
            }
            const std::string actualPath = path + ".actual.pbm";
            const std::string diffPath = path + ".diff.png";
            std::string error;
            // Both writes are tried even when the first fails, and each outcome is folded into the
            // message rather than replacing the reported difference.
            std::string written = WritePbmFile(actualPath, lcd, error)
                                      ? "the LCD is in " + actualPath
                                      : actualPath + " cannot be written: " + error;
            written += WriteLcdDiffPng(diffPath, golden, lcd, error)
                           ? ", the differences in " + diffPath + " (red: only on the LCD, blue: only in the golden)"
                           : "; " + diffPath + " cannot be written: " + error;
            // The pixels differ, so the actual state is always the opposite of the expected one.
            return "the LCD differs from " + path + " first at pixel (" + std::to_string(x) + ", " +
                   std::to_string(y) + "): expected " + (expectedDark ? "dark" : "clear") + ", actual " +
                   (expectedDark ? "clear" : "dark") + "; " + written;
        }
    }
    return {};
}
