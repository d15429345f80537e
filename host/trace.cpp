/*
 * Builds the trace's CSV lines: a header and one row per sample over a fixed column list that is
 * looked up by name in the state table once. TraceHeader and TraceRow walk the same Columns()
 * vector, so each row's values line up with the header's names, and every field passes through
 * CsvField.
 */
#include "host/trace.h"

#include <vector>

#include "host/state_fields.h"

namespace {

// Ends the header and every row alike.
constexpr std::string_view LineEnd = "\r\n";

// After Panel.Time, which the sampler gives.
constexpr std::string_view ColumnNames[] = {
    "Panel.TrackBar1",
    "Panel.TrackBar2",
    "Panel.TrackBar3",
    "Readings.Pressure",
    "Readings.PressureMbar",
    "Readings.Rpm",
    "Readings.Temperature",
    "Readings.PressureMax",
    "Readings.RpmMax",
    "AlarmFlags",
    "AlarmAcknowledged",
    "Panel.Lamp",
    "UiState.CurrentScreen",
    "FlightTimers.InFlight",
    "FlightTimers.FlightHours",
    "FlightTimers.FlightMinutes",
    "FlightTimers.FlightSeconds",
    "FlightTimers.HobbsHours",
    "FlightTimers.HobbsMinutes",
    "FlightTimers.HobbsSeconds",
    "FlightTimers.MaintenanceHours",
    "FlightTimers.MaintenanceMinutes",
};

const std::vector<FieldRef> &Columns()
{
    // Built on the first call only; later calls reuse the found fields without searching again.
    static const std::vector<FieldRef> columns = [] {
        std::vector<FieldRef> found;
        for (std::string_view name : ColumnNames) {
            std::string error;
            found.push_back(*FindField(name, error));  // every name is the state table's
        }
        return found;
    }();
    return columns;
}

}  // namespace

std::string TraceHeader()
{
    std::string line = CsvField("Panel.Time");
    for (const FieldRef &column : Columns()) {
        line += ',' + CsvField(column.Name());
    }
    return line.append(LineEnd);
}

std::string TraceRow(uint64_t time)
{
    // The first column is the caller's sample time, not a read of the state table.
    std::string line = std::to_string(time);
    for (const FieldRef &column : Columns()) {
        line += ',' + CsvField(FormatValue(column.field->kind, column.Read()));
    }
    return line.append(LineEnd);
}

std::string CsvField(std::string_view text)
{
    // Plain text is returned unchanged; for example, a,"b becomes "a,""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}
