#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <QMainWindow>

class QAreaSeries;
class QChart;
class QChartView;
class QLineSeries;
class QScrollBar;
class QTimer;
class QValueAxis;
class TForm1;

// The readings chart: a window of its own beside the front panel, plotting
// pressure, RPM and temperature against time, each on its own axis in the
// unit the instrument shows it in, with the alarm limits that are switched
// on as dashed lines and the times an alarm was active shaded. It shows the
// last two minutes and follows the instrument; the scroll bar below goes back
// over everything sampled, and dragging it to the right end follows again.
//
// The chart samples the instrument from its own timer, between two passes of
// the main loop, every SampleMilliseconds while the instrument is on (as
// qvx7-run's traces, whose columns it keeps for saving as CSV). Each sample
// keeps a trace row and the four values plotted, about 4 MB an hour.
// The series hold only the points in view, so a long run costs a redraw no
// more than a short one; following the instrument, the time axis moves on ten
// seconds at a time.
class ReadingsChart : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int SampleMilliseconds = 100;
    static constexpr double ShownSeconds = 120;

    explicit ReadingsChart(TForm1 &form);
    ~ReadingsChart() override;

    QChart *chart() const;

    // The trace so far, as qvx7-run writes one.
    std::string csv() const;

    // Each writes the file whole, or not at all and returns why.
    QString saveCsv(const QString &path) const;
    QString savePng(const QString &path) const;
    QString saveSvg(const QString &path) const;

    // An alarm limit in its quantity's unit, and whether it is switched on.
    struct Limit {
        double value;
        bool on;
        bool operator==(const Limit &) const = default;
    };

signals:
    // A sample has been taken and, when the window is shown, drawn.
    void sampled();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Sample {
        double seconds;        // since the window opened
        uint32_t mbar;         // Readings.PressureMbar
        uint32_t rpm;          // Readings.Rpm
        int32_t celsius;       // Readings.TemperatureCelsius
        uint8_t alarmFlags;
    };

    // What the chart shows: the time in view, the units, the alarm limits.
    struct View {
        double from = -1;
        double to = -1;
        uint8_t pressureUnit = 0;
        uint8_t temperatureUnit = 0;
        std::array<Limit, 6> limits{};  // low and high of pressure, RPM and temperature
        bool operator==(const View &) const = default;
    };

    void sample();
    void refresh();
    void scrolled(int value);
    static double value(const Sample &sample, int quantity);
    void addPoints(const Sample &sample);
    void redraw();
    void fitAxis(int quantity, double low, double high);
    void saveWithDialog(const char *title, const char *suffix, const char *filter,
                        QString (ReadingsChart::*save)(const QString &) const);

    TForm1 &form_;
    QTimer *timer_;
    QChartView *view_;
    QScrollBar *scroll_;
    QValueAxis *time_;
    std::array<QValueAxis *, 3> axes_;     // pressure, RPM, temperature
    std::array<QLineSeries *, 3> series_;  // the same
    std::array<QLineSeries *, 6> limits_;  // low and high, in the same order
    QLineSeries *alarmEdge_;
    QAreaSeries *alarms_;
    QValueAxis *alarmAxis_;

    std::vector<Sample> samples_;
    std::string rows_;
    bool following_ = true;
    View shown_;
    size_t shownSamples_ = 0;  // the samples drawn so far
};
